#!/usr/bin/env bash
# Installs what is missing, builds everything and runs all tests under Wine.
# BUILD_DIR picks another build folder (default: build).
# Each test program runs its cases in a shuffled order, the same for all programs;
# TEST_SHUFFLE_SEED (1-99999) repeats the order of an earlier run, which prints its seed.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build="${BUILD_DIR:-$here/build}"
seed="${TEST_SHUFFLE_SEED:-$((RANDOM % 99999 + 1))}"
BUILD_DIR="$build" bash "$here/scripts/build.sh"
cd "$build"
echo "Test order: --gtest_shuffle --gtest_random_seed=$seed (TEST_SHUFFLE_SEED=$seed repeats it)"
GTEST_SHUFFLE=1 GTEST_RANDOM_SEED="$seed" ctest --output-on-failure "$@"
