#!/usr/bin/env bash
# Tables on the generated large firm: the goods report made with its rows
# written as a workbook and as CSV, against the report alone (limit 1.5x),
# each over the last year and over every date; the sales report of the
# working year (prodav.doc) with its rows written the same ways, against
# prodav.doc alone (limit 1.5x); and a supplier's price list of
# 5 000 rows taken into a new incoming invoice draft (limit 1 s). Medians of
# REPEAT runs, the ways in turns.
#
#   bench/run-tables-bench.sh
#
# Environment: BUILD_DIR (default build), REPEAT (default 7), FIRM (a
# generated firm to reuse), TMPDIR.
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/benchlib.sh
build=${BUILD_DIR:-build}
repeat=${REPEAT:-7}
cmake --build "$build" --target vorna_generate vorna_tables_bench vorna_journals_bench documents_importbench >/dev/null
work=$(mktemp -d "${TMPDIR:-/tmp}/vorna-tables-bench-XXXXXX")
trap 'rm -rf "$work"' EXIT
firm=${FIRM:-}
if [[ -z "$firm" ]]; then
    firm=$work/firm
    "$build/bin/vorna_generate" --out "$firm" >/dev/null
fi

ok=1
printf '%-28s %-6s %10s %10s %7s  %s\n' "step" "period" "report s" "step s" "ratio" "verdict"
# Times a report alone and with its rows written as a workbook and as CSV,
# the ways in turns, and prints each table's ratio to the report alone:
#   compare PERIOD FIELD PROGRAM WAY ARGUMENTS... (the ways WAY, WAY-xlsx and
#   WAY-csv, each run as PROGRAM WAY ARGUMENTS..., its time the FIELD it prints)
compare() {
    local period=$1 field=$2 program=$3 way=$4
    shift 4
    "$program" "$way" "$@" >/dev/null # warms the cache
    local -A times=()
    local r w t base verdict
    for ((r = 0; r < repeat; r++)); do
        for w in "$way" "$way-xlsx" "$way-csv"; do
            times[$w]+="$(field "$field" "$("$program" "$w" "$@")") "
        done
    done
    base=$(tr ' ' '\n' <<<"${times[$way]}" | grep . | median)
    for w in "$way-xlsx" "$way-csv"; do
        t=$(tr ' ' '\n' <<<"${times[$w]}" | grep . | median)
        verdict=$(awk -v a="$t" -v b="$base" 'BEGIN { print (a / b <= 1.5) ? "ok" : "OVER" }')
        [[ $verdict == ok ]] || ok=0
        printf '%-28s %-6s %10.4f %10.4f %6.2fx  %s (1.5x the report)\n' "$w" "$period" "$base" "$t" \
            "$(awk -v a="$t" -v b="$base" 'BEGIN { print a / b }')" "$verdict"
    done
}
for period in year all; do
    compare "$period" wall "$build/bin/vorna_tables_bench" goods-report "$firm" "$period"
done
compare year seconds "$build/bin/vorna_journals_bench" sales-year "$firm"
imports=()
for ((r = 0; r < repeat; r++)); do
    imports+=("$(field seconds "$("$build/bin/documents_importbench" "$firm" 5000 2>/dev/null)")")
done
t=$(printf '%s\n' "${imports[@]}" | median)
verdict=$(awk -v a="$t" 'BEGIN { print (a <= 1) ? "ok" : "OVER" }')
[[ $verdict == ok ]] || ok=0
printf '%-28s %-6s %10s %10.4f %7s  %s (1 s)\n' "price list of 5000 rows" "" "" "$t" "" "$verdict"
((ok)) || exit 1
