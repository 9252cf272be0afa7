#!/bin/bash
# Times the runtime's start on a real X server (Xvfb): from being started to its first frame,
# against a minimal SDL2 + OpenGL program that opens a window and swaps one frame, in one run.
# The runtime shows startup/text.bas (a shape and a line of text) and startup/shape.bas (a shape
# alone). Each round starts the minimal program once and the runtime once per program; a probe
# preloaded into each notes when it passes each step of its start. Prints the median of each step
# in milliseconds after the start, and each first frame as a ratio to the minimal program's.
#
# STARTUP_ROUNDS (default 15) sets the rounds. Builds in Release in build-bench/ (BENCH_BUILD_DIR
# names another folder). On a shared machine the times vary a lot from run to run; compare the
# ratios of one run.
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
root="$(dirname "$here")"
build="${BENCH_BUILD_DIR:-$root/build-bench}"
rounds="${STARTUP_ROUNDS:-15}"

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBRAMBLY_TESTS=OFF -DBRAMBLY_BENCH=ON >/dev/null
ninja -C "$build" vumo brambly_bench_run brambly_startup_probe brambly_minimal_window brambly_startup_bench >/dev/null

work="$(mktemp -d)"
xvfb=""
cleanup() {
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

for name in text shape; do
  "$build/bench/brambly_bench_run" --compile "$here/startup/$name.bas" "$work/$name.vmexe"
done

# Xvfb picks a free display number and writes it to the given descriptor once it listens.
exec {displayfd}<> <(:)
Xvfb -displayfd "$displayfd" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
read -r -t 30 -u "$displayfd" number
exec {displayfd}<&-

DISPLAY=":$number" SDL_AUDIODRIVER=dummy HOME="$work" XDG_CONFIG_HOME="$work" \
  "$build/bench/brambly_startup_bench" "$build/bench/libbrambly_startup_probe.so" "$rounds" \
  "$build/bench/brambly_minimal_window" "$build/bin/vumo" "$work/text.vmexe" "$work/shape.vmexe"
