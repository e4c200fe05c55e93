#!/usr/bin/env bash
# The start-up and the tools over a firm directory its user may not write
# or read: each run ends (no box waits unseen) with a non-zero exit, names
# the file on standard error and changes no file. Permissions bind only a
# user other than root: run as root, the programs run as nobody.
# Usage: unwritable-firm-test.sh BIN_DIR     (exit 77: no way to drop root)
set -uo pipefail
# Every program this test runs sees the same day, three days after the firm's last one.
export VORNA_TODAY=2026-12-14T10:00:00
bin=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'chmod -R u+rwX "$work" 2>/dev/null; rm -rf "$work"' EXIT
# The firm lies where the other user can reach it.
chmod 0755 "$work"

asUser=()
if [ "$(id -u)" = 0 ]; then
    if command -v setpriv >/dev/null; then
        asUser=(setpriv --reuid=65534 --regid=65534 --clear-groups)
    elif command -v runuser >/dev/null; then
        asUser=(runuser -u nobody --)
    else
        echo "neither setpriv nor runuser: cannot run as a user other than root"
        exit 77
    fi
fi
# The build may lie where the other user cannot reach (a clone in a private
# temporary directory): the programs it runs are copied beside the firm.
if [ "${#asUser[@]}" -gt 0 ]; then
    mkdir "$work/bin"
    cp "$bin/vornadesk" "$bin/zeltest" "$bin/zeltune" "$work/bin/"
    chmod -R a+rX "$work/bin"
    programs=$work/bin
else
    programs=$bin
fi
# A hang is a failure, not a wait: the bound is far above any run.
run() { timeout 60 "${asUser[@]}" env QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$work" "$@"; }

firm=$work/firm
"$bin/vorna_generate" --goods 25 --groups 4 --clients 8 --bases 3 --warehouses 2 --lots 40 --journal 60 \
    --end 12-11-2026 --out "$firm" >/dev/null || { echo "cannot generate the firm"; exit 1; }
[ "$(id -u)" = 0 ] && chown -R 65534:65534 "$firm"
# The start-up makes the files a firm gets on its first day; the other
# user must be able to run the programs at all.
if ! run "$programs/vornadesk" --startup-only --dir "$firm" >/dev/null 2>"$work/err"; then
    echo "FAIL the start-up fails on the sound firm: $(cat "$work/err")"
    exit 1
fi

# Every file of the firm with its bytes (hidden ones too), read by the
# script's own user with the modes restored.
snapshot() { (cd "$firm" && find . -type f -print0 | sort -z | xargs -0 md5sum); }

# case NAME PATH MODE NAMED PROGRAM ARGUMENTS...: PATH (relative to the
# firm) gets MODE for the run; NAMED must stand in standard error.
failures=0
case_() {
    local name=$1 path=$firm/$2 mode=$3 named=$4 before after code old
    shift 4
    # The firm directory itself by its own name: an unreadable one cannot be passed through.
    [ "$path" = "$firm/." ] && path=$firm
    before=$(snapshot)
    old=$(stat -c %a "$path")
    chmod "$mode" "$path"
    run "$programs/$1" "${@:2}" --dir "$firm" >"$work/out" 2>"$work/err"
    code=$?
    chmod "$old" "$path"
    after=$(snapshot)
    if [ "$code" = 124 ]; then
        echo "FAIL $name: still running after 60 s"
        failures=$((failures + 1))
    elif [ "$code" = 0 ]; then
        echo "FAIL $name: exit 0"
        failures=$((failures + 1))
    elif ! grep -qF "$named" "$work/err"; then
        echo "FAIL $name: standard error does not name $named: $(cat "$work/err")"
        failures=$((failures + 1))
    fi
    if [ "$before" != "$after" ]; then
        echo "FAIL $name: files changed"
        diff <(echo "$before") <(echo "$after") | head -4
        failures=$((failures + 1))
    fi
}

case_ "start-up, read-only firm directory" . 0555 .vornadesk.lock vornadesk --startup-only
case_ "start-up, unreadable firm directory" . 0000 "$firm" vornadesk --startup-only
case_ "start-up, vorna.cnf not writable" vorna.cnf 0444 vorna.cnf vornadesk --startup-only
case_ "database test, read-only firm directory" . 0555 vorna2000test.dat zeltest --batch
case_ "optimizer, read-only data directory" vorna 0555 zeltune-backup zeltune --batch --renumber

[ "$failures" = 0 ] && echo "unwritable firm: every run ended, told the file and changed nothing"
exit $((failures > 0))
