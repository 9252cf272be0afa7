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
root="$(dirname "$here")"
build="${BENCH_BUILD_DIR:-$root/build-bench}"

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBRAMBLY_TESTS=OFF -DBRAMBLY_BENCH=ON >/dev/null
ninja -C "$build" vumo brambly_bench_run >/dev/null
vumo="${STORE_VUMO:-$build/bin/vumo}"

work="$(mktemp -d)"
holder=""
cleanup() {
  [ -n "$holder" ] && kill "$holder" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

"$build/bench/brambly_bench_run" --compile "$here/store/frames.bas" "$work/frames.vmexe"

# The number stored under "frames drawn" in the settings file of the given home.
frames_drawn() {
  local key value
  key="$(printf 'frames drawn' | od -An -tx1 | tr -d ' \n' | tr a-f A-F)"
  value="$(grep -a "^$key=" "$1/Brambly/settings.ini" | tail -n 1 | cut -d= -f2 | tr -d '\r')"
  printf '%b' "$(printf '%s' "$value" | sed 's/../\\x&/g')"
}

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
free=$(frames_drawn "$work/free")

flock "$work/held/Brambly/settings.ini.lock" sleep 10 &
holder=$!
until ! flock -n "$work/held/Brambly/settings.ini.lock" true; do sleep 0.01; done
held_ms=$(run "$work/held")
held=$(frames_drawn "$work/held")

echo "frames drawn in 8 s, store free:            $free"
echo "frames drawn in 8 s, lock held for 10 s:    ${held:-(none stored)}"
[ -n "$held" ] && echo "held / free:                                $(awk "BEGIN { printf \"%.2f\", $held / $free }")"
echo "ms from start to end, lock held for 10 s:   $held_ms"
