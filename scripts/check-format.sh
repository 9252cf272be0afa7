#!/usr/bin/env bash
# Fails when a tracked C++ file is not in the format that .clang-format describes.
# Checks every file, so a badly formatted change fails wherever it sits; with FIX=1 it reformats them instead.
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files '*.cpp' '*.h')
if [ "${FIX:-0}" = 1 ]; then
  clang-format -i "${files[@]}"
elif ! clang-format --dry-run --Werror "${files[@]}"; then
  echo "Some C++ files are not formatted: run FIX=1 scripts/check-format.sh" >&2
  exit 1
fi
