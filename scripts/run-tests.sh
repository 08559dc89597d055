#!/usr/bin/env bash
# Installs what is missing, builds everything and runs all tests under Wine.
# BUILD_DIR picks another build folder (default: build).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build="${BUILD_DIR:-$here/build}"
BUILD_DIR="$build" bash "$here/scripts/build.sh"
cd "$build"
ctest --output-on-failure "$@"
