#!/usr/bin/env bash
# Installs what is needed, builds Haltrin and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
cmake -S . -B build -G Ninja
cmake --build build -j2 --target haltrin
exec build/haltrin "$@"
