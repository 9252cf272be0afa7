#!/usr/bin/env bash
# Installs what is missing, builds Brambly and starts the IDE, passing on its arguments
# (a .bas file to open).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBRAMBLY_TESTS=OFF -DBRAMBLY_BENCH=OFF >/dev/null
cmake --build build -j "$(nproc)"
exec build/bin/Brambly "$@"
