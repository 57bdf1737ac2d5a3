#!/usr/bin/env bash
# Installs what is needed, builds everything and runs the tests; then builds and runs them again
# under AddressSanitizer and UndefinedBehaviorSanitizer, where any report fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run --Werror
cmake -S . -B build -G Ninja
cmake --build build -j2
QT_QPA_PLATFORM=offscreen ctest --test-dir build --output-on-failure -j2

# The sanitized build has a folder of its own. Qt keeps some memory until exit on purpose, so
# leaks are not looked for. Every report is written into a file, so that a report from a program
# a test starts (whose exit code the test may expect to be 1) fails the run too.
sanitized=build-sanitize
reports="$PWD/$sanitized/sanitizer-reports"
flags="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
cmake -S . -B "$sanitized" -G Ninja -DHALTRIN_BENCHMARKS=OFF \
  -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined"
cmake --build "$sanitized" -j2
rm -rf "$reports" && mkdir -p "$reports"
export ASAN_OPTIONS="detect_leaks=0:abort_on_error=0:log_path=$reports/asan"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:log_path=$reports/ubsan"
status=0
QT_QPA_PLATFORM=offscreen ctest --test-dir "$sanitized" --output-on-failure -j2 || status=$?
if compgen -G "$reports/*" >/dev/null; then
  echo "Sanitizer reports:" >&2
  cat "$reports"/* >&2
  status=1
fi
exit $status
