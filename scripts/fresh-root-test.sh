#!/usr/bin/env bash
# Runs the README's test command (or the command given) as a new machine would: in a copy of
# this checkout, in a minimal Debian 12 root that holds only what debootstrap --variant=minbase
# and scripts/install-deps.sh put there. As root, in a clean environment, with CI=true.
#   sudo scripts/fresh-root-test.sh                       scripts/test.sh in the root
#   sudo scripts/fresh-root-test.sh scripts/memcheck.sh   another command
# The root's tarball and apt's downloads are cached in /var/cache/calvaro-ci
# (CALVARO_ROOT_CACHE sets another folder); the root itself is made anew under build/ and
# deleted, its mounts undone and whatever still runs in it killed, however the run ends.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

if [[ $(id -u) -ne 0 ]]; then
    echo "$0 needs root (debootstrap, chroot, mount): sudo $0 $*" >&2
    exit 1
fi
[[ $# -gt 0 ]] || set -- scripts/test.sh
scripts/install-deps.sh
exec /usr/bin/python3 autotests/package/fresh_root.py --source "$PWD" -- "$@"
