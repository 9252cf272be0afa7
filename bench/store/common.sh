# What the store benchmarks share, sourced by a script in bench/ that has set $here to its own
# folder: vumo and the runner built in Release in build-bench/ (BENCH_BUILD_DIR names another
# folder, STORE_VUMO another vumo to time), a work folder removed at the end together with the
# process whose id is in $helper, the compiling of store/'s programs into the work folder, and
# reading a stored value back from a settings file.
root="$(dirname "$here")"
build="${BENCH_BUILD_DIR:-$root/build-bench}"

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBRAMBLY_TESTS=OFF -DBRAMBLY_BENCH=ON >/dev/null
ninja -C "$build" vumo brambly_bench_run >/dev/null
vumo="${STORE_VUMO:-$build/bin/vumo}"

work="$(mktemp -d)"
helper=""
cleanup() {
  [ -n "$helper" ] && kill "$helper" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# Compiles store/<name>.bas into <work>/<name>.vmexe for each name given.
compile() {
  for program; do
    "$build/bench/brambly_bench_run" --compile "$here/store/$program.bas" "$work/$program.vmexe"
  done
}

# The text stored under the name in the settings file of the given home (its last entry).
stored() {
  local key value
  key="$(printf '%s' "$2" | od -An -tx1 | tr -d ' \n' | tr a-f A-F)"
  value="$(grep -a "^$key=" "$1/Brambly/settings.ini" | tail -n 1 | cut -d= -f2 | tr -d '\r')"
  printf '%b' "$(printf '%s' "$value" | sed 's/../\\x&/g')"
}
