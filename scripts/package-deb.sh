#!/usr/bin/env bash
# Builds the Debian package of mero (a release build in build-deb/) and checks
# it with lintian. Usage: scripts/package-deb.sh [OUTPUT_DIR]   (default: .)
set -euo pipefail
cd "$(dirname "$0")/.."
out=$(realpath -m "${1:-.}")
bash scripts/setup.sh
cmake -S . -B build-deb -G Ninja -DCMAKE_BUILD_TYPE=Release -DMERO_TESTS=OFF -DMERO_BENCH=OFF >/dev/null
cmake --build build-deb
(cd build-deb && cpack -G DEB -B "$out" >/dev/null)
rm -rf "$out/_CPack_Packages"
deb=$(ls -t "$out"/mero_*.deb | head -1)
lintian "$deb"
echo "$deb"
