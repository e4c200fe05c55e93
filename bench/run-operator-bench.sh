#!/usr/bin/env bash
# What the operator waits for, on the generated large firm and on firms of
# twice and four times its data (every count scaled), all on one fixed day.
# Each operation runs the real programs: vornadesk's start-up, the tools'
# batch runs, and the main window's commands through vorna_operator_bench
# (offscreen, the commands chosen with the keys, timed from the key or the
# last answer to the preview shown). Each run is interleaved with its
# reference, made in the same moment: `dd conv=fsync` of the bytes it
# rewrites, or `cat` of what it reads. One warm-up run, then the medians of
# RUNS runs (at least 7). Prints one table with the machine's load, and
# exits 1 where a ratio misses its goal.
#
#   bench/run-operator-bench.sh   (BUILD_DIR, default build; RUNS, default 7; SCALES, default "1 2 4";
#                                  ONLY, a list of operations to run)
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/benchlib.sh
build=${BUILD_DIR:-build}
runs=${RUNS:-7}
scales=${SCALES:-1 2 4}
only=${ONLY:-}
((runs >= 7)) || { echo "RUNS must be at least 7" >&2; exit 2; }
cmake --build "$build" --target vorna_generate vorna_operator_bench vornadesk zeltune zelmaker zeltest >/dev/null
# The firm's last posting day, and the day every program works on.
end=12-10-2026
export VORNA_TODAY=2026-12-10T10:00:00
work=$(mktemp -d "${TMPDIR:-/tmp}/operator-bench-XXXX")
trap 'rm -rf "$work"' EXIT

seconds() { awk -v a="$1" -v b="$2" 'BEGIN{printf "%.4f", b - a}'; }
# The durable copy of files, one by one, into the scratch folder.
durable() {
    rm -rf "$work/copies" && mkdir -p "$work/copies"
    local i=0 f
    for f in "$@"; do dd if="$f" of="$work/copies/$i" bs=1M conv=fsync status=none; i=$((i + 1)); done
}
fresh() { rm -rf "$work/run" && cp -a "$1" "$work/run"; }
wanted() { [ -z "$only" ] || grep -qw "$1" <<<"$only"; }

# One row: the operation, its goal, and the commands that make one run.
#   measure NAME GOAL KIND FILES... -- prepares with `prepare_NAME`, runs `run_NAME` (prints seconds=),
#   references with `durable` (KIND copy) or `cat` (KIND read).
failed=0
table=()
measure() {
    local name=$1 goal=$2 kind=$3 firm=$4 scale=$5
    shift 5
    local refs=() secs=() peaks=() nets=() r s out size
    for ((r = 0; r <= runs; r++)); do
        "prepare_$name" "$firm"
        local files=()
        mapfile -t files < <("files_$name" "$work/run")
        # The bytes as the operation finds them (its run may change them).
        ((r == 0)) && size=$(du -sh --apparent-size -c "${files[@]}" | tail -1 | cut -f1)
        s=$(now)
        if [ "$kind" = copy ]; then durable "${files[@]}"; else cat "${files[@]}" >/dev/null; fi
        local ref
        ref=$(seconds "$s" "$(now)")
        out=$("run_$name" "$work/run")
        ((r == 0)) && continue # the warm-up
        refs+=("$ref")
        secs+=("$(field seconds "$out")")
        peaks+=("$(field peak_kib "$out")")
        nets+=("$(( $(field peak_kib "$out") - $(field before_kib "$out") ))")
    done
    local mr ms mp mn ratio verdict
    mr=$(printf '%s\n' "${refs[@]}" | median)
    ms=$(printf '%s\n' "${secs[@]}" | median)
    mp=$(printf '%s\n' "${peaks[@]}" | median)
    mn=$(printf '%s\n' "${nets[@]}" | median)
    ratio=$(awk -v a="$ms" -v b="$mr" 'BEGIN{printf "%.1f", a / b}')
    verdict=ok
    if ((goal == 0)); then
        verdict="no goal"
    elif awk -v r="$ratio" -v g="$goal" 'BEGIN{exit !(r > g)}'; then
        verdict=MISSED
        failed=1
    fi
    table+=("$(printf '| %s | %sx | %s %s | %.4f s | %.4f s | %s | %.0f / %.0f MiB | %s |' "$name" "$scale" \
        "$([ "$kind" = copy ] && echo "dd conv=fsync" || echo cat)" "$size" \
        "$mr" "$ms" "${ratio}x$( ((goal > 0)) && echo " (≤ ${goal}x)")" "$(awk -v p="$mp" 'BEGIN{print p / 1024}')" "$(awk -v p="$mn" 'BEGIN{print p / 1024}')" "$verdict")")
    memory[$name.$scale]=$mn
    echo "${table[-1]}" >&2 # the row as soon as it is measured
}
declare -A memory

