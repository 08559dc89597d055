#!/usr/bin/env bash
# Installs what is missing and builds everything into BUILD_DIR (default: build).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build="${BUILD_DIR:-$here/build}"
bash "$here/scripts/setup.sh"
cmake -S "$here" -B "$build" -G "Unix Makefiles" >/dev/null
cmake --build "$build" -j"$(nproc)"
