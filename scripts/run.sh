#!/usr/bin/env bash
# Installs what is missing, builds, and starts the calculator.
set -euo pipefail

cd "$(dirname "${BASH_SOURCE[0]}")/.."
scripts/install-deps.sh
cmake --preset default >/dev/null
cmake --build --preset default --target Calvaro

if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
    cat >&2 <<'MSG'
Calvaro is built (build/default/app/Calvaro) but there is no display to show its window:
neither DISPLAY nor WAYLAND_DISPLAY is set. Run this from a desktop session, or start a
virtual display and look at it through VNC, for example:
    xvfb-run -s '-screen 0 1024x768x24' build/default/app/Calvaro
MSG
    exit 1
fi
exec build/default/app/Calvaro
