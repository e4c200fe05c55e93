#!/usr/bin/env bash
# Builds everything (every warning an error) and runs every test headless.
# --sanitize: then the same again in build-sanitize/, under AddressSanitizer
# and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
sanitize=false
[ "${1:-}" = --sanitize ] && sanitize=true
export QT_QPA_PLATFORM=offscreen
bash scripts/build.sh --dir build -DVORNA_WERROR=ON -DVORNA_SANITIZE=OFF
ctest --test-dir build --output-on-failure --parallel "$(nproc)"
if $sanitize; then
  bash scripts/build.sh --dir build-sanitize -DVORNA_WERROR=ON -DVORNA_SANITIZE=ON
  # Leaks are not looked for: Qt and fontconfig keep what they load until the
  # process ends. Every other finding stops the test with its report.
  export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
  ctest --test-dir build-sanitize --output-on-failure --parallel "$(nproc)"
fi
