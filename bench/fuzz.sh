#!/usr/bin/env bash
# Runs every libFuzzer target of the store's readers for SECONDS each, all
# at the same time, starting from the files of a small generated firm.
#
#   bench/fuzz.sh SECONDS [TARGET...]     targets: catalogue stock journal namedlist clients config smallfiles
#
# Environment: FUZZ_BUILD (default build-fuzz; configured with clang and
# -DVORNA_FUZZ=ON when it has no build yet), FUZZ_WORK (corpora, logs and
# findings; default $FUZZ_BUILD/fuzz-work), TMPDIR (the targets' scratch
# files; /dev/shm when there is one).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:?usage: bench/fuzz.sh SECONDS [TARGET...]}
shift
build=${FUZZ_BUILD:-build-fuzz}
work=${FUZZ_WORK:-$build/fuzz-work}
targets=(catalogue stock journal namedlist clients config smallfiles)
(($# > 0)) && targets=("$@")

if [[ ! -f "$build/build.ninja" ]]; then
    CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DVORNA_FUZZ=ON -DBUILD_TESTING=OFF \
        -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build "$build" --target "${targets[@]/#/fuzz_}" vorna_generate >/dev/null
build=$(cd "$build" && pwd)
mkdir -p "$work"
work=$(cd "$work" && pwd)
scratch=${TMPDIR:-/tmp}
[[ -z "${TMPDIR:-}" && -d /dev/shm && -w /dev/shm ]] && scratch=/dev/shm

# Seeds: each reader's own file of a small firm, in the store's formats.
firm=$work/seed-firm
if [[ ! -d "$firm" ]]; then
    "$build/bin/vorna_generate" --out "$firm" --goods 25 --groups 4 --clients 8 --bases 3 --warehouses 2 \
        --lots 40 --journal 60 --end 12-11-2026
fi
seeds() {
    local target=$1
    shift
    mkdir -p "$work/$target/corpus"
    if [[ -z "$(ls -A "$work/$target/corpus")" ]]; then
        local i=0
        for f in "$@"; do
            cp "$f" "$work/$target/corpus/seed-$i"
            i=$((i + 1))
        done
    fi
}
seeds catalogue "$firm/vorna/towar.vrd"
seeds stock "$firm"/vorna/vorna/*
seeds journal "$firm/vorna/naklout.vrd"
seeds namedlist "$firm/vorna/klient.vrd" "$firm/vorna/oplata.vrd"
seeds clients "$firm/vorna/firmkl.vrd"
seeds config "$firm/vorna.cnf"
seeds smallfiles "$firm/vorna/kurs.vrd" "$firm/vorna/adjustment.vrd"

echo "Fuzzing ${#targets[@]} readers for $seconds s each (findings in $work/<target>/) ..."
for t in "${targets[@]}"; do
    (
        cd "$work/$t"
        rm -f rc
        set +e
        TMPDIR=$scratch "$build/bin/fuzz_$t" -max_total_time="$seconds" -max_len=70000 -timeout=10 \
            -rss_limit_mb=2048 -malloc_limit_mb=512 -print_final_stats=1 -artifact_prefix="$work/$t/" corpus \
            >log 2>&1
        echo $? >rc
    ) &
done
wait

failed=0
for t in "${targets[@]}"; do
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/$t/log")
    findings=$(cd "$work/$t" && ls crash-* leak-* timeout-* oom-* 2>/dev/null | tr '\n' ' ' || true)
    if [[ "$(cat "$work/$t/rc")" == 0 && -z "$findings" ]]; then
        printf '%-11s %10s runs, no crash\n' "$t" "${runs:-?}"
    else
        printf '%-11s %10s runs, FAILED (exit %s) %s\n' "$t" "${runs:-?}" "$(cat "$work/$t/rc")" "$findings"
        failed=1
    fi
done
exit $failed
