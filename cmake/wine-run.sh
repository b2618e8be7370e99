#!/bin/sh
# The tests' emulator: runs a cross-built program under Wine (wine-run.sh <wine> <program>
# [argument...]) and passes its output and exit code on. A program that Wine could not start
# ends with a non-zero code before writing anything, and with Wine's messages switched off
# nothing would say why: then this says so. Wine's own loader can die of a signal (seen as a
# segmentation fault when many programs start at once on a busy machine); a Windows program's
# own crash ends with its exception code instead, never with a signal, so only then is the
# program run once more, and this says so too. The output goes through files, not pipes:
# Wine's own processes, started with the first program of a session, would hold a pipe open.
out=$(mktemp) || exit 125
err=$(mktemp) || exit 125
trap 'rm -f "$out" "$err"' EXIT
for attempt in 1 2; do
    "$@" >"$out" 2>"$err"
    code=$?
    if [ "$code" -le 128 ] || [ "$code" -ge 160 ] || [ "$attempt" -eq 2 ]; then
        break
    fi
    echo "wine-run: Wine itself ended by signal $((code - 128)) running $2; running it once more" >&2
done
cat "$out"
cat "$err" >&2
if [ "$code" -ne 0 ] && [ ! -s "$out" ] && [ ! -s "$err" ]; then
    echo "wine-run: $2 ended with exit code $code before writing anything: Wine could not start it" >&2
fi
exit "$code"
