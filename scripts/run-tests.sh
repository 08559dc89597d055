#!/usr/bin/env bash
# Installs what is missing, builds everything and runs all tests under Wine.
# BUILD_DIR picks another build folder (default: build).
# Each test program runs its cases in a shuffled order from a fixed seed, printed with
# the results; TEST_SHUFFLE_SEED (1-99999) picks another.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build="${BUILD_DIR:-$here/build}"
seed="${TEST_SHUFFLE_SEED:-7275}"
BUILD_DIR="$build" bash "$here/scripts/build.sh"
cd "$build"
echo "Test order: --gtest_shuffle --gtest_random_seed=$seed (TEST_SHUFFLE_SEED picks another)"
GTEST_SHUFFLE=1 GTEST_RANDOM_SEED="$seed" ctest --output-on-failure "$@"
