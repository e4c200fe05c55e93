#!/usr/bin/env bash
# The main program under a disk that fails, or a kill, at one exact call
# (the preload library vorna_faultshim): every failure of a run without a
# window ends with a message and an exit code, never an abort; a lock file
# left empty by a kill is taken over with a protocol line.
# Usage: fault-injection-test.sh BIN_DIR
set -uo pipefail
bin=$(cd "$1" && pwd)
shim=$bin/vorna_faultshim.so
[[ -f $shim ]] || { echo "no $shim"; exit 1; }
# A sanitized build wants its runtime first: no preload library then.
if ldd "$bin/vornadesk" | grep -q 'libasan\|libtsan'; then
    echo "sanitized build: the preload runs are skipped"
    exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen XDG_CONFIG_HOME=$work/config
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

firm=$work/firm
"$bin/vorna_generate" --goods 25 --groups 4 --clients 8 --bases 3 --warehouses 2 --lots 40 --journal 60 \
    --end 12-11-2026 --out "$firm" >/dev/null || { echo "cannot generate the firm"; exit 1; }
"$bin/vornadesk" --startup-only --dir "$firm" >/dev/null 2>&1 || { echo "the start-up fails on the sound firm"; exit 1; }

# vornadesk --startup-only under the shim: KIND PATH-END N ACTION [LASTING]
start() {
    VORNA_FAULT_DIR=$firm VORNA_FAULT_KIND=$1 VORNA_FAULT_PATH=$2 VORNA_FAULT_AT=$3 VORNA_FAULT_ACTION=$4 \
        VORNA_FAULT_LASTING=${5:-0} LD_PRELOAD=$shim "$bin/vornadesk" --startup-only --dir "$firm" \
        >"$work/out" 2>"$work/err"
}
protocol() { iconv -f cp1251 -t utf-8 "$firm/protokol.txt"; }

# The session marker that cannot be removed at the end: a message naming it and exit 1.
start unlink /pusk 1 fail
rc=$?
[[ $rc == 1 ]] || fail "a failed removal of pusk ends with $rc, not 1"
grep -q 'pusk' "$work/err" || fail "a failed removal of pusk is not told: $(cat "$work/err")"
rm -f "$firm/pusk"

# Killed between creating the lock file and writing its process id: the
# next start takes the empty lock over and says so in the protocol.
start write /.vornadesk.lock 1 kill
rc=$?
[[ $rc == 137 ]] || fail "the kill at the lock's first write did not happen (exit $rc)"
[[ -f $firm/.vornadesk.lock && ! -s $firm/.vornadesk.lock ]] || fail "the kill left no empty lock file"
rm -f "$firm/pusk"
"$bin/vornadesk" --startup-only --dir "$firm" >"$work/out" 2>"$work/err"
rc=$?
[[ $rc == 0 ]] || fail "a start after an empty lock ends with $rc: $(cat "$work/err")"
protocol | grep -q 'Блокировка .*\.vornadesk\.lock снята: она пуста' || fail "the taken-over lock is not in the protocol"

((failures == 0)) && echo "all fault-injection checks passed"
((failures == 0))
