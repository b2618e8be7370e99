#!/usr/bin/env bash
# Installs what is missing, builds, and starts the calculator: the widget window, with
# --quick the Qt Quick one, with --windows the native Windows program Calvaro.exe under Wine.
set -euo pipefail

cd "$(dirname "${BASH_SOURCE[0]}")/.."
preset=default
target=Calvaro
program=build/default/app/Calvaro
case "${1:-}" in
    "") ;;
    --quick) target=CalvaroQuick program=build/default/appquick/CalvaroQuick ;;
    --windows) preset=windows target=CalvaroWin32 program=build/windows/appwin32/Calvaro.exe ;;
    *) echo "usage: scripts/run.sh [--quick|--windows]" >&2; exit 2 ;;
esac
if [[ "$preset" == windows ]]; then
    scripts/install-deps.sh --windows
else
    scripts/install-deps.sh
fi
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" --target "$target"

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
if [[ "$preset" == windows ]]; then
    # The prefix of the build's end-to-end tests, whose Wine shows windows on the display
    # (the build's own prefix has no display driver).
    export WINEPREFIX="$PWD/build/windows/wine-x11" WINEARCH=win32 WINEDEBUG=-all
    export WINEDLLOVERRIDES=mscoree,mshtml=
    cmake -DWINE="$(command -v wine)" -DWINESERVER="$(command -v wineserver)" \
          -DPREFIX="$WINEPREFIX" -DARCH="$WINEARCH" -P cmake/WinePrefix.cmake
    exec wine "$program"
fi
exec "$program"
