#!/bin/sh
# Runs each libFuzzer target of a fuzz build (BUILD_DIR) for RUNS inputs from its seed corpus in fuzz/corpus/;
# new inputs go into BUILD_DIR/corpus/, a crash, a hang or a sanitizer report fails the run.
# Longer: tools/run-fuzzers.sh build-fuzz 1000000, or a target by hand (see the README).
set -e
cd "$(dirname "$0")/.."
build="$(pwd)/${1:-build-fuzz}"
runs="${2:-2000}"
export LSAN_OPTIONS="suppressions=$(pwd)/tools/lsan-suppressions.txt:print_suppressions=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
for seeds in "$(pwd)"/fuzz/corpus/*/; do
    target=$(basename "$seeds")
    work="$build/corpus/$target"
    mkdir -p "$work" "$build/crashes"
    start=$(date +%s)
    # The script, link and set readers take microseconds an input, the others a whole run of a level or a file.
    target_runs=$runs
    case "$target" in fuzz_script_reader|fuzz_level_link|fuzz_level_set) target_runs=$((runs * 50)) ;; esac
    "$build/fuzz/$target" -runs="$target_runs" -max_len=6000 -timeout=10 -rss_limit_mb=2048 -print_final_stats=0 \
        -artifact_prefix="$build/crashes/$target-" "$work" "$seeds" 2>"$build/$target.log" || {
        tail -40 "$build/$target.log" >&2
        echo "$target: failed; the input is in $build/crashes/" >&2
        exit 1
    }
    echo "$target: $target_runs runs in $(( $(date +%s) - start )) s"
done
