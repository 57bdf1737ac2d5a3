#!/usr/bin/env bash
# The release check of the crash tests: every workload is killed before each of its writes to
# the data folder in turn, not only before the spread of writes CI samples. Takes a while.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -G Ninja
cmake --build build -j2 --target haltrin store_worker write_killer fault_tests
export HALTRIN_FAULT_EVERY_WRITE=1 QT_QPA_PLATFORM=offscreen QTEST_FUNCTION_TIMEOUT=36000000
export HALTRIN_EXE=build/haltrin HALTRIN_WORKER=build/tests/store_worker
export HALTRIN_WRITE_KILLER=build/tests/libwrite_killer.so
build/tests/fault_tests
