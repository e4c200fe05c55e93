#!/usr/bin/env bash
# Four rules of the tree that a grep can see:
# - no ".vrd" file name in a string literal outside store/ (store::Paths and
#   store::fileName name the files; tests, fixtures and benchmarks aside);
# - no command handler that names the main window (a handler gets
#   desk::CommandContext);
# - no empty catch block without a comment that says why;
# - desk::app() is read only by windows (a file that declares a Q_OBJECT
#   class or includes a header of its own folder that does), command handlers (*commands.cpp),
#   the program's wiring (main.cpp) and the session's own desk/app and
#   desk/failure; logic takes what it needs as arguments (tests, fixtures and
#   benchmarks aside).
# Prints each place with its file and line and fails when there is one.
#
#   bash scripts/check-conventions.sh [ROOT]   (ROOT: the source tree, by default this one)
set -euo pipefail
root=$(cd "${1:-$(dirname "$0")/..}" && pwd)
cd "$root"

sources() {
    find . -path './build*' -prune -o -path './.*' -prune -o -type f \( -name '*.h' -o -name '*.cpp' \) -print \
        | sed 's|^\./||' | sort
}

failures=0
tell() {
    echo "$1"
    failures=$((failures + 1))
}

# A ".vrd" inside a string literal; comments are not code.
while IFS= read -r hit; do
    tell "$hit: a data file named by a literal (use store::Paths or store::fileName)"
done < <(sources | grep -v -E '^store/|/tests/|/fuzz/|(^|/)bench/|fixture' \
    | { xargs -d '\n' grep -n -H -E '"[^"]*\.vrd' || true; } \
    | grep -v -E '^[^:]+:[0-9]+:[[:space:]]*//' | cut -d: -f1-2)

while IFS= read -r hit; do
    tell "$hit: a command handler that takes the main window (take desk::CommandContext)"
done < <(sources | { xargs -d '\n' grep -n -H -E 'function<void\((shell::)?menu *&' || true; } | cut -d: -f1-2)

# catch (...) { } with nothing but blanks between the braces.
while IFS= read -r hit; do
    tell "$hit: an empty catch block (say in a comment why the failure is left alone)"
done < <(sources | xargs -d '\n' awk '
    FNR == 1 { open = 0 }
    open && /^[[:space:]]*}/ { print FILENAME ":" line; open = 0; next }
    open && /[^[:space:]]/ { open = 0 }
    /catch[[:space:]]*\([^)]*\)[[:space:]]*\{[[:space:]]*\}/ { print FILENAME ":" FNR; next }
    /catch[[:space:]]*\([^)]*\)[[:space:]]*\{[[:space:]]*$/ { open = 1; line = FNR }
')

# A file that reads app() and is no window: neither it nor a header of its
# folder that it includes declares a Q_OBJECT class.
while IFS= read -r hit; do
    tell "$hit: logic that reads desk::app() (pass it what it needs; only windows and handlers read the session)"
done < <(sources | grep -v -E '/tests/|/fuzz/|(^|/)bench/|fixture|testing|^desk/(app|failure)\.|commands\.cpp$|(^|/)main\.cpp$' \
    | while IFS= read -r file; do
        line=$(grep -n -E '(^|[^[:alnum:]_.>])app\(\)' "$file" | grep -v -E '^[0-9]+:[[:space:]]*//' | head -1 | cut -d: -f1 || true)
        [[ -n $line ]] || continue
        grep -q 'Q_OBJECT' "$file" && continue
        window=0
        while IFS= read -r included; do
            [[ $(dirname "$included") == $(dirname "$file") ]] || continue
            if [[ -f $included ]] && grep -q 'Q_OBJECT' "$included"; then window=1; break; fi
        done < <(sed -n -E 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"([^"]+)".*/\1/p' "$file")
        ((window)) || echo "$file:$line"
    done)

if ((failures > 0)); then
    echo "check-conventions: $failures place(s) against the rules above"
    exit 1
fi
echo "check-conventions: no file name literal, no handler of the main window, no silent catch, no logic reading the session"
