#!/bin/bash
# Runs the BASIC benchmarks on Brambly's virtual machine, through the benchmark
# runner and through the real runtime `vumo` (offscreen video, the program
# ending with Quit), and the same algorithms in Python 3 and Lua 5.4, at three
# sizes ten times apart ("start" does next to nothing: its time is what every
# run of an engine costs). Prints for each size the time and its ratio to
# Python's, then the cost per operation as the slope between the two largest
# sizes and, for the array and the particles, the peak memory per item or
# record over the same step.
#
# Times are CPU seconds (user + system) of the whole process, the best of
# BENCH_REPEAT runs (default 3): on a shared machine they vary less than wall
# times. BENCH_OTHERS=1 adds yabasic and bwbasic where a program of theirs
# exists. Missing engines are installed with apt-get (none of them is a
# dependency of the project). bwbasic 2.20 has no recursive functions and caps
# its strings at a few thousand characters, so it runs the loop and array only.
# BENCH_ONLY="loop fib" limits the run to those benchmarks.
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
root="$(dirname "$here")"
build="${BENCH_BUILD_DIR:-$root/build-bench}"
repeat="${BENCH_REPEAT:-3}"
read -r -a benchmarks <<<"${BENCH_ONLY:-start loop fib calls members particles strings array sieve}"

# Sizes ten times apart (fib: its argument, five apart, which makes about ten
# times the calls). Python 3.11 builds a text at module level by copying it
# whole at every step, so the strings sizes stay where its quadratic time is
# still seconds.
declare -A sizes=(
  [start]="1 10 100"
  [loop]="300000 3000000 30000000"
  [fib]="25 30 35"
  [calls]="100000 1000000 10000000"
  [members]="100000 1000000 10000000"
  [particles]="1000 10000 100000"
  [strings]="2000 20000 200000"
  [array]="10000 100000 1000000"
  [sieve]="10000 100000 1000000"
)

# What one size counts as operations: the calls of fib(n), the two calls per
# step of calls, the updates of n particles in 50 frames, else n itself.
operations() {
  case "$1" in
    fib) awk -v n="$2" 'BEGIN { a = 0; b = 1; for (i = 0; i <= n; i++) { c = a + b; a = b; b = c } print 2 * a - 1 }' ;;
    calls) echo $((2 * $2)) ;;
    particles) echo $((50 * $2)) ;;
    *) echo "$2" ;;
  esac
}

engines=(brambly vumo python3 lua5.4)
if [ "${BENCH_OTHERS:-0}" = 1 ]; then
  engines+=(yabasic bwbasic)
fi

missing=()
command -v /usr/bin/python3 >/dev/null || missing+=(python3)
command -v /usr/bin/time >/dev/null || missing+=(time)
command -v lua5.4 >/dev/null || missing+=(lua5.4)
if [ "${BENCH_OTHERS:-0}" = 1 ]; then
  command -v yabasic >/dev/null || missing+=(yabasic)
  command -v bwbasic >/dev/null || missing+=(bwbasic)
