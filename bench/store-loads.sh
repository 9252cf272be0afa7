#!/bin/bash
# The longest frame of a game loop that loads a stored value every frame (store/loads.bas), under
# SDL's offscreen driver, on a store of 15 MB of small values: once while the store is quiet, once
# beside a program that saves in a loop (store/writer.bas), so that the store is rewritten turn
# after turn and must be read again after each. Prints, each way, the frames drawn in eight
# seconds, the longest frame and the longest time a load took within a frame.
#
# STORE_VUMO names another vumo to time (an older build, say). Builds in Release in build-bench/
# (BENCH_BUILD_DIR names another folder).
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
. "$here/store/common.sh"

compile loads writer

# A store of 15 MB in the given home: sections of other programs, each of some 20,000 values of
# 20 bytes, about 300,000 in all.
make_store() {
  mkdir -p "$1/Brambly"
  awk 'BEGIN {
    value = "4142434445464748494A4B4C4D4E4F5051525354"
    for (size = 0; size < 15000000; section++) {
      line = "[626967" toupper(sprintf("%02x", section)) "]"; print line "\r"; size += length(line) + 2
      for (i = 0; i < 20000 && size < 15000000; i++) { line = sprintf("%08X", i) "=" value; print line "\r"; size += length(line) + 2 }
    }
  }' >"$1/Brambly/settings.ini"
}

# Runs the program of the given name with the given home for its settings.
run() {
  SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy HOME="$1" XDG_CONFIG_HOME="$1" "$vumo" "$work/$2.vmexe"
}

make_store "$work/quiet"
run "$work/quiet" loads
quiet_longest=$(stored "$work/quiet" "longest frame ms")
quiet_load=$(stored "$work/quiet" "longest load ms")
quiet_frames=$(stored "$work/quiet" "frames drawn")

make_store "$work/busy"
before="$(stat -c %y "$work/busy/Brambly/settings.ini")"
run "$work/busy" writer &
helper=$!
# The game starts once the writer has rewritten the store.
until [ "$(stat -c %y "$work/busy/Brambly/settings.ini")" != "$before" ]; do sleep 0.05; done
run "$work/busy" loads
wait "$helper"
helper=""
busy_longest=$(stored "$work/busy" "longest frame ms")
busy_load=$(stored "$work/busy" "longest load ms")
busy_frames=$(stored "$work/busy" "frames drawn")

echo "store of $(stat -c %s "$work/busy/Brambly/settings.ini") bytes"
echo "store quiet:                frames drawn in 8 s $quiet_frames, longest frame ${quiet_longest} ms, longest load ${quiet_load} ms"
echo "beside a program saving:    frames drawn in 8 s $busy_frames, longest frame ${busy_longest} ms, longest load ${busy_load} ms"
