#!/usr/bin/env bash
# Installs what is missing, builds, and starts the calculator.
set -euo pipefail

cd "$(dirname "${BASH_SOURCE[0]}")/.."
scripts/install-deps.sh
cmake --preset default >/dev/null
cmake --build --preset default --target Calvaro

if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
    cat >&2 <<'MSG'
Calvaro is built (build/default/app/Calvaro), but there is no display to show its window on:
neither DISPLAY nor WAYLAND_DISPLAY is set. To get one:
  - run this command from a terminal of a desktop session, or
  - log in with X forwarding (ssh -X host) and run it there, or
  - start it on a virtual screen, where it runs unseen (the end-to-end tests use one):
        xvfb-run -s '-screen 0 1024x768x24' build/default/app/Calvaro
MSG
    exit 1
fi
exec build/default/app/Calvaro
