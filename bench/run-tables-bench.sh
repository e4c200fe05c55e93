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
for period in year all; do
    "$build/bin/vorna_tables_bench" goods-report "$firm" "$period" >/dev/null # warms the cache
    declare -A times=()
    for ((r = 0; r < repeat; r++)); do
        for way in goods-report goods-report-xlsx goods-report-csv; do
            times[$way]+="$(field wall "$("$build/bin/vorna_tables_bench" "$way" "$firm" "$period")") "
        done
    done
    base=$(tr ' ' '\n' <<<"${times[goods-report]}" | grep . | median)
    for way in goods-report-xlsx goods-report-csv; do
        t=$(tr ' ' '\n' <<<"${times[$way]}" | grep . | median)
        verdict=$(awk -v a="$t" -v b="$base" 'BEGIN { print (a / b <= 1.5) ? "ok" : "OVER" }')
        [[ $verdict == ok ]] || ok=0
        printf '%-28s %-6s %10.4f %10.4f %6.2fx  %s (1.5x the report)\n' "$way" "$period" "$base" "$t" \
            "$(awk -v a="$t" -v b="$base" 'BEGIN { print a / b }')" "$verdict"
    done
    unset times
done
"$build/bin/vorna_journals_bench" sales-year "$firm" >/dev/null # warms the cache
declare -A times=()
for ((r = 0; r < repeat; r++)); do
    for way in sales-year sales-year-xlsx sales-year-csv; do
        times[$way]+="$(field seconds "$("$build/bin/vorna_journals_bench" "$way" "$firm")") "
    done
done
base=$(tr ' ' '\n' <<<"${times[sales-year]}" | grep . | median)
for way in sales-year-xlsx sales-year-csv; do
    t=$(tr ' ' '\n' <<<"${times[$way]}" | grep . | median)
    verdict=$(awk -v a="$t" -v b="$base" 'BEGIN { print (a / b <= 1.5) ? "ok" : "OVER" }')
    [[ $verdict == ok ]] || ok=0
    printf '%-28s %-6s %10.4f %10.4f %6.2fx  %s (1.5x the report)\n' "$way" "year" "$base" "$t" \
        "$(awk -v a="$t" -v b="$base" 'BEGIN { print a / b }')" "$verdict"
done
unset times
imports=()
for ((r = 0; r < repeat; r++)); do
    imports+=("$(field seconds "$("$build/bin/documents_importbench" "$firm" 5000 2>/dev/null)")")
done
t=$(printf '%s\n' "${imports[@]}" | median)
verdict=$(awk -v a="$t" 'BEGIN { print (a <= 1) ? "ok" : "OVER" }')
[[ $verdict == ok ]] || ok=0
printf '%-28s %-6s %10s %10.4f %7s  %s (1 s)\n' "price list of 5000 rows" "" "" "$t" "" "$verdict"
((ok)) || exit 1
