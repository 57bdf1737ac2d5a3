#!/usr/bin/env bash
# Before a release: makes the Debian package and checks it with lintian, Debian's own package
# checker (too heavy for CI; the README lists the warnings it still gives).
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/package.sh
if ! command -v lintian >/dev/null; then
  apt-get install -y --no-install-recommends lintian
fi
lintian --info --display-info --pedantic build/haltrin_*_amd64.deb
