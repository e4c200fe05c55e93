#!/usr/bin/env bash
# The document windows' heavy steps on the generated large firm:
#  - gathering the per-goods values of a goods list (one pass over a
#    40 000-lot stock file), as a ratio to one read of that file (cat);
#  - "Все" and the biggest group listed in an outgoing invoice and a bill
#    (the values gathered, the lines composed, sorted and put in at once);
#  - a goods replacement (F9) across every stock file, the journal and the
#    catalogue, as a ratio to a durable copy of those files (dd conv=fsync).
# Median of REPEAT runs each. Limits: 10x the read, 3x the durable copy.
#
#   bench/run-document-bench.sh [generator options...]
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/benchlib.sh
build=${BUILD_DIR:-build}
repeat=${REPEAT:-7}
cmake --build "$build" --target vorna_generate vorna_bench documents_listbench >/dev/null
generate=$build/bin/vorna_generate
bench=$build/bin/vorna_bench

work=$(mktemp -d "${TMPDIR:-/tmp}/vorna-docbench-XXXXXX")
trap 'rm -rf "$work"' EXIT
firm=$work/firm
pristine=$work/pristine
copies=$work/copies
mkdir -p "$copies"
"$generate" --out "$pristine" "$@" >/dev/null
# A step that changes the firm (F9 takes goods 1 away) runs on a fresh copy
# every time, so that each run replaces a goods that is there.
fresh() { rm -rf "$firm" && cp -a "$pristine" "$firm"; }
fresh

since() { awk -v a="$1" -v b="$(now)" 'BEGIN { printf "%.6f\n", b - a }'; }

read_files() { local IFS=: start; start=$(now); for f in $1; do cat "$firm/$f" >/dev/null; done; since "$start"; }
copy_files() {
    local IFS=: start i=0
    rm -f "$copies"/*
    start=$(now)
    for f in $1; do dd if="$firm/$f" of="$copies/$i" bs=1M conv=fsync status=none; i=$((i + 1)); done
    since "$start"
}

run() { # step, the reference (read or copy)
    local first files step_times=() ref_times=()
    fresh
    first=$("$bench" "$1" "$firm")
    files=$(field files "$first")
    for ((r = 0; r < repeat; r++)); do
        fresh
        ref_times+=("$($2 "$files")")
        step_times+=("$(field seconds "$("$bench" "$1" "$firm")")")
    done
    echo "$1 $(printf '%s\n' "${ref_times[@]}" | median) $(printf '%s\n' "${step_times[@]}" | median) $(field bytes "$first")"
}

"$build/bin/documents_listbench" "$firm" 2>/dev/null | sed 's/^/  /'
{
    run goodsvalues read_files
    run replacegoods copy_files
} | awk '
BEGIN { printf "%-13s %9s %10s %9s %7s  %s\n", "step", "MiB", "reference", "step s", "ratio", "verdict"; ok = 1 }
{
    limit = ($1 == "goodsvalues") ? 10 : 3; ratio = $3 / $2
    if (ratio > limit) ok = 0
    printf "%-13s %9.1f %10.4f %9.4f %6.2fx  %s\n", $1, $4 / 1048576, $2, $3, ratio,
           (ratio <= limit ? "ok" : "OVER") " (" limit "x " ($1 == "goodsvalues" ? "cat" : "dd conv=fsync") ")"
}
END { exit !ok }'
