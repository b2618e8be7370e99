#!/usr/bin/env bash
# Runs clang-tidy (.clang-tidy at the top) over every source of ours in the default build's
# compile database; exits non-zero on any finding.
#   scripts/tidy.sh [FILE-REGEX]    only the sources whose path matches
set -euo pipefail

cd "$(dirname "${BASH_SOURCE[0]}")/.."
scripts/install-deps.sh
[[ -f build/default/compile_commands.json ]] || cmake --preset default >/dev/null
# uic, moc and the QML compiler write sources and headers that ours include.
cmake --build --preset default >/dev/null
ours="^$PWD/(app|appquick|autotests|bench|fuzz|logic|rtl|Test|testlib|view)/"
# Debian 12's clang-tidy 19: the default 14 cannot parse std::source_location.
run-clang-tidy-19 -clang-tidy-binary /usr/bin/clang-tidy-19 -p build/default -j "$(nproc)" \
    -quiet "${1:-$ours}"
