#!/usr/bin/env bash
# Installs what is needed, builds Haltrin and makes the Debian package build/haltrin_VERSION_amd64.deb.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
cmake -S . -B build -G Ninja
cmake --build build -j2 --target haltrin manpage
cd build
cpack -G DEB
