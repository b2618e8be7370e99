#!/usr/bin/env bash
# Builds the libFuzzer targets (preset fuzz: clang with AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs each one against its oracle.
#   scripts/fuzz.sh                       about a minute per target (what CI runs)
#   scripts/fuzz.sh --seconds 600         longer, per target
#   scripts/fuzz.sh --runs 10000000       a fixed number of inputs per target
#   scripts/fuzz.sh --jobs 8              that many fuzzing processes per target
#   scripts/fuzz.sh --target quotient     one target only (strtoint, quotient, docalc)
#   scripts/fuzz.sh --build-dir build/x   another build folder (default build/fuzz)
# The seeds in fuzz/corpus/<target> are read, never written; the inputs found on the way
# collect in <build>/corpus/<target>, and an input that fails is saved as
# <build>/artifacts/<target>-crash-... with both answers printed in the log.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

seconds=60
runs=
jobs=1
build=build/fuzz
targets=(strtoint quotient docalc)
while [[ $# -gt 0 ]]; do
    case "$1" in
        --seconds) seconds="$2"; shift 2 ;;
        --runs) runs="$2"; shift 2 ;;
        --jobs) jobs="$2"; shift 2 ;;
        --target) targets=("$2"); shift 2 ;;
        --build-dir) build="$2"; shift 2 ;;
        *) echo "usage: $0 [--seconds N | --runs N] [--jobs N] [--target NAME] [--build-dir DIR]" >&2
           exit 2 ;;
    esac
done

scripts/install-deps.sh
cmake --preset fuzz -B "$build" >/dev/null
# The build preset where the build is the preset's own folder, so CI builds what it names.
if [[ "$build" == build/fuzz ]]; then
    cmake --build --preset fuzz --target "${targets[@]/#/fuzz_}"
else
    cmake --build "$build" --target "${targets[@]/#/fuzz_}"
fi

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

declare -A max_len=([strtoint]=4096 [quotient]=8 [docalc]=4096)
failed=0
for target in "${targets[@]}"; do
    [[ -n "${max_len[$target]:-}" ]] || { echo "no fuzz target $target" >&2; exit 2; }
    corpus="$build/corpus/$target"
    logs="$build/logs/$target"
    mkdir -p "$corpus" "$logs" "$build/artifacts"
    rm -f "$logs"/*.log
    limit=(-max_total_time="$seconds")
    [[ -n "$runs" ]] && limit=(-runs="$(( (runs + jobs - 1) / jobs ))")
    pids=()
    for ((job = 0; job < jobs; job++)); do
        "$build/fuzz/fuzz_$target" "${limit[@]}" -max_len="${max_len[$target]}" \
            -timeout=10 -rss_limit_mb=2048 -reload=1 -print_final_stats=1 -seed=$((job + 1)) \
            -artifact_prefix="$build/artifacts/$target-" "$corpus" "fuzz/corpus/$target" \
            >"$logs/$job.log" 2>&1 &
        pids+=($!)
    done
    status=0
    for pid in "${pids[@]}"; do wait "$pid" || status=1; done
    executed=$(grep -h '^stat::number_of_executed_units:' "$logs"/*.log | awk '{n += $2} END {print n + 0}')
    if [[ $status -ne 0 ]]; then
        failed=1
        echo "fuzz_$target: FAILED after $executed inputs"
        grep -h -A4 -E 'disagrees with the rules|ERROR: (AddressSanitizer|LeakSanitizer|libFuzzer)|runtime error' \
            "$logs"/*.log | head -40 || true
        grep -h 'Test unit written to' "$logs"/*.log || true
    else
        echo "fuzz_$target: $executed inputs, all agree with the rules ($jobs process(es), corpus $(ls "$corpus" | wc -l) inputs)"
    fi
done
exit $failed
