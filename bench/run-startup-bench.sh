#!/usr/bin/env bash
# Times vornadesk --startup-only on copies of the generated large firm against
# a durable copy (dd bs=1M conv=fsync) of the bytes it rewrites, made in the
# same run, and reports the peak memory of the start-up.
#
#   bench/run-startup-bench.sh        (BUILD_DIR, default build; REPEAT, default 5)
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/benchlib.sh
build=${BUILD_DIR:-build}
repeat=${REPEAT:-5}
work=$(mktemp -d "${TMPDIR:-/tmp}/startup-bench-XXXX")
trap 'rm -rf "$work"' EXIT
"$build/bin/vorna_generate" --out "$work/firm" >/dev/null
ratios=() peaks=() secs=() copies=()
for ((r = 0; r < repeat; r++)); do
    rm -rf "$work/run" && cp -a "$work/firm" "$work/run"
    # the files the start-up rewrites: the catalogue twice, every stock file, the journal
    files=("$work/run/vorna/towar.vrd" "$work/run/vorna/towar.vrd" "$work/run/vorna/naklout.vrd" "$work/run/vorna/vorna/"*)
    mkdir -p "$work/copies"; rm -f "$work/copies"/*
    s=$(now); i=0
    for f in "${files[@]}"; do dd if="$f" of="$work/copies/$i" bs=1M conv=fsync status=none; i=$((i+1)); done
    e=$(now); copy=$(awk -v a="$s" -v b="$e" 'BEGIN{printf "%.4f", b-a}')
    out=$( { /usr/bin/time -f "peak_kib=%M wall=%e" "$build/bin/vornadesk" --startup-only --dir "$work/run" ; } 2>&1 )
    wall=$(sed -n 's/.*wall=\([0-9.]*\).*/\1/p' <<<"$out"); peak=$(sed -n 's/.*peak_kib=\([0-9]*\).*/\1/p' <<<"$out")
    echo "run $r: startup ${wall}s, copy ${copy}s, peak ${peak} KiB; $(grep start-up <<<"$out")"
    secs+=("$wall"); copies+=("$copy"); peaks+=("$peak")
done
ms=$(printf '%s\n' "${secs[@]}" | median); mc=$(printf '%s\n' "${copies[@]}" | median); mp=$(printf '%s\n' "${peaks[@]}" | median)
echo "median: start-up ${ms}s, durable copy ${mc}s, ratio $(awk -v a="$ms" -v b="$mc" 'BEGIN{printf "%.1f", a/b}'), peak ${mp} KiB"
