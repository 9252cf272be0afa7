#!/usr/bin/env bash
# Installs what is missing, builds Brambly and runs every test:
# the plain build runs all tests (windowed ones under SDL's offscreen driver and Xvfb),
# a second build under AddressSanitizer and UndefinedBehaviorSanitizer runs the tests that need no window
# (the fuzz targets' corpora among them), and clang's fuzz build replays the corpora once more.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh --tests
bash scripts/check-format.sh

jobs=$(nproc)
export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-offscreen}
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}

# Both builds treat every warning as an error: the tree is warning-free and stays so.
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBRAMBLY_TESTS=ON -DBRAMBLY_BENCH=ON \
  -DCMAKE_COMPILE_WARNING_AS_ERROR=ON >/dev/null
cmake --build build -j "$jobs"
xvfb-run -a ctest --test-dir build --output-on-failure -j "$jobs" --timeout 300

cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DBRAMBLY_SANITIZE=ON -DBRAMBLY_BENCH=OFF \
  -DCMAKE_COMPILE_WARNING_AS_ERROR=ON >/dev/null
cmake --build build-asan -j "$jobs"
ASAN_OPTIONS=detect_leaks=0 ctest --test-dir build-asan --output-on-failure -j "$jobs" --timeout 600 -LE window

# g++ and clang work a call's arguments out in different orders and instrument differently, so
# each sanitizer build sees faults the other does not: the corpora replay under clang's too, each
# input run once (-runs=0).
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBRAMBLY_FUZZ=ON \
  -DBRAMBLY_BENCH=OFF >/dev/null
for corpus in tests/fuzz/corpus/*/; do
  target=$(basename "$corpus")
  cmake --build build-fuzz -j "$jobs" --target "fuzz_$target"
  ASAN_OPTIONS=detect_leaks=0 "build-fuzz/tests/fuzz/fuzz_$target" -runs=0 "$corpus"
done
