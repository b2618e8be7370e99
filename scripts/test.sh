#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test of the project.
#   scripts/test.sh                    the default build (release with debug info)
#   scripts/test.sh --preset sanitize  AddressSanitizer + UndefinedBehaviorSanitizer + leaks
#   scripts/test.sh --preset windows   32-bit Windows programs (MinGW-w64) run under Wine
set -euo pipefail

cd "$(dirname "${BASH_SOURCE[0]}")/.."
preset=default
while [[ $# -gt 0 ]]; do
    case "$1" in
        --preset) preset="$2"; shift 2 ;;
        *) echo "usage: $0 [--preset default|sanitize|windows]" >&2; exit 2 ;;
    esac
done

if [[ "$preset" == windows ]]; then
    scripts/install-deps.sh --windows
else
    scripts/install-deps.sh
fi
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset"
ctest --preset "$preset" -j "$(nproc)"
