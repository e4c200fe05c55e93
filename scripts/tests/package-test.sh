#!/usr/bin/env bash
# The Debian package as a user gets it: cpack makes it from the build, dpkg -x
# unpacks it into a temporary root, and the programs installed there start up
# on a small firm and run a tool without a window; the package names what the
# programs need, and holds each program's help, .desktop file, icons and man page.
# Usage: package-test.sh BUILD_DIR
set -euo pipefail
export VORNA_TODAY=2026-12-14T10:00:00
export QT_QPA_PLATFORM=offscreen
build=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL $*"; exit 1; }

(cd "$work" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/package" >"$work/cpack.log" 2>&1) \
    || { tail -20 "$work/cpack.log"; fail "cpack -G DEB"; }
deb=$(ls "$work"/package/*.deb)
depends=$(dpkg-deb -f "$deb" Depends)
for needed in libqt6widgets6 libqt6printsupport6 libarchive13 qt6-qpa-plugins fonts-dejavu-core qt6-translations-l10n; do
    [[ $depends == *"$needed"* ]] || fail "the package does not depend on $needed: $depends"
done
dpkg -x "$deb" "$work/root"
usr=$work/root/usr
for program in vornadesk zeltest zeltune zelmaker zelforw zelturn zelcount; do
    [ -x "$usr/bin/$program" ] || fail "no program $program"
    desktop=$usr/share/applications/$program.desktop
    grep -qx "Exec=$program --home-firm" "$desktop" || fail "$desktop does not start $program in the home's firm"
    grep -qx "Icon=$program" "$desktop" || fail "$desktop names no icon"
    [ -s "$usr/share/icons/hicolor/scalable/apps/$program.svg" ] || fail "no SVG icon of $program"
    for size in 16 32 48 256; do
        [ -s "$usr/share/icons/hicolor/${size}x${size}/apps/$program.png" ] || fail "no ${size}px icon of $program"
    done
    ls "$usr/share/man/man1/$program.1"* >/dev/null 2>&1 || fail "no man page of $program"
done
zcat -f "$usr"/share/man/man1/zeltest.1* | grep -q 'batch' || fail "the man page of zeltest does not tell --batch"
zcat -f "$usr"/share/man/man1/zeltest.1* | grep -q 'Тест базы данных' || fail "the man page of zeltest lost its Cyrillic"
[ -s "$usr/share/vornadesk/help/help-101.html" ] || fail "no help pages"

firm=$work/firm
"$build/bin/vorna_generate" --goods 10 --groups 2 --clients 4 --bases 2 --warehouses 1 --lots 10 --journal 10 \
    --end 12-11-2026 --out "$firm" >/dev/null || fail "cannot generate the firm"
printf 'Фирма,3420, 4800\r\n' | iconv -f utf-8 -t cp1251 >"$firm/vorna/cennik.vrd"
"$usr/bin/vornadesk" --startup-only --dir "$firm" >"$work/startup.log" 2>&1 \
    || { cat "$work/startup.log"; fail "the installed vornadesk --startup-only"; }
[ "$(sed -n '3s/\r$//p' "$firm/vorna.cnf")" = 12-14-2026 ] || fail "the installed start-up did not write the working day"
rm -f "$firm/.vornadesk.lock"
"$usr/bin/zeltest" --batch --dir "$firm" >"$work/zeltest.log" 2>&1 || { cat "$work/zeltest.log"; fail "the installed zeltest --batch"; }
[ -s "$work/zeltest.log" ] || fail "the installed zeltest --batch wrote no log"
# Started from the desktop's menu, wherever the desktop starts it, a program
# works in the firm of the home (~/vornadesk): the .desktop file's own command.
home=$work/home
"$build/bin/vorna_generate" --goods 10 --groups 2 --clients 4 --bases 2 --warehouses 1 --lots 10 --journal 10 \
    --end 12-11-2026 --out "$home/vornadesk" >/dev/null || fail "cannot generate the home's firm"
printf 'Фирма,3420, 4800\r\n' | iconv -f utf-8 -t cp1251 >"$home/vornadesk/vorna/cennik.vrd"
command_of() { sed -n 's/^Exec=//p' "$usr/share/applications/$1.desktop"; }
read -ra launch <<<"$(command_of vornadesk)"
(cd "$work" && HOME=$home "$usr/bin/${launch[0]}" "${launch[@]:1}" --startup-only) >"$work/menu.log" 2>&1 \
    || { cat "$work/menu.log"; fail "vornadesk from its .desktop file"; }
[ "$(sed -n '3s/\r$//p' "$home/vornadesk/vorna.cnf")" = 12-14-2026 ] || fail "the menu's vornadesk did not work in ~/vornadesk"
[ ! -e "$work/vorna.cnf" ] && [ ! -e "$work/vorna" ] || fail "the menu's vornadesk made a firm where the desktop started it"
rm -f "$home/vornadesk/.vornadesk.lock"
read -ra launch <<<"$(command_of zeltest)"
(cd "$work" && HOME=$home "$usr/bin/${launch[0]}" "${launch[@]:1}" --batch) >"$work/menu-zeltest.log" 2>&1 \
    || { cat "$work/menu-zeltest.log"; fail "zeltest from its .desktop file"; }
[ -s "$home/vornadesk/vorna2000test.dat" ] && [ ! -e "$work/vorna2000test.dat" ] || fail "the menu's zeltest did not test ~/vornadesk"
empty_home=$work/empty-home
mkdir -p "$empty_home"
(cd "$work" && HOME=$empty_home "$usr/bin/zeltest" --home-firm --batch) >"$work/no-firm.log" 2>&1 && fail "zeltest ran without a firm"
grep -q "$empty_home/vornadesk" "$work/no-firm.log" || fail "zeltest without a firm does not name the folder"
echo "the package installs and runs"
