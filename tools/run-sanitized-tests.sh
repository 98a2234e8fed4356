#!/bin/sh
# Runs the test suite of a sanitizer build (BUILD_DIR, default build-asan); any sanitizer report fails.
# Every report, from the tests or from a program they start, is also written under BUILD_DIR/sanitizer-reports,
# so that a report inside a child whose exit status a test expects to be non-zero still fails the run.
set -e
cd "$(dirname "$0")/.."
build="${1:-build-asan}"
reports="$(pwd)/$build/sanitizer-reports"
rm -rf "$reports"
mkdir -p "$reports"
export ASAN_OPTIONS="halt_on_error=1:abort_on_error=0:detect_leaks=1:detect_stack_use_after_return=1:strict_string_checks=1:log_path=$reports/asan"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:log_path=$reports/ubsan"
export LSAN_OPTIONS="suppressions=$(pwd)/tools/lsan-suppressions.txt:print_suppressions=0"
status=0
(cd "$build" && ctest --output-on-failure -j 2) || status=1
if [ -n "$(ls -A "$reports")" ]; then
    echo "sanitizer reports:" >&2
    for report in "$reports"/*; do echo "== $report" >&2; cat "$report" >&2; done
    status=1
fi
exit $status
