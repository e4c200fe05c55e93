#!/usr/bin/env bash
# The overhead of making a task that rewrites several files one change of the
# firm (store::ChangeSet: every new version synced, the commit record written
# and synced, the renames, the directories synced, the record removed)
# against the same rewrites done one file at a time, each through its own
# atomic rewrite. On the large firm (bench/vorna_generate defaults), two
# tasks: the optimizer's settlement of every stock file and the journal, and
# the repricing of every stock file. The two ways run in turns, REPEAT times
# each (in processes of their own, bin/vorna_bench STEP); the medians and
# their ratio are printed. Limit: 1.3 times.
#
#   bench/run-changeset-bench.sh [generator options...]
#
# Environment: BUILD_DIR (default build), REPEAT (default 7), TMPDIR, FIRM
# (a generated firm directory to use instead of a new one; it is changed).
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/benchlib.sh
build=${BUILD_DIR:-build}
repeat=${REPEAT:-7}
if [[ ! -x "$build/bin/vorna_bench" || ! -x "$build/bin/vorna_generate" ]]; then
    cmake --build "$build" --target vorna_generate vorna_bench >/dev/null
fi
bench=$build/bin/vorna_bench

if [[ -n ${FIRM:-} ]]; then
    firm=$FIRM
else
    work=$(mktemp -d "${TMPDIR:-/tmp}/vorna-changeset-bench-XXXXXX")
    trap 'rm -rf "$work"' EXIT
    firm=$work/firm
    echo "Generating the firm in $firm ..."
    "$build/bin/vorna_generate" --out "$firm" "$@"
fi
du -sh "$firm/vorna" | sed 's/^/  data: /'


ok=1
printf '%-8s %9s %12s %12s %7s\n' task "MiB" "file by file" "one change" ratio
for task in settle reprice; do
    first=$("$bench" "$task-files" "$firm") # warms the cache for both
    bytes=$(field bytes "$first")
    files=() change=()
    for ((r = 0; r < repeat; r++)); do
        files+=("$(field seconds "$("$bench" "$task-files" "$firm")")")
        change+=("$(field seconds "$("$bench" "$task-change" "$firm")")")
    done
    a=$(printf '%s\n' "${files[@]}" | median)
    b=$(printf '%s\n' "${change[@]}" | median)
    ratio=$(awk -v a="$a" -v b="$b" 'BEGIN { printf "%.2f", b / a }')
    printf '%-8s %9.1f %11.3fs %11.3fs %6sx\n' "$task" "$(awk -v b="$bytes" 'BEGIN { print b / 1048576 }')" "$a" "$b" "$ratio"
    awk -v r="$ratio" 'BEGIN { exit !(r <= 1.3) }' || ok=0
done
if ((ok)); then echo "Both within 1.3 times."; else echo "Over 1.3 times."; exit 1; fi
