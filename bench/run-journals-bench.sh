#!/usr/bin/env bash
# Generates the large firm into a temporary directory (or takes FIRM) and
# times the journals' steps (bin/vorna_journals_bench STEP) against one
# read of the files each step reads (cat, page cache warm), in the same run.
# Prints, per step, the median of REPEAT runs as a ratio to the read, and
# the step's peak resident memory against the largest file it reads.
# Limits: 10 times the read, 4 times the largest file.
#
#   bench/run-journals-bench.sh [generator options...]
#
# Environment: BUILD_DIR (default build), REPEAT (default 5), FIRM (an
# existing generated firm to use instead), TMPDIR.
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/benchlib.sh
build=${BUILD_DIR:-build}
repeat=${REPEAT:-5}

if [[ ! -x "$build/bin/vorna_journals_bench" || ! -x "$build/bin/vorna_generate" ]]; then
    cmake --build "$build" --target vorna_generate vorna_journals_bench >/dev/null
fi
bench=$build/bin/vorna_journals_bench

work=$(mktemp -d "${TMPDIR:-/tmp}/vorna-journals-bench-XXXXXX")
trap 'rm -rf "$work"' EXIT
if [[ -n "${FIRM:-}" ]]; then
    cp -a "$FIRM" "$work/firm"
else
    echo "Generating the firm in $work/firm ..."
    # A fixed last day: the month and the year the steps list are those of the firm, not of today.
    "$build/bin/vorna_generate" --out "$work/firm" --end 12-10-2026 "$@"
fi
export VORNA_TODAY=2026-12-10T10:00:00
firm=$work/firm

# Seconds to read the files (relative to the firm, ":"-separated) once.
read_once() {
    local IFS=: start end
    local files=()
    # A file the firm lacks (the firm details of a generated firm) is read as nothing, as the step reads it.
    for f in $1; do [ -e "$firm/$f" ] && files+=("$firm/$f"); done
    start=$(now)
    cat "${files[@]}" >/dev/null
    end=$(now)
    awk -v a="$start" -v b="$end" 'BEGIN { printf "%.6f\n", b - a }'
}

baseline=$(field peak_kib "$("$bench" baseline "$firm")")
results=()
for step in browser-month browser-all sales-year taxinvoice; do
    first=$("$bench" "$step" "$firm") # warms the cache the read also finds warm
    files=$(field files "$first")
    step_times=() read_times=() peaks=()
    for ((r = 0; r < repeat; r++)); do
        read_times+=("$(read_once "$files")")
        line=$("$bench" "$step" "$firm")
        step_times+=("$(field seconds "$line")")
        peaks+=("$(field peak_kib "$line")")
    done
    results+=("$step $(printf '%s\n' "${read_times[@]}" | median) $(printf '%s\n' "${step_times[@]}" | median) \
$(printf '%s\n' "${peaks[@]}" | sort -g | tail -1) $(field bytes "$first") $(field largest "$first")")
done

echo
echo "Journal steps on this firm, median of $repeat runs, against one read (cat) of the files each reads."
echo "Memory is the process's peak resident size (a process doing nothing: $((baseline / 1024)) MiB)."
printf '%s\n' "${results[@]}" | awk -v base="$baseline" '
BEGIN {
    printf "%-14s %8s %8s %8s %7s %9s %9s %9s  %s\n", "step", "read MiB", "cat s", "step s", "ratio",
           "peak MiB", "net MiB", "/largest", "verdict (10x read, 4x largest file)"
    ok = 1
}
{
    ratio = $3 / $2; mem = ($4 * 1024) / $6
    verdict = (ratio <= 10 ? "time ok" : "TIME OVER") ", " (mem < 4 ? "memory ok" : "MEMORY OVER")
    if (ratio > 10 || mem >= 4) ok = 0
    printf "%-14s %8.1f %8.4f %8.4f %6.1fx %9.1f %9.1f %8.2fx  %s\n", $1, $5 / 1048576, $2, $3, ratio,
           $4 / 1024, ($4 - base) / 1024, mem, verdict
}
END { print ok ? "All steps within the limits." : "Some step is over its limit."; exit !ok }'
