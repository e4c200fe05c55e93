#!/usr/bin/env bash
# The include direction: every folder includes only the folders its layer may
# include (the layer table of the README). A folder's tests/ may include what
# the folder may, its own test files and the test helpers of platform/ and
# desk/. Prints every include that breaks the rule, with its file and line,
# and fails when there is one. Includes in <> (Qt, the standard library) and
# those without a folder (beside the including file) are not checked.
#
#   bash scripts/check-includes.sh [ROOT]   (ROOT: the source tree, by default this one)
set -euo pipefail
root=$(cd "${1:-$(dirname "$0")/..}" && pwd)
cd "$root"

find . -path './build*' -prune -o -path './.*' -prune -o -type f \( -name '*.h' -o -name '*.cpp' \) -print \
    | sed 's|^\./||' | sort \
    | { xargs -d '\n' grep -n -H -E '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' || true; } \
    | awk '
# The folders a layer may include, as path prefixes of the included file.
function allowed(layer,    base) {
    base = "printing/ desk/ sheets/ store/ platform/"
    if (layer == "platform") return "platform/"
    if (layer == "store") return "store/ platform/clock.h"
    if (layer == "sheets") return "sheets/ store/ platform/"
    if (layer == "desk") return "desk/ store/ platform/"
    if (layer == "printing") return base
    if (layer == "catalogue") return "catalogue/ " base
    if (layer == "documents") return "documents/ catalogue/ " base
    if (layer == "reports") return "reports/ documents/ catalogue/ " base
    if (layer == "journals") return "journals/ reports/ documents/ catalogue/ " base
    if (layer == "shell") return "shell/ journals/ reports/ documents/ catalogue/ " base
    if (layer == "tools/common") return "tools/common/ sheets/ store/ platform/"
    if (layer ~ /^tools\/[^\/]+$/) return layer "/ tools/common/ sheets/ store/ platform/"
    if (layer == "bench") return "bench/ sheets/ store/ platform/"
    if (layer == "packaging") return "packaging/ shell/ tools/common/ platform/"
    return ""
}
# The layer of a source file: its first folder, tools/<name> for a tool.
function layerOf(file,    parts, n) {
    n = split(file, parts, "/")
    if (n < 2) return ""
    if (parts[1] == "tools" && n >= 3) return "tools/" parts[2]
    return parts[1]
}
{
    # file:line:text
    first = index($0, ":"); file = substr($0, 1, first - 1); rest = substr($0, first + 1)
    second = index(rest, ":"); line = substr(rest, 1, second - 1); text = substr(rest, second + 1)
    layer = layerOf(file)
    if (layer == "") next
    rules = allowed(layer)
    if (rules == "") {
        if (!(file in told)) { print file ": the folder " layer " has no row in the layer table"; told[file] = 1; failures++ }
        next
    }
    if (text !~ /^[[:space:]]*#[[:space:]]*include[[:space:]]*"/) next
    included = text
    sub(/^[^"]*"/, "", included); sub(/".*$/, "", included)
    if (included !~ /\//) next
    if (file ~ /\/tests\//) {
        own = file; sub(/\/tests\/.*$/, "/tests/", own)
        rules = rules " platform/ desk/testing.h " own
    }
    n = split(rules, prefixes, " "); ok = 0
    for (i = 1; i <= n; i++)
        if (substr(included, 1, length(prefixes[i])) == prefixes[i]) { ok = 1; break }
    if (!ok) { print file ":" line ": " layer " may not include \"" included "\""; failures++ }
}
END {
    if (failures > 0) { print "check-includes: " failures " include(s) against the layer table"; exit 1 }
    print "check-includes: every include follows the layer table"
}'
