#!/usr/bin/env bash
# Runs libFuzzer targets for SECONDS each, FUZZ_JOBS at a time, starting
# from the files of a small generated firm:
#   - the store's readers, each over its own file and the rewrite after it;
#   - the table readers (csv, xlsx) and the candidate lines made of what they read;
#   - each tool's run without a window over a firm with one damaged file
#     (TOOL:FILE, the file relative to the firm; TOOL alone: all its files).
#
#   bench/fuzz.sh SECONDS [TARGET...]
#     readers: catalogue stock journal namedlist clients config smallfiles csv xlsx
#     tools:   zelmaker zeltest zeltune zelforw zelturn zelcount
#
# Environment: FUZZ_BUILD (default build-fuzz; configured with clang and
# -DVORNA_FUZZ=ON when it has no build yet), FUZZ_WORK (corpora, logs and
# findings; default $FUZZ_BUILD/fuzz-work), FUZZ_JOBS (targets at a time;
# default: the number of processors), TMPDIR (the targets' scratch files;
# /dev/shm when there is one).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:?usage: bench/fuzz.sh SECONDS [TARGET...]}
shift
build=${FUZZ_BUILD:-build-fuzz}
work=${FUZZ_WORK:-$build/fuzz-work}
jobs=${FUZZ_JOBS:-$(nproc)}
readers=(catalogue stock journal namedlist clients config smallfiles csv xlsx)

source bench/fuzz-firm.sh

# Every run: a reader's name, or TOOL:FILE.
runs=()
for target in "${@:-${readers[@]} ${tools[@]}}"; do
    for t in $target; do
        if [[ -n "${toolFiles[$t]:-}" ]]; then
            for f in ${toolFiles[$t]}; do runs+=("$t:$f"); done
        else
            runs+=("$t")
        fi
    done
done
binaries=()
for r in "${runs[@]}"; do binaries+=("fuzz_${r%%:*}"); done

if [[ ! -f "$build/build.ninja" ]]; then
    CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DVORNA_FUZZ=ON -DBUILD_TESTING=OFF \
        -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build "$build" --target $(printf '%s\n' "${binaries[@]}" | sort -u) vorna_generate >/dev/null
build=$(cd "$build" && pwd)
mkdir -p "$work"
work=$(cd "$work" && pwd)
scratch=${TMPDIR:-/tmp}
[[ -z "${TMPDIR:-}" && -d /dev/shm && -w /dev/shm ]] && scratch=/dev/shm

firm=$work/seed-firm
[[ -d "$firm" ]] || fuzzFirm "$build/bin/vorna_generate" "$firm"
seeds() {
    local run=$1
    shift
    mkdir -p "$work/$run/corpus"
    if [[ -z "$(ls -A "$work/$run/corpus")" ]]; then
        local i=0
        for f in "$@"; do
            cp "$f" "$work/$run/corpus/seed-$i"
            i=$((i + 1))
        done
    fi
}
# A run's folder: its name with / and : as -.
dirOf() { local d=${1//\//-}; echo "${d/:/-}"; }
for r in "${runs[@]}"; do
    case $r in
    catalogue) seeds catalogue "$firm/vorna/towar.vrd" ;;
    stock) seeds stock "$firm"/vorna/vorna/* ;;
    journal) seeds journal "$firm/vorna/naklout.vrd" ;;
    namedlist) seeds namedlist "$firm/vorna/klient.vrd" "$firm/vorna/oplata.vrd" ;;
    clients) seeds clients "$firm/vorna/firmkl.vrd" ;;
    config) seeds config "$firm/vorna.cnf" ;;
    smallfiles) seeds smallfiles "$firm/vorna/kurs.vrd" "$firm/vorna/adjustment.vrd" ;;
    csv) seeds csv sheets/fuzz/seeds/goods.csv ;;
    xlsx) seeds xlsx sheets/fuzz/seeds/goods.xlsx ;;
    *:*) seeds "$(dirOf "$r")" "$firm/${r#*:}" ;;
    *) echo "no target $r"; exit 64 ;;
    esac
done

echo "Fuzzing ${#runs[@]} targets for $seconds s each, $jobs at a time (findings in $work/<target>/) ..."
for r in "${runs[@]}"; do
    while (($(jobs -rp | wc -l) >= jobs)); do wait -n || true; done
    (
        cd "$work/$(dirOf "$r")"
        rm -f rc
        set +e
        [[ $r == *:* ]] && export VORNA_FUZZ_FIRM=$firm VORNA_FUZZ_FILE=${r#*:}
        TMPDIR=$scratch "$build/bin/fuzz_${r%%:*}" -max_total_time="$seconds" -max_len=70000 -timeout=10 \
            -rss_limit_mb=2048 -malloc_limit_mb=512 -print_final_stats=1 -artifact_prefix="$PWD/" corpus \
            >log 2>&1
        echo $? >rc
    ) &
done
wait

failed=0
for r in "${runs[@]}"; do
    d=$work/$(dirOf "$r")
    count=$(sed -n 's/^stat::number_of_executed_units: *//p' "$d/log")
    findings=$(cd "$d" && ls crash-* leak-* timeout-* oom-* 2>/dev/null | tr '\n' ' ' || true)
    if [[ "$(cat "$d/rc")" == 0 && -z "$findings" ]]; then
        printf '%-34s %10s runs, no finding\n' "$r" "${count:-?}"
    else
        printf '%-34s %10s runs, FAILED (exit %s) %s\n' "$r" "${count:-?}" "$(cat "$d/rc")" "$findings"
        failed=1
    fi
done
exit $failed
