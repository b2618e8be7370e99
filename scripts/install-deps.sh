#!/usr/bin/env bash
# Installs the Debian packages of scripts/packages.txt that are missing; with --windows also
# those of scripts/packages-windows.txt, which need Debian's i386 architecture.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
lists=("$here/packages.txt")
case "${1:-}" in
    "") ;;
    --windows) lists+=("$here/packages-windows.txt") ;;
    *) echo "usage: $0 [--windows]" >&2; exit 2 ;;
esac
mapfile -t wanted < <(grep -hEv '^\s*(#|$)' "${lists[@]}")

missing=()
for pkg in "${wanted[@]}"; do
    # A name with :arch is asked for as such; dpkg-query knows it only once the arch is added.
    status="$(dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null || true)"
    [[ "$status" == "install ok installed" ]] || missing+=("$pkg")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

steps=()
for arch in $(printf '%s\n' "${missing[@]}" | sed -n 's/^[^:]*:\([a-z0-9]*\)$/\1/p' | sort -u); do
    [[ "$arch" == "$(dpkg --print-architecture)" ]] && continue
    dpkg --print-foreign-architectures | grep -qx "$arch" || steps+=("dpkg --add-architecture $arch")
done
steps+=("apt-get update" "apt-get install -y --no-install-recommends ${missing[*]}")

sudo_cmd=()
if [[ $(id -u) -ne 0 ]]; then
    if ! command -v sudo >/dev/null; then
        echo "Missing packages, and neither root nor sudo to install them. Run as root:" >&2
        for step in "${steps[@]}"; do echo "    $step" >&2; done
        exit 1
    fi
    sudo_cmd=(sudo)
    echo "Installing through sudo: ${missing[*]}"
else
    echo "Installing: ${missing[*]}"
fi
for step in "${steps[@]}"; do
    read -ra words <<<"$step"
    [[ "${words[0]}" == apt-get ]] && words+=(-qq)
    "${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive "${words[@]}"
done
