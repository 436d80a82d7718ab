#!/usr/bin/env bash
# Builds mero and everything else (tests, benchmarks) and runs every test.
# Usage: scripts/test.sh [BUILD_DIR] [extra cmake options...]
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build}
bash scripts/build.sh "$@"
ctest --test-dir "$dir" --output-on-failure --no-tests=error -j "$(nproc)"
