#!/usr/bin/env bash
# Installs what is missing, builds, and starts the calculator: the widget window, or with
# --quick the Qt Quick one.
set -euo pipefail

cd "$(dirname "${BASH_SOURCE[0]}")/.."
target=Calvaro
program=build/default/app/Calvaro
case "${1:-}" in
    "") ;;
    --quick) target=CalvaroQuick program=build/default/appquick/CalvaroQuick ;;
    *) echo "usage: scripts/run.sh [--quick]" >&2; exit 2 ;;
esac
scripts/install-deps.sh
cmake --preset default >/dev/null
cmake --build --preset default --target "$target"

if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
    cat >&2 <<MSG
$target is built ($program), but there is no display to show its window on:
neither DISPLAY nor WAYLAND_DISPLAY is set. To get one:
  - run this command from a terminal of a desktop session, or
  - log in with X forwarding (ssh -X host) and run it there, or
  - start it on a virtual screen, where it runs unseen (the end-to-end tests use one):
        xvfb-run -s '-screen 0 1024x768x24' $program
MSG
    exit 1
fi
exec "$program"
