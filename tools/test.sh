#!/usr/bin/env bash
# Installs what is needed, builds everything and runs the tests.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run --Werror
cmake -S . -B build -G Ninja
cmake --build build -j2
QT_QPA_PLATFORM=offscreen ctest --test-dir build --output-on-failure -j2
