#!/usr/bin/env bash
# Builds everything and starts vornadesk on a firm directory (default: a new
# one in ./firm; give another path as the first argument).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
firm="${1:-firm}"
mkdir -p "$firm"
exec ./build/bin/vornadesk --dir "$firm"
