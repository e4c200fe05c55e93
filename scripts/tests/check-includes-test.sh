#!/usr/bin/env bash
# The include check on small trees: a tree that follows the layer table
# passes, and one wrong include (printing/ reaching up into shell/) fails
# with its file and line named.
set -euo pipefail
check="$(cd "$(dirname "$0")/.." && pwd)/check-includes.sh"
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT

put() { mkdir -p "$tree/$(dirname "$1")"; printf '%s\n' "${@:2}" >"$tree/$1"; }
fail() { echo "FAIL: $*"; exit 1; }

put store/clock.h '#pragma once' '#include "platform/clock.h"' '#include <QString>'
put desk/app.h '#pragma once' '#include "store/files.h"' '#include "platform/dialogs.h"'
put printing/LForm.cpp '#include "printing/LForm.h"' '#include "desk/app.h"' '#include "store/numbers.h"'
put printing/tests/test_lform.cpp '#include "platform/testing.h"' '#include "desk/testing.h"' '#include "printfixture.h"' \
    '#include "printing/tests/printfixture.h"'
put shell/main.cpp '#include "printing/printcommands.h"' '#include "journals/browser.h"'
put tools/zelmaker/main.cpp '#include "tools/common/commandline.h"' '#include "store/journal.h"'

output=$(bash "$check" "$tree") || fail "a tree that follows the table was refused: $output"

put printing/Printor.cpp '#include "printing/Printor.h"' '#include "shell/menu.h"'
if output=$(bash "$check" "$tree"); then
    fail "printing/ including shell/ passed: $output"
fi
[[ $output == *'printing/Printor.cpp:2: printing may not include "shell/menu.h"'* ]] \
    || fail "the wrong include is not named with its file and line: $output"
[[ $(grep -c 'may not include' <<<"$output") == 1 ]] || fail "more than the one wrong include was told: $output"

put tools/zeltune/tests/test_form1.cpp '#include "tools/zeltest/databasetest.h"'
output=$(bash "$check" "$tree") && fail "one tool including another passed: $output"
[[ $output == *'tools/zeltune may not include "tools/zeltest/databasetest.h"'* ]] || fail "$output"

echo "check-includes-test: passed"
