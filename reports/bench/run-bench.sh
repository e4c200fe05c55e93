#!/usr/bin/env bash
# Times every report of the main program on the generated large firm, over
# the last year and over every date, against one read of the files the
# report reads with cat (a process of its own, as the other benchmarks
# take it), and against the same read made inside the report's process just
# before (cache-hot, a much harder reference); then on a firm with twice the
# lots and journal lines, to show that no report grows faster than its data.
# Prints the median of REPEAT runs and each report's peak memory above what
# the process held before the report (the catalogue loaded), against the
# largest file it reads. Limits: 10 times the cat, 2.2 times the time on
# double the data, 4 times the largest file.
#
#   reports/bench/run-bench.sh
#
# Environment: BUILD_DIR (default build), REPEAT (default 5), TMPDIR.
set -euo pipefail
cd "$(dirname "$0")/../.."
source bench/benchlib.sh
build=${BUILD_DIR:-build}
repeat=${REPEAT:-5}
cmake --build "$build" --target vorna_generate vorna_reports_bench >/dev/null
generate=$build/bin/vorna_generate
bench=$build/bin/vorna_reports_bench

work=$(mktemp -d "${TMPDIR:-/tmp}/vorna-reports-bench-XXXXXX")
trap 'rm -rf "$work"' EXIT
echo "Generating the large firm and one with twice the lots and journal lines ..."
"$generate" --out "$work/firm" >/dev/null
"$generate" --out "$work/double" --lots 80000 --journal 1000000 >/dev/null
du -sh "$work/firm/vorna" "$work/double/vorna" | sed 's/^/  data: /'

cat_once() {
    local IFS=: start end paths=()
    for f in $1; do [[ -e $f ]] && paths+=("$f"); done
    start=$(now)
    cat "${paths[@]}" >/dev/null
    end=$(now)
    awk -v a="$start" -v b="$end" 'BEGIN { printf "%.6f\n", b - a }'
}

# report firm period -> "median_cat median_read median_report peak_above_base_kib largest"
measure() {
    local cats=() reads=() times=() peaks=() line largest files
    line=$("$bench" "$1" "$2" "$3") # warms the cache
    files=$(field files "$line")
    for ((r = 0; r < repeat; r++)); do
        cats+=("$(cat_once "$files")")
        line=$("$bench" "$1" "$2" "$3")
        reads+=("$(field read "$line")")
        times+=("$(field wall "$line")")
        peaks+=("$(( $(field peak_kib "$line") - $(field base_kib "$line") ))")
        largest=$(field largest "$line")
    done
    echo "$(printf '%s\n' "${cats[@]}" | median) $(printf '%s\n' "${reads[@]}" | median)" \
         "$(printf '%s\n' "${times[@]}" | median)" \
         "$(printf '%s\n' "${peaks[@]}" | sort -g | tail -1) $largest"
}

reports="goods-report debtors creditors client-movement goods-movement goods-list inventory-sheet
         activity supply price-list days-cash database-check inventory-lines"
echo
echo "Median of $repeat runs."
printf '%-16s %-5s %7s %7s %8s %6s %7s %6s %7s %7s  %s\n' report period "cat s" "read s" "report s" /cat /read double "net MiB" /largest verdict
ok=1
for r in $reports; do
    for period in year all; do
        read -r c rd t peak largest <<<"$(measure "$r" "$work/firm" "$period")"
        read -r _ _ t2 _ _ <<<"$(measure "$r" "$work/double" "$period")"
        line=$(awk -v r="$r" -v p="$period" -v c="$c" -v rd="$rd" -v t="$t" -v t2="$t2" -v peak="$peak" -v l="$largest" '
            BEGIN {
                ratio = t / c; hot = t / rd; growth = t2 / t; net = peak / 1024; mem = peak * 1024 / l
                v = (ratio <= 10 ? "time ok" : "TIME OVER") ", " (growth <= 2.2 ? "growth ok" : "GROWTH OVER") ", " (mem <= 4 ? "memory ok" : "MEMORY OVER")
                printf "%-16s %-5s %7.4f %7.4f %8.4f %5.1fx %6.1fx %5.2fx %7.1f %6.2fx  %s", r, p, c, rd, t, ratio, hot, growth, net, mem, v
            }')
        echo "$line"
        [[ $line == *OVER* ]] && ok=0
    done
done
[[ $ok == 1 ]] && echo "Every report within the limits." || { echo "Some report is over a limit."; exit 1; }
