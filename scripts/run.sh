#!/usr/bin/env bash
# Installs what is missing, builds Brambly and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBRAMBLY_TESTS=OFF -DBRAMBLY_BENCH=OFF >/dev/null
cmake --build build -j "$(nproc)"
if [ -x build/ide/Brambly ]; then
  exec build/ide/Brambly "$@"
elif [ -x build/bin/vumo ]; then
  exec build/bin/vumo "${1:-samples/Hello/Hello.vmexe}"
else
  echo "Brambly is built. The IDE and the runtime program are not part of this build yet."
fi
