#!/usr/bin/env bash
# Every program over a firm with one damaged data file: the start-up and each
# tool's run without a window name the file (and the line of its first
# malformed record), exit with a code that says so, and change no data file.
# Usage: damaged-files-test.sh BIN_DIR
set -uo pipefail
# Every program this test runs sees the same day, three days after the firm's last one.
export VORNA_TODAY=2026-12-14T10:00:00
bin=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen

firm=$work/firm
"$bin/vorna_generate" --goods 25 --groups 4 --clients 8 --bases 3 --warehouses 2 --lots 40 --journal 60 \
    --end 12-11-2026 --out "$firm" >/dev/null || { echo "cannot generate the firm"; exit 1; }
printf 'Фирма,3420, 4800\r\n' | iconv -f utf-8 -t cp1251 >"$firm/vorna/cennik.vrd"
# The start-up makes the files a firm gets on its first day.
"$bin/vornadesk" --startup-only --dir "$firm" >/dev/null 2>&1 || { echo "the start-up fails on the sound firm"; exit 1; }
# The working date it writes is the fixed day, not the machine's.
[ "$(sed -n '3s/\r$//p' "$firm/vorna.cnf")" = 12-14-2026 ] || { echo "the start-up did not take the fixed day of VORNA_TODAY"; exit 1; }
rm -f "$firm/.vornadesk.lock"
stock=$(cd "$firm/vorna/vorna" && ls | head -1)

# What each program reads, and how it is run.
declare -A reads=(
    [vornadesk]="naklout.vrd stock towar.vrd klient.vrd vorna.cnf"
    [zeltest]="naklout.vrd stock towar.vrd"
    [zeltune]="naklout.vrd stock towar.vrd"
    [zelmaker]="naklout.vrd stock towar.vrd klient.vrd"
    [zelturn]="naklout.vrd stock towar.vrd klient.vrd oplata.vrd"
    [zelcount]="stock towar.vrd vorna.cnf"
    [zelforw]="stock dorvik.vrd"
)
declare -A command=(
    [vornadesk]="vornadesk --startup-only"
    [zeltest]="zeltest --batch"
    [zeltune]="zeltune --batch --renumber"
    [zelmaker]="zelmaker --batch"
    [zelturn]="zelturn --batch --client 1 --goods 21"
    [zelcount]="zelcount --batch --warehouse $stock"
    [zelforw]="zelforw --batch --warehouse $stock --invoice 3280 --date 12-12-2023 --supplier 1 --basis 2"
)

# The data as bytes: every file of vorna/ and the configuration.
# (The start-up writes the working date into vorna.cnf on every run.)
snapshot() { (cd "$1" && find vorna vorna.cnf -type f -print0 | sort -z | xargs -0 md5sum) | grep -v "$2"; }

# damage FILE VARIANT: prints the line the reader must name (0: none). A
# lot or journal line is a record a line; a goods record is six lines, the
# second (code, date) and the fourth (rates, group) of items.
damage() {
    local path=$1 variant=$2
    case $variant in
    short) sed -i '1s/,[^,]*\r$/\r/' "$path"; echo 1 ;;
    extra) sed -i '2s/\r$/, 5\r/' "$path"; echo 2 ;;
    text) sed -i '3s/^[^,]*,/ x,/' "$path"; echo 3 ;;
    byte) printf '1s/^/\\x98/\n' | sed -i -f - "$path"; echo 1 ;;
    code) sed -i '8s/^[^,]*,/ x,/' "$path"; echo 8 ;;
    line4) sed -i '4s/,[^,]*\r$/\r/' "$path"; echo 4 ;;
    directory) rm "$path" && mkdir -p "$path/inside"; echo 0 ;;
    reward) printf ' x\r\n' >"$path"; echo 1 ;;
    rewards) printf ' 10\r\n 5\r\n' >"$path"; echo 2 ;;
    values) sed -i '4,$d' "$path"; echo 3 ;;
    esac
}

# One program's runs; prints a FAIL line for each fault.
check() {
    local program=$1 failures=0 copy file relative variants variant line before after code told name what ignored
    # A sound firm runs through.
    copy=$work/sound-$program
    cp -r "$firm" "$copy"
    if ! (cd "$copy" && ${command[$program]/#/$bin/} --dir "$copy" >/dev/null 2>"$work/err-$program"); then
        echo "FAIL $program on the sound firm: $(cat "$work/err-$program")"
        failures=$((failures + 1))
    fi
    for file in ${reads[$program]}; do
        relative=vorna/$file
        [ "$file" = stock ] && relative=vorna/vorna/$stock
        [ "$file" = vorna.cnf ] && relative=$file
        case $program:$file in
        *:towar.vrd) variants="code line4 directory" ;;
        # A directory line is a name, a comma and a code: a text in front is a name.
        *:klient.vrd | *:oplata.vrd) variants="short extra byte directory" ;;
        # The report reads the goods, quantity and price of a lot, no other item.
        zelmaker:stock) variants="short extra byte directory" ;;
        # One value a line: a comma inside one, or values missing at the end.
        *:vorna.cnf) variants="extra values" ;;
        # The forwarder's percentage, one number.
        *:dorvik.vrd) variants="reward rewards" ;;
        *) variants="short extra text byte directory" ;;
        esac
        for variant in $variants; do
            copy=$work/$program-$file-$variant
            cp -r "$firm" "$copy"
            line=$(damage "$copy/$relative" "$variant")
            ignored=$([ "$program" = vornadesk ] && [ "$file" != vorna.cnf ] && echo ' vorna.cnf$' || echo '^$')
            before=$(snapshot "$copy" "$ignored")
            (cd "$copy" && ${command[$program]/#/$bin/} --dir "$copy" >"$work/out-$program" 2>"$work/err-$program")
            code=$?
            told=$(cat "$work/out-$program" "$work/err-$program")
            name=$(basename "$relative")
            what="$program, $relative, $variant"
            if [ "$code" = 0 ]; then
                echo "FAIL $what: exit 0"
                failures=$((failures + 1))
            elif ! grep -qF "$name" <<<"$told"; then
                echo "FAIL $what: the file is not named: $told"
                failures=$((failures + 1))
            elif [ "$line" != 0 ] && ! grep -qE "(строка|Строка) +$line([^0-9]|$)" <<<"$told"; then
                echo "FAIL $what: line $line is not named: $told"
                failures=$((failures + 1))
            fi
            after=$(snapshot "$copy" "$ignored")
            if [ "$before" != "$after" ]; then
                echo "FAIL $what: data files changed"
                diff <(echo "$before") <(echo "$after") | head -4
                failures=$((failures + 1))
            fi
        done
    done
    return $((failures > 0))
}

# The programs run side by side, each on copies of its own.
pids=()
for program in "${!command[@]}"; do
    check "$program" >"$work/report-$program" 2>&1 &
    pids+=($!)
done
failed=0
for pid in "${pids[@]}"; do
    wait "$pid" || failed=1
done
cat "$work"/report-*
[ "$failed" = 0 ] && echo "damaged files: every program reported them and changed nothing"
exit $failed
