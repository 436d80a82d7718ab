#!/usr/bin/env bash
# Builds the program and the lessons (nothing else) and runs the demo lesson
# with the bundled system exercises and a data directory of its own
# (~/.local/share/mero/demo).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh demo
cmake -S . -B build -G Ninja >/dev/null
cmake --build build --target lessons
site="${XDG_DATA_HOME:-$HOME/.local/share}/mero/demo"
mkdir -p "$site/DATA"
[ -f "$site/MEROCONF" ] || echo "DEMO" > "$site/MEROCONF"
exec build/mero -MERO "$site" "$PWD/build/DEMO.TXT" "$@"