fi
if ((${#missing[@]})); then
  echo "Installing ${missing[*]} ..."
  sudo_cmd=""
  [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  $sudo_cmd apt-get update -qq
  $sudo_cmd env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}" >/dev/null
fi

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBRAMBLY_TESTS=OFF -DBRAMBLY_BENCH=ON >/dev/null
ninja -C "$build" brambly_bench_run vumo >/dev/null
runner="$build/bench/brambly_bench_run"
vumo="$build/bin/vumo"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# The program of one engine at one size: its first assignment of n gets the size.
sized() {
  local source="$1" size="$2" target="$3"
  sed -E "0,/^([0-9]+ )?(local )?([nN]) = [0-9]+\$/s//\\1\\2\\3 = $size/" "$source" >"$target"
}

# The command line that runs one engine's program of a benchmark at a size, or
# nothing when the engine has no such program. Prepares the files it needs.
command_for() {
  local engine="$1" name="$2" size="$3" dir="$work/$engine-$name-$size"
  mkdir -p "$dir"
  case "$engine" in
    brambly)
      sized "$here/basic/$name.bas" "$size" "$dir/$name.bas"
      echo "$runner $dir/$name.bas"
      ;;
    vumo)
      sized "$here/basic/$name.bas" "$size" "$dir/$name.bas"
      printf '\nQuit()\n' >>"$dir/$name.bas"
      "$runner" --compile "$dir/$name.bas" "$dir/$name.vmexe"
      echo "env SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy HOME=$dir XDG_CONFIG_HOME=$dir $vumo $dir/$name.vmexe"
      ;;
    python3) sized "$here/python/$name.py" "$size" "$dir/$name.py" && echo "/usr/bin/python3 $dir/$name.py" ;;
    lua5.4) [ -f "$here/lua/$name.lua" ] && sized "$here/lua/$name.lua" "$size" "$dir/$name.lua" &&
      echo "lua5.4 $dir/$name.lua" ;;
    yabasic) [ -f "$here/yabasic/$name.yab" ] && sized "$here/yabasic/$name.yab" "$size" "$dir/$name.yab" &&
      echo "yabasic $dir/$name.yab" ;;
    bwbasic) [ -f "$here/bwbasic/$name.bas" ] && sized "$here/bwbasic/$name.bas" "$size" "$dir/$name.bas" &&
      echo "bwbasic $dir/$name.bas" ;;
  esac
  return 0
}

# "seconds peak-KiB" of the best of the runs, or "failed".
measure() {
  local best="" line
  for ((run = 0; run < repeat; run++)); do
    if ! line=$(cd "$work" && /usr/bin/time -f '%U %S %M' -o "$work/time.txt" $1 </dev/null >/dev/null 2>&1 &&
      awk '{ printf "%.2f %d", $1 + $2, $3 }' "$work/time.txt"); then
      echo failed
      return
    fi
    if [ -z "$best" ] || awk -v a="${line%% *}" -v b="${best%% *}" 'BEGIN { exit !(a < b) }'; then best="$line"; fi
  done
  echo "$best"
}

ratio() {
  if [[ "$1" == failed || "$1" == - || "$2" == failed || "$2" == 0.00 ]]; then echo "-"; return; fi
  awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'
}

printf "%-9s %-8s %9s %9s %9s %12s %10s\n" benchmark engine size seconds "x python3" "ns per op" "B per item"
for name in "${benchmarks[@]}"; do
  read -r -a steps <<<"${sizes[$name]}"
  declare -A result=()
  for size in "${steps[@]}"; do
    for engine in "${engines[@]}"; do
      cmd=$(command_for "$engine" "$name" "$size")
      result[$engine,$size]=$([ -n "$cmd" ] && measure "$cmd" || echo -)
    done
  done
  middle="${steps[1]}" largest="${steps[2]}"
  ops=$(($(operations "$name" "$largest") - $(operations "$name" "$middle")))
  for engine in "${engines[@]}"; do
    for size in "${steps[@]}"; do
      outcome="${result[$engine,$size]}"
      python_outcome="${result[python3,$size]}"
      seconds="${outcome%% *}"
      slope="" memory=""
      # "start" does next to nothing at every size: it has no cost per operation.
      if [ "$name" != start ] && [ "$size" = "$largest" ] &&
        [[ "$outcome" == *" "* && "${result[$engine,$middle]}" == *" "* ]]; then
        read -r t2 m2 <<<"${result[$engine,$middle]}"
        read -r t3 m3 <<<"$outcome"
        slope=$(awk -v a="$t2" -v b="$t3" -v n="$ops" 'BEGIN { printf "%.0f", (b - a) * 1e9 / n }')
        # The array's items and the particles' records are as many as the size.
        [[ "$name" == array || "$name" == particles ]] &&
          memory=$(awk -v a="$m2" -v b="$m3" -v n="$((largest - middle))" 'BEGIN { printf "%.0f", (b - a) * 1024 / n }')
      fi
      printf "%-9s %-8s %9s %9s %9s %12s %10s\n" "$name" "$engine" "$size" "$seconds" \
        "$(ratio "$seconds" "${python_outcome%% *}")" "$slope" "$memory"
    done
  done
  unset result
done
