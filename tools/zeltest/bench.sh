#!/usr/bin/env bash
# Times the two database maintenance tools on the generated large firm:
# the database test (zeltest --batch) and the renumbering of the optimizer
# (zeltune --batch --renumber, on a fresh copy of the firm each time), each
# against a durable copy of the data files it reads and writes (dd bs=1M
# conv=fsync, file by file, made in the same run). Prints the median of
# REPEAT runs, the ratio to the copy and the peak memory.
#
#   tools/zeltest/bench.sh [generator options...]     e.g. --journal 100000
#
# Environment: BUILD_DIR (default build), REPEAT (default 5), TMPDIR.
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${BUILD_DIR:-build}
repeat=${REPEAT:-5}

cmake --build "$build" --target vorna_generate zeltest zeltune >/dev/null

work=$(mktemp -d "${TMPDIR:-/tmp}/vorna-tools-bench-XXXXXX")
trap 'rm -rf "$work"' EXIT
firm=$work/firm
copies=$work/copies
mkdir -p "$copies"

echo "Generating the firm in $firm ..."
"$build/bin/vorna_generate" --out "$firm" "$@"
# The small settings files that the main program's start-up writes with
# their defaults (the generator leaves them out); the test reads them all.
cp1251() { printf '%s\r\n' "$@" | iconv -f UTF-8 -t WINDOWS-1251; }
cp1251 "Торговый дом Весна, 3420, 4800" >"$firm/vorna/cennik.vrd"
cp1251 "ИНН фирмы" "Банк фирмы" "Номер счета" "БИК" "Кор счет" "Адрес фирмы" >"$firm/vorna/firma.vrd"
cp1251 "10,0,0,65,1,Courier New Cyr" "10,0,0,65,1,Courier New Cyr" "10,0,0,65,1,Courier New Cyr" \
    "10,0,0,65,1,Courier New Cyr" "10,0,0,65,1,Courier New Cyr" "10,0,0,65,1,Courier New Cyr" >"$firm/vorna/setprn.vrd"
cp1251 "0,00-00-0000,0,00-00-0000,0" >"$firm/vorna/gashprih.vrd"
cp1251 "0,00-00-0000,0,00-00-0000,0" >"$firm/vorna/gashrash.vrd"
: >"$firm/vorna/rashod.vrd"
bytes=$(find "$firm" -type f -printf '%s\n' | awk '{ s += $1 } END { print s }')
echo "  data: $(awk -v b="$bytes" 'BEGIN { printf "%.1f MiB", b / 1048576 }') in $(find "$firm" -type f | wc -l) files"

now() { date +%s.%N; }
since() { awk -v a="$1" -v b="$(now)" 'BEGIN { printf "%.6f\n", b - a }'; }
median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# Both tools read (and zeltune rewrites) every data file of the firm.
durable_copy() {
    local start i=0 f
    rm -f "$copies"/*
    start=$(now)
    while IFS= read -r f; do
        dd if="$f" of="$copies/$i" bs=1M conv=fsync status=none
        i=$((i + 1))
    done < <(find "$firm" -type f)
    since "$start"
}

# Seconds and peak KiB of one run; fails the script when the tool fails.
timed() {
    local start seconds
    start=$(now)
    /usr/bin/time -f %M -o "$work/peak" "$@" >"$work/out" 2>"$work/err" || {
        echo "failed: $*" >&2
        cat "$work/err" >&2
        exit 1
    }
    seconds=$(since "$start")
    echo "$seconds $(cat "$work/peak")"
}

run_zeltest() { timed "$build/bin/zeltest" --batch --dir "$firm"; }
run_zeltune() {
    rm -rf "$work/run"
    cp -a "$firm" "$work/run"
    sync
    timed "$build/bin/zeltune" --batch --dir "$work/run" --renumber
}

results=()
for tool in zeltest zeltune; do
    "run_$tool" >/dev/null # warms the cache the copy also finds warm
    tool_times=() copy_times=() peaks=()
    for ((r = 0; r < repeat; r++)); do
        copy_times+=("$(durable_copy)")
        read -r seconds peak < <("run_$tool")
        tool_times+=("$seconds")
        peaks+=("$peak")
    done
    results+=("$tool $(printf '%s\n' "${copy_times[@]}" | median) $(printf '%s\n' "${tool_times[@]}" | median) \
$(printf '%s\n' "${peaks[@]}" | sort -g | tail -1)")
done

echo
echo "Median of $repeat runs against a durable copy of the same $(awk -v b="$bytes" 'BEGIN { printf "%.1f", b / 1048576 }') MiB:"
printf '%s\n' "${results[@]}" | awk '
BEGIN { printf "%-8s %8s %8s %7s %9s  %s\n", "tool", "copy s", "tool s", "ratio", "peak MiB", "verdict (10x copy)"; ok = 1 }
{
    ratio = $3 / $2
    if (ratio > 10) ok = 0
    printf "%-8s %8.4f %8.4f %6.2fx %9.1f  %s\n", $1, $2, $3, ratio, $4 / 1024, ratio <= 10 ? "time ok" : "TIME OVER"
}
END { print ok ? "Both tools within the limit." : "A tool is over its limit."; exit !ok }'
