#!/usr/bin/env bash
# Runs one fuzz target with clang's libFuzzer for a number of seconds:
#   scripts/fuzz.sh TARGET SECONDS     (TARGET: a folder name under tests/fuzz/corpus)
# Builds it in build-fuzz/ (clang, AddressSanitizer, UndefinedBehaviorSanitizer), starts from the
# committed corpus and keeps what it finds in a scratch corpus outside the repository
# (FUZZ_WORK, by default ${TMPDIR:-/tmp}/brambly-fuzz-work/TARGET); a failing input is written
# there as crash-*, timeout-* or oom-* and the script fails. What it kept then replays under g++'s
# sanitizers (build-asan), which see faults that clang's build does not (g++ works a call's
# arguments out in another order). Reproduce one with the replay test:
#   build/tests/fuzz/fuzz_TARGET FILE
set -euo pipefail
cd "$(dirname "$0")/.."

if [ $# -ne 2 ] || [ ! -d "tests/fuzz/corpus/$1" ] || ! [[ "$2" =~ ^[0-9]+$ ]]; then
  echo "usage: $0 TARGET SECONDS; targets: $(ls tests/fuzz/corpus | tr '\n' ' ')" >&2
  exit 2
fi
target=$1
seconds=$2
work=${FUZZ_WORK:-${TMPDIR:-/tmp}/brambly-fuzz-work/$target}
# One input taking longer than this is reported as a hang.
input_timeout=10

CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBRAMBLY_FUZZ=ON \
  -DBRAMBLY_BENCH=OFF >/dev/null
cmake --build build-fuzz -j "${FUZZ_JOBS:-4}" --target "fuzz_$target"

mkdir -p "$work/corpus"
# The targets' scratch files go to memory where there is a memory file system: the file targets
# sync every file they write, which costs nothing there.
if [ -z "${TMPDIR:-}" ] && [ -d /dev/shm ]; then export TMPDIR=/dev/shm; fi
# A target's dictionary (tests/fuzz/TARGET.dict): words its inputs are made of.
dictionary=()
if [ -f "tests/fuzz/$target.dict" ]; then dictionary=(-dict="tests/fuzz/$target.dict"); fi
# Leaks are left to the sanitizer pass of the tests; a fuzz run looks for crashes and hangs.
ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0} "build-fuzz/tests/fuzz/fuzz_$target" \
  -max_total_time="$seconds" -timeout="$input_timeout" -artifact_prefix="$work/" -print_final_stats=1 \
  "${dictionary[@]}" "$work/corpus" "tests/fuzz/corpus/$target"

cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DBRAMBLY_SANITIZE=ON -DBRAMBLY_BENCH=OFF >/dev/null
cmake --build build-asan -j "${FUZZ_JOBS:-4}" --target "fuzz_$target"
ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0} "build-asan/tests/fuzz/fuzz_$target" "$work/corpus" "tests/fuzz/corpus/$target"