# The time and the peak memory of a program run (FINDINGS: an exit code that
# reports what the run found, not a failure).
timed() {
    local s rc=0
    s=$(now)
    /usr/bin/time -o "$work/time" -f "peak_kib=%M" "$@" >/dev/null 2>"$work/stderr" || rc=$?
    if ((rc != 0 && rc != ${FINDINGS:-0})); then
        cat "$work/stderr" >&2
        echo "failed: $*" >&2
        exit 1
    fi
    echo "seconds=$(seconds "$s" "$(now)") peak_kib=$(field peak_kib "$(tail -1 "$work/time")") before_kib=0"
}
stockFiles() { ls -d "$1/vorna/vorna/"*; }

# The start-up to the password window: it rewrites the catalogue twice, the
# journal and every stock file.
prepare_startup() { fresh "$1"; }
files_startup() { echo "$1/vorna/towar.vrd"; echo "$1/vorna/towar.vrd"; echo "$1/vorna/naklout.vrd"; stockFiles "$1"; }
run_startup() { timed "$build/bin/vornadesk" --startup-only --dir "$1"; }

# The main window's commands: what each reads.
prepare_read() { [ -d "$work/run" ] && [ "$(cat "$work/run/.firm" 2>/dev/null)" = "$1" ] || { fresh "$1"; echo "$1" >"$work/run/.firm"; }; }
operator() { "$build/bin/vorna_operator_bench" "$1" "$2"; }
prepare_dbcheck() { fresh "$1"; }
files_dbcheck() { find "$1/vorna" -type f | sort; }
# The check's log goes to an external viewer that shows nothing: the wait is for the findings in the preview.
run_dbcheck() { VORNA_TEXT_EDITOR=true operator dbcheck "$1"; }
prepare_pricelist() { prepare_read "$1"; }
files_pricelist() { echo "$1/vorna/towar.vrd"; stockFiles "$1" | head -1; }
run_pricelist() { operator pricelist "$1"; }
prepare_debtors() { prepare_read "$1"; }
files_debtors() { echo "$1/vorna/klient.vrd"; echo "$1/vorna/firmkl.vrd"; echo "$1/vorna/naklout.vrd"; }
run_debtors() { operator debtors "$1"; }
prepare_goodsreport() { prepare_read "$1"; }
files_goodsreport() { echo "$1/vorna/klient.vrd"; echo "$1/vorna/naklout.vrd"; stockFiles "$1" | head -1; }
run_goodsreport() { operator goodsreport "$1"; }
prepare_activity() { prepare_read "$1"; }
files_activity() { echo "$1/vorna/naklout.vrd"; stockFiles "$1"; }
run_activity() { operator activity "$1"; }

# An incoming invoice of one goods, from Esc in its preview to the posting
# synced and the fresh invoice window: the posting rewrites the stock file
# of the main window's first warehouse.
prepare_incoming() { fresh "$1"; }
files_incoming() { stockFiles "$1" | head -1; }
run_incoming() { operator incoming "$1"; }

# A transfer of one goods from the main window's first warehouse to the next,
# from Esc in its preview through Yes to its window closed (the receiver's
# lots are sorted when the operator leaves the next transfer): the posting
# rewrites the sender's stock file and vorna.cnf, and appends to the
# receiver's and the journal.
prepare_transfer() { fresh "$1"; }
files_transfer() { stockFiles "$1" | head -1; echo "$1/vorna.cnf"; }
run_transfer() { operator transfer "$1"; }
# An outgoing invoice of one goods, from Esc in its preview through Yes to
# the posting synced (the window's close event), and to the fresh invoice
# window usable: the posting rewrites the stock file and vorna.cnf, and
# appends to the journal.
prepare_outgoing() { fresh "$1"; }
files_outgoing() { files_transfer "$1"; }
# One of the times a posting prints, as the run's seconds.
posting_time() { echo "seconds=$(field "$1" "$2") peak_kib=$(field peak_kib "$2") before_kib=$(field before_kib "$2")"; }
run_outgoing() { local out; out=$(operator outgoing "$1") && posting_time synced "$out"; }
prepare_outgoingusable() { fresh "$1"; }
files_outgoingusable() { files_transfer "$1"; }
run_outgoingusable() { local out; out=$(operator outgoing "$1") && posting_time usable "$out"; }

