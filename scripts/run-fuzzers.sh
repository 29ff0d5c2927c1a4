#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for the given number of seconds (or
# until it ran the given number of inputs, when that comes first) on its seed corpus. A finding
# stops with a non-zero exit and leaves the crashing input in build-fuzz/.
#   scripts/run-fuzzers.sh [SECONDS] [INPUTS]
set -euo pipefail
seconds=${1:-10}
runs=${2:--1}
cd "$(dirname "$0")/.."

if ! command -v clang++ >/dev/null; then
    echo "run-fuzzers: clang++ not installed; fuzzing skipped"
    exit 0
fi
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$(nproc)"

export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
# No allocation stacks and a small quarantine: the readers allocate per line and per field, and
# ASan's bookkeeping of that would otherwise cost more than the reading itself.
export ASAN_OPTIONS="malloc_context_size=0:quarantine_size_mb=16"
for fuzzer in build-fuzz/bin/fuzz_*; do
    name=$(basename "$fuzzer" | sed 's/^fuzz_//')
    corpus="build-fuzz/corpus/$name"
    log="build-fuzz/fuzz-$name.log"
    mkdir -p "$corpus"
    status=0
    (cd build-fuzz && "../$fuzzer" -max_total_time="$seconds" -runs="$runs" -max_len=2048 -print_final_stats=1 \
        -artifact_prefix="crash-$name-" "../$corpus" "../tests/fuzz/corpus/$name") >"$log" 2>&1 ||
        status=$?
    done_runs=$(grep -m1 '^stat::number_of_executed_units' "$log" | awk '{print $2}')
    took=$(grep -m1 'Done [0-9]* runs in' "$log" | sed 's/.* in \([0-9]*\) second.*/\1/')
    echo "run-fuzzers: $name: ${done_runs:-0} inputs in ${took:-$seconds}s, exit $status"
    if [ "$status" -ne 0 ]; then
        grep -E '==[0-9]+==ERROR|SUMMARY|^    #[0-9]' "$log" | head -40
        echo "run-fuzzers: $name found a fault; see $log"
        exit 1
    fi
done
