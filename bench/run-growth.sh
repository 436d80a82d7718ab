#!/usr/bin/env bash
# Builds mero and its goal benchmarks and writes the tables of
# docs/performance.md (the goals and how the costs grow) from one run.
# Usage: bench/run-growth.sh [BUILD_DIR]   (default: build)
# The run takes about a minute and needs about 1 GB in $TMPDIR (or /tmp).
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build}
bash scripts/build.sh "$dir" >/dev/null
doc=docs/performance.md
tables=$(mktemp)
trap 'rm -f "$tables" "$tables.doc"' EXIT
{
  echo "Measured on $(date -u +%Y-%m-%d) on $(nproc) processors ($(uname -sr)), load average" \
       "$(cut -d' ' -f1-3 /proc/loadavg) at the start."
  "$dir/bench/goals/bench_goals" --markdown growth
} >"$tables"
# The tables go between the two marker lines; the rest of the page stays.
awk -v tables="$tables" '
  /^<!-- tables begin -->$/ { print; while ((getline line < tables) > 0) print line; skip = 1; next }
  /^<!-- tables end -->$/ { skip = 0 }
  !skip { print }
' "$doc" >"$tables.doc"
mv "$tables.doc" "$doc"
echo "wrote $doc"
