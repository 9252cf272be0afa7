#!/bin/bash
# Runs the BASIC benchmarks on Brambly's virtual machine and the same
# algorithms in Python 3, Lua 5.4, yabasic and bwbasic (where its dialect
# allows), printing each time and its ratio to Python's. Installs the other
# interpreters with apt-get when they are missing; they are not dependencies
# of the project itself. bwbasic 2.20 has no recursive functions and caps its
# strings at a few thousand characters, so it runs the loop and array only.
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
root="$(dirname "$here")"
build="${BENCH_BUILD_DIR:-$root/build-bench}"
benchmarks=(loop fib strings array)

missing=()
command -v /usr/bin/python3 >/dev/null || missing+=(python3)
command -v lua5.4 >/dev/null || missing+=(lua5.4)
command -v yabasic >/dev/null || missing+=(yabasic)
command -v bwbasic >/dev/null || missing+=(bwbasic)
if ((${#missing[@]})); then
  echo "Installing ${missing[*]} ..."
  sudo_cmd=""
  [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  $sudo_cmd apt-get update -qq
  $sudo_cmd env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}" >/dev/null
fi

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBRAMBLY_TESTS=OFF -DBRAMBLY_BENCH=ON >/dev/null
ninja -C "$build" brambly_bench_run >/dev/null
runner="$build/bench/brambly_bench_run"

# Seconds (wall clock) that the command takes; its output is dropped.
seconds() {
  local start end
  start=$(date +%s.%N)
  if ! "$@" >/dev/null 2>&1; then
    echo "failed"
    return
  fi
  end=$(date +%s.%N)
  awk -v s="$start" -v e="$end" 'BEGIN { printf "%.3f", e - s }'
}

ratio() {
  if [[ "$1" == failed || "$1" == - || "$2" == failed ]]; then echo "-"; return; fi
  awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'
}

printf "%-10s %-10s %10s %12s\n" benchmark engine seconds "x Python"
for name in "${benchmarks[@]}"; do
  python_time=$(seconds /usr/bin/python3 "$here/python/$name.py")
  declare -A times=(
    [brambly]=$(seconds "$runner" "$here/basic/$name.bas")
    [python3]=$python_time
    [lua5.4]=$(seconds lua5.4 "$here/lua/$name.lua")
    [yabasic]=$(seconds yabasic "$here/yabasic/$name.yab")
    [bwbasic]=-
  )
  if [ -f "$here/bwbasic/$name.bas" ]; then
    times[bwbasic]=$(cd "$here/bwbasic" && seconds bwbasic "$name.bas")
  fi
  for engine in brambly python3 lua5.4 yabasic bwbasic; do
    printf "%-10s %-10s %10s %12s\n" "$name" "$engine" "${times[$engine]}" "$(ratio "${times[$engine]}" "$python_time")"
  done
  unset times
done