# The tools: the optimizer's runs rewrite the journal and the stock files
# (the renumbering the catalogue and the lists too); the manufacturer report
# reads the catalogue, the clients, the journal and the stock files.
prepare_renumber() { fresh "$1"; }
files_renumber() { echo "$1/vorna/towar.vrd"; echo "$1/vorna/klient.vrd"; echo "$1/vorna/naklout.vrd"; stockFiles "$1"; }
run_renumber() { timed "$build/bin/zeltune" --batch --dir "$1" --renumber; }
prepare_settle() { fresh "$1"; }
files_settle() { echo "$1/vorna/naklout.vrd"; stockFiles "$1"; }
run_settle() { timed "$build/bin/zeltune" --batch --dir "$1" --settle-until 30-06-2026; }
prepare_balance() { fresh "$1"; }
files_balance() { stockFiles "$1"; }
run_balance() { timed "$build/bin/zeltune" --batch --dir "$1" --balance 1,1; }
prepare_zelmaker() { prepare_read "$1"; }
files_zelmaker() { echo "$1/vorna/towar.vrd"; echo "$1/vorna/klient.vrd"; echo "$1/vorna/naklout.vrd"; stockFiles "$1"; }
prepare_zeltest() { prepare_read "$1"; }
files_zeltest() { find "$1/vorna" -type f | sort; }
# A generated firm's journal is not balanced against its lots: zeltest reports the damage (exit code 2).
run_zeltest() { FINDINGS=2 timed "$build/bin/zeltest" --batch --dir "$1"; }
run_zelmaker() { timed "$build/bin/zelmaker" --batch --dir "$1" --from 01-01-2026 --to 31-12-2026; }

# The goals: a ratio to the reference each operation must stay within (0: none).
operations=(startup:4:copy dbcheck:3:read pricelist:3:read debtors:3:read goodsreport:3:read activity:3:read
            incoming:2:copy transfer:2:copy outgoing:2:copy outgoingusable:3:copy renumber:4:copy settle:4:copy balance:4:copy zelmaker:10:read zeltest:0:read)
load_before=$(cut -d' ' -f1-3 /proc/loadavg)
for scale in $scales; do
    base=$work/firm$scale
    "$build/bin/vorna_generate" --out "$base" --end "$end" --goods $((20000 * scale)) --clients $((2000 * scale)) \
        --lots $((40000 * scale)) --journal $((500000 * scale)) >/dev/null
    # The firm as the operator has it: after a start-up.
    "$build/bin/vornadesk" --startup-only --dir "$base" >/dev/null 2>&1
    for op in "${operations[@]}"; do
        IFS=: read -r name goal kind <<<"$op"
        wanted "$name" || continue
        measure "$name" "$goal" "$kind" "$base" "$scale"
    done
    rm -rf "$work/run"
done
load_after=$(cut -d' ' -f1-3 /proc/loadavg)

echo "Load average before: $load_before; after: $load_after; $(nproc) cores; medians of $runs warm runs, fixed day $end."
echo
echo "| operation | data | reference | reference time | operation time | ratio (goal) | peak / net memory | |"
echo "|---|---|---|---|---|---|---|---|"
printf '%s\n' "${table[@]}"
# Memory that must not grow with the journal: the activity analysis and the manufacturer report.
for name in activity zelmaker; do
    first=${memory[$name.1]:-} last=${memory[$name.4]:-}
    [ -n "$first" ] && [ -n "$last" ] || continue
    growth=$(awk -v a="$last" -v b="$first" 'BEGIN{printf "%.1f", (b > 0) ? a / b : 0}')
    echo
    echo "$name: net memory at 4x the data is ${growth}x that at 1x (flat: at most 1.5x)."
    if awk -v g="$growth" 'BEGIN{exit !(g > 1.5)}'; then failed=1; fi
done
exit "$failed"
