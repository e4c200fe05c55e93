#!/usr/bin/env bash
# The tools' fuzz targets, built without libFuzzer, over a few inputs of each
# file they are run on: the sound file, one with its first record short, the
# first half of it and an empty one. Each target checks its properties (a
# damaged file is reported with its line and changes nothing) and stops on
# the first that fails. bench/fuzz.sh runs the same targets for minutes.
# Usage: fuzz-replay-test.sh BIN_DIR
set -uo pipefail
# Every program this test runs sees the same day, three days after the firm's last one.
export VORNA_TODAY=2026-12-14T10:00:00
bin=$(cd "$1" && pwd)
source "$(dirname "$0")/../../bench/fuzz-firm.sh"
# The targets' scratch firms in memory where there is some: the rewrites sync every file.
scratch=/tmp
[ -d /dev/shm ] && [ -w /dev/shm ] && scratch=/dev/shm
work=$(mktemp -d -p "$scratch")
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen TMPDIR=$work

firm=$work/firm
fuzzFirm "$bin/vorna_generate" "$firm" || { echo "cannot generate the firm"; exit 1; }
failed=0
for tool in "${tools[@]}"; do
    for file in ${toolFiles[$tool]}; do
        inputs=$work/inputs/$tool/${file//\//-}
        mkdir -p "$inputs"
        cp "$firm/$file" "$inputs/sound"
        sed '1s/,[^,]*\(\r\?\)$/\1/' "$firm/$file" >"$inputs/short"
        head -c $(($(stat -c %s "$firm/$file") / 2)) "$firm/$file" >"$inputs/half"
        : >"$inputs/empty"
        if ! VORNA_FUZZ_FIRM=$firm VORNA_FUZZ_FILE=$file "$bin/replay_$tool" "$inputs"/* >"$work/log" 2>&1; then
            echo "FAIL $tool over $file: $(grep -v '^ *#' "$work/log" | tail -5)"
            failed=1
        fi
    done
done
[ "$failed" = 0 ] && echo "fuzz replay: every tool's target held its properties"
exit $failed
