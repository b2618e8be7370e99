#!/usr/bin/env bash
# Runs clang-tidy (.clang-tidy at the top) over every source of ours: those of the default
# build, in its compile database, then the Windows ones in the 32-bit Windows build's (the
# sources only it compiles, and those with code for Windows alone, under _WIN32); exits
# non-zero on any finding.
#   scripts/tidy.sh [FILE-REGEX]    only the sources whose path matches
set -euo pipefail

cd "$(dirname "${BASH_SOURCE[0]}")/.."
scripts/install-deps.sh --windows
[[ -f build/default/compile_commands.json ]] || cmake --preset default >/dev/null
# uic, moc and the QML compiler write sources and headers that ours include.
cmake --build --preset default >/dev/null
# The Windows sources include nothing generated: the configuration's database is enough.
cmake --preset windows >/dev/null
ours="^$PWD/(app|appquick|appwin32|autotests|bench|fuzz|logic|rtl|Test|testlib|view)/"
filter="${1:-$ours}"

# The Windows build's database, cut to the Windows sources. Clang stops at a flag it does not
# know, and the toolchain gives GCC one (cmake/MinGW-w64-i686.cmake), so the copy leaves it out.
windows_db=build/windows/tidy
mkdir -p "$windows_db"
/usr/bin/python3 - "$filter" "$windows_db/compile_commands.json" <<'EOF'
import json, re, sys
filter, out = re.compile(sys.argv[1]), sys.argv[2]
linux = {e["file"] for e in json.load(open("build/default/compile_commands.json"))}
chosen = []
for entry in json.load(open("build/windows/compile_commands.json")):
    path = entry["file"]
    if not filter.search(path) or not path.endswith(".cpp"):
        continue
    if path in linux and "_WIN32" not in open(path, encoding="utf-8").read():
        continue
    entry["command"] = entry["command"].replace(" -fno-reorder-blocks-and-partition", "")
    chosen.append(entry)
json.dump(chosen, open(out, "w"), indent=1)
EOF

# Debian 12's clang-tidy 19: the default 14 cannot parse std::source_location.
tidy() {
    run-clang-tidy-19 -clang-tidy-binary /usr/bin/clang-tidy-19 -j "$(nproc)" -quiet "$@"
}
status=0
tidy -p build/default "$filter" || status=1
tidy -p "$windows_db" || status=1
exit "$status"
