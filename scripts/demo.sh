#!/usr/bin/env bash
# The main job. Until the COM module exists it builds and runs the tests of what exists.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
exec bash "$here/scripts/run-tests.sh"
