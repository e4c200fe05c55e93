#!/usr/bin/env bash
# Times zelmaker --batch (every manufacturer, every client, the last year of
# the journal) on the generated large firm and on firms of twice and four
# times its data, each against a durable copy (dd bs=1M conv=fsync, file by
# file, in the same run) of the files the report reads: the catalogue, the
# clients, the journal and the stock files. Prints the medians, the ratio to
# the copy, the peak memory and the rows reported, and how time and memory
# grow with the data.
#
#   tools/zelmaker/bench.sh          (BUILD_DIR, default build; REPEAT, default 3; SCALES, default "1 2 4")
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${BUILD_DIR:-build}
repeat=${REPEAT:-3}
scales=${SCALES:-1 2 4}
cmake --build "$build" --target vorna_generate zelmaker >/dev/null
work=$(mktemp -d "${TMPDIR:-/tmp}/zelmaker-bench-XXXX")
trap 'rm -rf "$work"' EXIT

now() { date +%s.%N; }
median() { printf '%s\n' "$@" | sort -g | awk '{v[NR]=$1} END{print (NR%2)?v[(NR+1)/2]:(v[NR/2]+v[NR/2+1])/2}'; }

printf '%-6s %9s %9s %8s %7s %10s %8s\n' scale "data MiB" "copy s" "tool s" ratio "peak MiB" rows
for scale in $scales; do
    firm=$work/firm$scale
    # The same three years, with every count scaled: the journal of a year grows with it.
    "$build/bin/vorna_generate" --out "$firm" --end 12-20-2025 --goods $((20000 * scale)) \
        --clients $((2000 * scale)) --lots $((40000 * scale)) --journal $((500000 * scale)) >/dev/null
    files=("$firm/vorna/towar.vrd" "$firm/vorna/klient.vrd" "$firm/vorna/naklout.vrd" "$firm/vorna/vorna/"*)
    bytes=$(cat "${files[@]}" | wc -c)
    "$build/bin/zelmaker" --batch --dir "$firm" --from 01-01-2025 --to 31-12-2025 >/dev/null # warm cache
    copies=() secs=() peaks=()
    for ((r = 0; r < repeat; r++)); do
        mkdir -p "$work/copies" && rm -f "$work/copies"/*
        s=$(now) i=0
        for f in "${files[@]}"; do dd if="$f" of="$work/copies/$i" bs=1M conv=fsync status=none; i=$((i + 1)); done
        copies+=("$(awk -v a="$s" -v b="$(now)" 'BEGIN{printf "%.4f", b-a}')")
        out=$( { /usr/bin/time -f "peak_kib=%M wall=%e" "$build/bin/zelmaker" --batch --dir "$firm" \
            --from 01-01-2025 --to 31-12-2025 >/dev/null; } 2>&1)
        secs+=("$(sed -n 's/.*wall=\([0-9.]*\).*/\1/p' <<<"$out")")
        peaks+=("$(sed -n 's/.*peak_kib=\([0-9]*\).*/\1/p' <<<"$out")")
    done
    rows=$(($(wc -l <"$firm/report.doc") - 13))
    mc=$(median "${copies[@]}") ms=$(median "${secs[@]}") mp=$(median "${peaks[@]}")
    printf '%-6s %9.1f %9.4f %8.3f %6.1fx %10.1f %8d\n' "$scale" "$(awk -v b="$bytes" 'BEGIN{print b/1048576}')" \
        "$mc" "$ms" "$(awk -v a="$ms" -v b="$mc" 'BEGIN{print a/b}')" "$(awk -v p="$mp" 'BEGIN{print p/1024}')" "$rows"
    rm -rf "$firm"
done
