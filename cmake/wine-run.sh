#!/bin/sh
# The tests' emulator: runs a cross-built program under Wine (wine-run.sh <wine> <program>
# [argument...]) and passes its output and exit code on. The output goes through files, not
# pipes: Wine's own processes, started with the first program of a session, would hold a pipe
# open.
#
# Debian's wineserver ends the moment the last program of its prefix does (it runs with -p0),
# and a program that starts just then connects to a server that is going: it ends at once
# with exit code 0, having written nothing, and its test would pass without having run. So a
# server that outlives each program by CALVARO_WINE_LINGER seconds (10 unless set; 0 leaves
# Wine's own) is started first in WINEPREFIX if none runs; the tests, run one after another, meet the one
# server, which ends by itself once they are over.
#
# A program that Wine could not start ends before writing anything, and with Wine's messages
# switched off nothing would say why: then this says so. Our programs always write something,
# so one that ends with exit code 0 having written nothing has lost its server, and Wine's
# own loader can die of a signal (seen as a segmentation fault when many programs start at
# once on a busy machine), where a Windows program's own crash ends with its exception code
# instead, never with a signal: only in these two cases is the program run once more, and
# this says so too.
linger=${CALVARO_WINE_LINGER:-10}
# The build's own prefix only: never a user's.
if [ "$linger" -gt 0 ] && [ -n "${WINEPREFIX:-}" ]; then
    server="${1%/*}/wineserver"
    [ -x "$server" ] || server=wineserver
    # With a server running this one finds it, and ends at once.
    "$server" "-p$linger" </dev/null >/dev/null 2>&1
fi

out=$(mktemp) || exit 125
err=$(mktemp) || exit 125
trap 'rm -f "$out" "$err"' EXIT
for attempt in 1 2; do
    "$@" >"$out" 2>"$err"
    code=$?
    silent=false
    [ ! -s "$out" ] && [ ! -s "$err" ] && silent=true
    if [ "$attempt" -eq 2 ]; then
        break
    elif [ "$code" -gt 128 ] && [ "$code" -lt 160 ]; then
        echo "wine-run: Wine itself ended by signal $((code - 128)) running $2; running it once more" >&2
    elif [ "$code" -eq 0 ] && $silent; then
        echo "wine-run: $2 ended with exit code 0 before writing anything, its Wine server gone; running it once more" >&2
    else
        break
    fi
done
cat "$out"
cat "$err" >&2
if $silent; then
    if [ "$code" -eq 0 ]; then
        echo "wine-run: $2 ended with exit code 0 before writing anything: it did not run" >&2
        exit 125
    fi
    echo "wine-run: $2 ended with exit code $code before writing anything: Wine could not start it" >&2
fi
exit "$code"
