#!/usr/bin/env bash
# Installs what is missing, builds everything and runs all tests under Wine.
# BUILD_DIR picks another build folder (default: build).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build="${BUILD_DIR:-$here/build}"
bash "$here/scripts/setup.sh"
cmake -S "$here" -B "$build" -G "Unix Makefiles" >/dev/null
cmake --build "$build" -j"$(nproc)"
cd "$build"
ctest --output-on-failure "$@"
