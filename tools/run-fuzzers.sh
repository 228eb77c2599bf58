#!/usr/bin/env bash
# Runs each libFuzzer target of the fuzz preset for a bounded time (seconds, default 30),
# starting from its committed seeds in fuzz/corpus/<target>. The targets run at the same
# time, each for the whole time (a fuzzer uses one core), and their results are shown one
# target after the other. Everything the runs write, the settings files and the inputs they
# find, goes to a temporary folder removed at the end; a failing input is kept as
# build/fuzz/artifacts/<target>-crash-*.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds="${1:-30}"
targets=(ini_reader_fuzz ini_writer_fuzz settings_check_fuzz key_values_fuzz)
# The writer's target replaces a file on every run, and the checker's writes the file and its
# temporary copy: memory-backed /dev/shm, where there is one, runs them many times faster
# than a disk.
base="${TMPDIR:-/tmp}"
[ -d /dev/shm ] && [ -w /dev/shm ] && base=/dev/shm
work="$(mktemp -d "$base/tavrinel-fuzz.XXXXXX")"
pids=()
# On the way out, also on an interrupt: the runs still going end, then their files go.
trap 'kill $(jobs -p) 2>/dev/null || true; wait; rm -rf "$work"' EXIT
mkdir -p build/fuzz/artifacts

for target in "${targets[@]}"; do
    echo "Fuzzing $target for $seconds s"
    mkdir -p "$work/$target" "$work/$target.tmp"
    # Standard output is closed (-close_fd_mask=1): the writer prints a line for every
    # refused input.
    # libFuzzer's progress lines go to a log: all of it is shown when the run fails, only
    # the final statistics when it passes.
    TMPDIR="$work/$target.tmp" "build/fuzz/fuzz/$target" -max_total_time="$seconds" \
        -timeout=10 -close_fd_mask=1 -print_final_stats=1 \
        -artifact_prefix="build/fuzz/artifacts/$target-" \
        "$work/$target" "fuzz/corpus/$target" 2>"$work/$target.log" &
    pids+=($!)
done

failed=0
for i in "${!targets[@]}"; do
    target=${targets[$i]}
    if wait "${pids[$i]}"; then
        echo "$target:"
        grep -E '^(Done|stat::number_of_executed_units|stat::new_units_added)' "$work/$target.log"
    else
        cat "$work/$target.log"
        echo "FAIL: $target found an input that breaks the settings code or its checker (see above)"
        failed=1
    fi
done
exit $failed
