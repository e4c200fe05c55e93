#!/usr/bin/env bash
# Configures and builds everything in build/ (parallel).
# Usage: build.sh [--dir BUILD_DIR] [CMAKE_OPTION...]
set -euo pipefail
cd "$(dirname "$0")/.."
build=build
if [ "${1:-}" = --dir ]; then
  build=$2
  shift 2
fi
bash scripts/deps.sh
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
cmake --build "$build" --parallel "$(nproc)"
