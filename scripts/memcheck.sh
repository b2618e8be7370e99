#!/usr/bin/env bash
# Runs the console test program and one end-to-end calculator session (on a private X
# server, see autotests/e2e) under valgrind memcheck. Passes when memcheck reports no error
# and no block definitely lost, apart from the toolkit's and the system's own one-time
# allocations named in scripts/valgrind.supp, and both programs did their work.
#   scripts/memcheck.sh                       the default build (build/default)
#   scripts/memcheck.sh --build-dir build/x   another build folder of the default preset
# Valgrind's reports are kept in <build>/memcheck/.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

build=build/default
while [[ $# -gt 0 ]]; do
    case "$1" in
        --build-dir) build="$2"; shift 2 ;;
        *) echo "usage: $0 [--build-dir DIR]" >&2; exit 2 ;;
    esac
done

scripts/install-deps.sh
cmake --preset default -B "$build" >/dev/null
cmake --build "$build" --target CalvaroTestsConsole Calvaro

logs="$build/memcheck"
mkdir -p "$logs"
memcheck=(--tool=memcheck --leak-check=full --show-leak-kinds=definite
          --errors-for-leak-kinds=definite --error-exitcode=99 --num-callers=40
          --suppressions=scripts/valgrind.supp)
failed=0

summary() { grep -h -E 'ERROR SUMMARY|definitely lost:' "$1" | sed 's/^==[0-9]*== */  /'; }

# The console test program: its report on standard output, memcheck's in a file per process.
# Each test runs in a child of the program, checked like it (--trace-children); a child's
# memcheck error ends it with memcheck's exit code, which makes its test an error. The time
# limit allows for memcheck's slowness.
status=0
rm -f "$logs"/console.*.log
CALVARO_TEST_TIMEOUT=300 valgrind --trace-children=yes --log-file="$logs/console.%p.log" \
    "${memcheck[@]}" "$build/Test/CalvaroTestsConsole" >"$logs/console.out" 2>&1 || status=$?
processes=$(ls "$logs"/console.*.log | wc -l)
dirty=$(grep -L 'ERROR SUMMARY: 0 errors' "$logs"/console.*.log || true)
if [[ $status -ne 0 ]] || [[ -n "$dirty" ]] || [[ $processes -lt 10 ]] ||
    ! grep -q 'Tests run: 9, Failures: 0, Errors: 0' "$logs/console.out"; then
    failed=1
    echo "CalvaroTestsConsole under memcheck: FAILED (exit code $status, $processes processes)"
    tail -n 20 "$logs/console.out"
    for log in ${dirty:-"$logs"/console.*.log}; do grep -v '^--' "$log" | tail -n 60; done
else
    echo "CalvaroTestsConsole under memcheck: clean in $processes processes," \
        "$(grep -h 'Tests run' "$logs/console.out")"
fi
for log in "$logs"/console.*.log; do summary "$log"; done | sort | uniq -c

# One calculator session: start, calculate, fail, close.
status=0
CALVARO_PROGRAM="$build/app/Calvaro" /usr/bin/python3 autotests/e2e/memcheck_session.py \
    "$logs/calvaro.log" "${memcheck[@]}" >"$logs/calvaro.out" 2>&1 || status=$?
if [[ $status -ne 0 ]]; then
    failed=1
    echo "Calvaro session under memcheck: FAILED"
    cat "$logs/calvaro.out"
    [[ -f "$logs/calvaro.log" ]] && grep -v '^--' "$logs/calvaro.log" | tail -n 80
else
    echo "Calvaro session under memcheck: clean"
fi
[[ -f "$logs/calvaro.log" ]] && summary "$logs/calvaro.log"
exit $failed
