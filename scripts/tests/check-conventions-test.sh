#!/usr/bin/env bash
# The conventions check on small trees: a sound tree passes; a file name
# literal in a window, a handler of the main window, a silent catch and logic
# that reads the session are each named with their file and line.
set -euo pipefail
check="$(cd "$(dirname "$0")/.." && pwd)/check-conventions.sh"
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT

put() { mkdir -p "$tree/$(dirname "$1")"; printf '%s\n' "${@:2}" >"$tree/$1"; }
fail() { echo "FAIL: $*"; exit 1; }

put store/paths.h 'inline const QString catalogue = QStringLiteral("towar.vrd");'
put shell/menu.cpp '// reads vorna/towar.vrd' 'try {' '    run();' '} catch (const store::StoreError &) {' \
    '    // the end of the session follows anyway' '}'
put documents/tests/test_post.cpp 'firm.put(u"vorna/naklout.vrd"_s, lines);' '} catch (...) {' '    // thrown on purpose' '}'
put reports/Tov.h 'class Tov : public QDialog' '{' '    Q_OBJECT' '};'
put reports/Tov.cpp '#include "reports/Tov.h"' 'void Tov::fill() { show(desk::app().paths); }'
put reports/reportcommands.cpp 'void run() { report(desk::app().paths); }'
put shell/main.cpp 'int main() { desk::app().paths = {}; }'
output=$(bash "$check" "$tree") || fail "a sound tree was refused: $output"

put catalogue/NewKl.cpp 'QString path(const store::Paths &paths) { return paths.inData(u"klient.vrd"); }'
put printing/printcommands.cpp 'using Handler = std::function<void(shell::menu &window)>;'
put journals/browser.cpp 'void f()' '{' '    try {' '        g();' '    } catch (const store::StoreError &) {' '    }' '}'
put reports/goodsreport.cpp '#include "reports/goodsreport.h"' '#include "printing/LForm.h"' '' \
    'QStringList goodsReport() { return lines(desk::app().paths); }'
put printing/LForm.h 'class LForm : public QWidget' '{' '    Q_OBJECT' '};'
if output=$(bash "$check" "$tree"); then
    fail "four broken rules passed: $output"
fi
for expected in 'catalogue/NewKl.cpp:1: a data file named by a literal' \
    'printing/printcommands.cpp:1: a command handler that takes the main window' \
    'journals/browser.cpp:5: an empty catch block' \
    'reports/goodsreport.cpp:4: logic that reads desk::app()'; do
    [[ $output == *"$expected"* ]] || fail "not told: $expected; got: $output"
done
[[ $output == *'4 place(s)'* ]] || fail "more than the four places were told: $output"
echo "check-conventions-test: passed"
