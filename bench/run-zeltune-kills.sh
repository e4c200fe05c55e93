#!/usr/bin/env bash
# Kills zeltune's settlement on a generated firm at random moments and starts
# the main program on what is left (vornadesk --startup-only, which finishes
# or throws away the interrupted change before it reads anything). Every
# data file must then be as a start-up leaves the firm before the settlement
# or as it leaves it after a whole one: never some files settled and others
# not. Runs KILLS kills (default 12) and says how many left a mixed firm.
#
#   bench/run-zeltune-kills.sh [generator options...]
#
# Environment: BUILD_DIR (default build), KILLS, TMPDIR.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD_DIR:-build}
kills=${KILLS:-12}
cmake --build "$build" --target vorna_generate vornadesk zeltune >/dev/null
if (($# == 0)); then
    set -- --goods 2000 --clients 300 --warehouses 3 --lots 15000 --journal 120000 --years 2
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/vorna-zeltune-kills-XXXXXX")
trap 'rm -rf "$work"' EXIT
"$build/bin/vorna_generate" --out "$work/old" "$@" >/dev/null
start() { QT_QPA_PLATFORM=offscreen "$build/bin/vornadesk" --startup-only --dir "$1" >/dev/null 2>&1; }
settle() { "$build/bin/zeltune" --dir "$1" --batch --settle-until 31-12-2025 >/dev/null 2>&1; }
# The data files of a firm, one checksum a line (the optimizer's copies apart).
sums() { (cd "$1/vorna" && find . -type f ! -path './zeltune-backup*' -print0 | sort -z | xargs -0 md5sum); }

start "$work/old"
cp -a "$work/old" "$work/new"
begin=$(date +%s.%N)
settle "$work/new"
took=$(awk -v a="$begin" -v b="$(date +%s.%N)" 'BEGIN { print b - a }')
start "$work/new"
sums "$work/old" >"$work/old.sums"
sums "$work/new" >"$work/new.sums"
cmp -s "$work/old.sums" "$work/new.sums" && { echo "the settlement changed nothing"; exit 1; }
echo "settlement alone: ${took} s; killing it $kills times within that time"

mixed=0 old=0 new=0 finished=0 discarded=0
for ((k = 0; k < kills; k++)); do
    rm -rf "$work/run" && cp -a "$work/old" "$work/run"
    delay=$(awk -v t="$took" -v s="$RANDOM" 'BEGIN { srand(s); printf "%.3f", rand() * t }')
    "$build/bin/zeltune" --dir "$work/run" --batch --settle-until 31-12-2025 >/dev/null 2>&1 &
    pid=$!
    sleep "$delay"
    kill -9 "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    start "$work/run"
    # What the start-up found of the settlement's change.
    log=$(iconv -f WINDOWS-1251 -t UTF-8 "$work/run/protokol.txt" 2>/dev/null || true)
    grep -q "Завершено прерванное изменение" <<<"$log" && finished=$((finished + 1))
    grep -q "Отменено незаконченное изменение" <<<"$log" && discarded=$((discarded + 1))
    sums "$work/run" >"$work/run.sums"
    if cmp -s "$work/run.sums" "$work/old.sums"; then
        old=$((old + 1))
    elif cmp -s "$work/run.sums" "$work/new.sums"; then
        new=$((new + 1))
    else
        mixed=$((mixed + 1))
        echo "kill $k after ${delay} s left a mixed firm:"
        diff "$work/old.sums" "$work/run.sums" | sed 's/^/  /' | head -20
    fi
done
echo "$kills kills: $old left the firm as it was, $new settled, $mixed mixed"
echo "  the next start-up finished $finished interrupted changes and threw away $discarded"
((mixed == 0))
