#!/usr/bin/env bash
# Generates the large firm into a temporary directory and times the store's
# heavy steps against a durable copy of the same bytes made in the same run
# (dd bs=1M conv=fsync, file by file). Each step runs in a process of its
# own (bin/vorna_bench STEP). Prints, per step, the median time of REPEAT
# runs as a ratio to the copy, and the step's peak resident memory against
# the largest file the benchmark reads (and against the step's own largest
# file). Limits: 10 times the copy, 4 times the largest file.
#
#   bench/run-bench.sh [generator options...]     e.g. --journal 100000
#   bench/run-bench.sh --posting [generator options...]
#
# --posting times the postings of twenty-line documents instead
# (bin/vorna_posting_bench: an outgoing invoice, an incoming invoice and a
# transfer), against a durable copy of the files each rewrites; limit 3 times.
#
# Environment: BUILD_DIR (default build), REPEAT (default 5), TMPDIR.
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/benchlib.sh
build=${BUILD_DIR:-build}
repeat=${REPEAT:-5}

program=vorna_bench steps="catalogue rewrite consume" limit=10
if [[ ${1:-} == --posting ]]; then
    shift
    program=vorna_posting_bench steps="outgoing incoming transfer" limit=3
fi
if [[ ! -x "$build/bin/$program" || ! -x "$build/bin/vorna_bench" || ! -x "$build/bin/vorna_generate" ]]; then
    cmake --build "$build" --target vorna_generate vorna_bench "$program" >/dev/null
fi
generate=$build/bin/vorna_generate
bench=$build/bin/$program

work=$(mktemp -d "${TMPDIR:-/tmp}/vorna-bench-XXXXXX")
trap 'rm -rf "$work"' EXIT
firm=$work/firm
copies=$work/copies
mkdir -p "$copies"

echo "Generating the firm in $firm ..."
"$generate" --out "$firm" "$@"
du -sh "$firm/vorna" | sed 's/^/  data: /'


# Seconds to copy the files (relative to the firm, ":"-separated) durably.
durable_copy() {
    local IFS=: start end i=0
    rm -f "$copies"/*
    start=$(now)
    for f in $1; do
        dd if="$firm/$f" of="$copies/$i" bs=1M conv=fsync status=none
        i=$((i + 1))
    done
    end=$(now)
    awk -v a="$start" -v b="$end" 'BEGIN { printf "%.6f\n", b - a }'
}


baseline=$(field peak_kib "$("$build/bin/vorna_bench" baseline "$firm")")
results=()
for step in $steps; do
    first=$("$bench" "$step" "$firm") # warms the cache the copy also finds warm
    files=$(field files "$first")
    step_times=() copy_times=() peaks=()
    for ((r = 0; r < repeat; r++)); do
        copy_times+=("$(durable_copy "$files")")
        line=$("$bench" "$step" "$firm")
        step_times+=("$(field seconds "$line")")
        peaks+=("$(field peak_kib "$line")")
    done
    results+=("$step $(printf '%s\n' "${copy_times[@]}" | median) $(printf '%s\n' "${step_times[@]}" | median) \
$(printf '%s\n' "${peaks[@]}" | sort -g | tail -1) $(field bytes "$first") $(field largest "$first")")
done
rm -f "$copies"/*

largest_read=$(printf '%s\n' "${results[@]}" | awk '$6 > m { m = $6 } END { print m }')
echo
echo "Store steps on this firm, median of $repeat runs. Memory is the process's peak resident size"
echo "(a process doing nothing: $((baseline / 1024)) MiB), against the largest file the benchmark reads"
echo "($(awk -v b="$largest_read" 'BEGIN { printf "%.1f", b / 1048576 }') MiB) and against the largest file of the step."
printf '%s\n' "${results[@]}" | awk -v base="$baseline" -v largest="$largest_read" -v limit="$limit" '
BEGIN {
    printf "%-10s %8s %8s %8s %7s %9s %9s %9s %9s  %s\n", "step", "read MiB", "copy s", "step s", "ratio",
           "peak MiB", "net MiB", "/largest", "/own file", "verdict (" limit "x copy, 4x largest file)"
    ok = 1
}
{
    ratio = $3 / $2; mem = ($4 * 1024) / largest; own = ($4 * 1024) / $6
    verdict = (ratio <= limit ? "time ok" : "TIME OVER") ", " (mem < 4 ? "memory ok" : "MEMORY OVER")
    if (ratio > limit || mem >= 4) ok = 0
    printf "%-10s %8.1f %8.4f %8.4f %6.2fx %9.1f %9.1f %8.2fx %8.2fx  %s\n", $1, $5 / 1048576, $2, $3, ratio,
           $4 / 1024, ($4 - base) / 1024, mem, own, verdict
}
END { print ok ? "All steps within the limits." : "Some step is over its limit."; exit !ok }'
