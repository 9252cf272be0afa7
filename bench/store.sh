#!/bin/bash
# Frames a game loop that saves every frame draws in eight seconds (store/frames.bas), under
# SDL's offscreen driver: once with the store free, once while another process holds the store's
# lock for ten seconds (flock, as a stuck program would). Prints both counts, their ratio, and how
# long the second run took to end; its last save, made while the lock was held, lands when the
# lock comes free.
#
# STORE_VUMO names another vumo to time (an older build, say). Builds in Release in build-bench/
# (BENCH_BUILD_DIR names another folder).
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
. "$here/store/common.sh"

compile frames

# Runs the program with its own settings folder; prints the seconds it took to end.
run() {
  local start end
  start=$(date +%s%N)
  SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy HOME="$1" XDG_CONFIG_HOME="$1" "$vumo" "$work/frames.vmexe"
  end=$(date +%s%N)
  echo $(((end - start) / 1000000))
}

mkdir -p "$work/free/Brambly" "$work/held/Brambly"
run "$work/free" >/dev/null
free=$(stored "$work/free" "frames drawn")

flock "$work/held/Brambly/settings.ini.lock" sleep 10 &
helper=$!
until ! flock -n "$work/held/Brambly/settings.ini.lock" true; do sleep 0.01; done
held_ms=$(run "$work/held")
held=$(stored "$work/held" "frames drawn")

echo "frames drawn in 8 s, store free:            $free"
echo "frames drawn in 8 s, lock held for 10 s:    ${held:-(none stored)}"
[ -n "$held" ] && echo "held / free:                                $(awk "BEGIN { printf \"%.2f\", $held / $free }")"
echo "ms from start to end, lock held for 10 s:   $held_ms"
