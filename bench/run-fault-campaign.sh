#!/usr/bin/env bash
# Runs each program that changes a firm without a window once for every call
# it makes that changes a file of the firm (the preload library
# vorna_faultshim counts them): killed at that call (SIGKILL), made to fail
# there (EIO, that call alone), and made to fail there and at every call
# after it (a disk that is gone). After each run the next program opens the
# firm, as it would after a crash, and the data files are compared with the
# firm before and after a whole run.
#
#   bench/run-fault-campaign.sh [generator options...]
#
# Per operation and kind of fault it prints: tried; survived (the files are
# those before or those after a whole run); lost (anything else: a mix, a
# file missing or damaged); false successes (exit 0, but the files are not
# those after a whole run); false failures (a failure told, but the files are
# those after a whole run).
# The start-up is several changes in a row: it survives when the next
# start-up leaves the files as two whole start-ups do.
#
# Environment: BUILD_DIR (default build), TMPDIR.
set -uo pipefail
cd "$(dirname "$0")/.."
build=${BUILD_DIR:-build}
cmake --build "$build" --target vorna_generate vornadesk zeltune zelturn vorna_faultshim >/dev/null || exit 1
bin=$(cd "$build/bin" && pwd)
shim=$bin/vorna_faultshim.so
if (($# == 0)); then
    set -- --goods 40 --groups 4 --clients 12 --bases 3 --warehouses 2 --lots 80 --journal 150 --end 12-11-2026
fi
work=$(mktemp -d "${TMPDIR:-/tmp}/vorna-fault-campaign-XXXXXX")
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen XDG_CONFIG_HOME=$work/config

"$bin/vorna_generate" --out "$work/generated" "$@" >/dev/null || exit 1

startup() { "$bin/vornadesk" --startup-only --dir "$1" >/dev/null 2>&1; }
renumber() { "$bin/zeltune" --dir "$1" --batch --renumber >/dev/null 2>&1; }
settle() { "$bin/zeltune" --dir "$1" --batch --settle-until 31-12-2025 >/dev/null 2>&1; }
# The next program after a crash: it finishes or throws away what it finds, and only reads.
reopen() { (cd "$1" && "$bin/zelturn" --dir "$1" --batch --client 1 --goods 1 >/dev/null 2>&1); }
# The data files, one checksum a line (the optimizer's copies, logs and reports apart).
sums() {
    (cd "$1" && find vorna vorna.cnf -type f ! -path 'vorna/zeltune-backup*' -print0 | sort -z | xargs -0 md5sum)
}
# Runs OPERATION on DIR with the shim: KIND (kill, fail, lasting) at call N.
faulted() {
    local operation=$1 dir=$2 kind=$3 n=$4 action=fail lasting=0
    [[ $kind == kill ]] && action=kill
    [[ $kind == lasting ]] && lasting=1
    VORNA_FAULT_DIR=$dir VORNA_FAULT_AT=$n VORNA_FAULT_ACTION=$action VORNA_FAULT_LASTING=$lasting \
        LD_PRELOAD=$shim "$operation" "$dir"
}
calls() {
    local operation=$1 dir=$2
    VORNA_FAULT_DIR=$dir VORNA_FAULT_REPORT=$work/count LD_PRELOAD=$shim "$operation" "$dir"
    cat "$work/count"
}

printf '%-34s %-8s %6s %9s %5s %16s %15s\n' operation fault tried survived lost "false successes" "false failures"
campaign() {
    local name=$1 operation=$2 base=$3 n kind trial rc state tried survived lost falseSuccess falseFailure
    rm -rf "$work/old" "$work/new"
    cp -a "$base" "$work/old"
    reopen "$work/old"
    sums "$work/old" >"$work/old.sums"
    cp -a "$base" "$work/new"
    local total
    total=$(calls "$operation" "$work/new")
    if [[ $operation == startup ]]; then
        # Whole: two start-ups in a row (a run, then the next program).
        startup "$work/new"
    else
        reopen "$work/new"
    fi
    sums "$work/new" >"$work/new.sums"
    for kind in kill fail lasting; do
        tried=0 survived=0 lost=0 falseSuccess=0 falseFailure=0
        for ((n = 1; n <= total; n++)); do
            trial=$work/trial
            rm -rf "$trial"
            cp -a "$base" "$trial"
            faulted "$operation" "$trial" "$kind" "$n" 2>/dev/null
            rc=$?
            if [[ $operation == startup ]]; then
                startup "$trial"
            else
                reopen "$trial"
            fi
            sums "$trial" >"$work/trial.sums"
            state=mixed
            cmp -s "$work/trial.sums" "$work/old.sums" && state=old
            cmp -s "$work/trial.sums" "$work/new.sums" && state=new
            tried=$((tried + 1))
            if [[ $operation == startup ]]; then
                [[ $state == new ]] && survived=$((survived + 1)) || lost=$((lost + 1))
                continue
            fi
            [[ $state == mixed ]] && lost=$((lost + 1)) || survived=$((survived + 1))
            if [[ $kind != kill ]]; then
                ((rc == 0)) && [[ $state != new ]] && falseSuccess=$((falseSuccess + 1))
                ((rc != 0)) && [[ $state == new ]] && falseFailure=$((falseFailure + 1))
            fi
        done
        printf '%-34s %-8s %6d %9d %5d %16s %15s\n' "$name" "$kind" "$tried" "$survived" "$lost" \
            "$([[ $kind == kill || $operation == startup ]] && echo - || echo $falseSuccess)" \
            "$([[ $kind == kill || $operation == startup ]] && echo - || echo $falseFailure)"
    done
}

campaign "start-up (vornadesk --startup-only)" startup "$work/generated"
cp -a "$work/generated" "$work/started"
startup "$work/started"
campaign "zeltune --renumber" renumber "$work/started"
campaign "zeltune --settle-until" settle "$work/started"
