#!/usr/bin/env bash
# Checks that every Debian package the build needs is present and installs the
# missing ones (as root, or through sudo). Safe to run again and again.
# Usage: scripts/setup.sh [demo]   (demo: only what building the program needs)
set -euo pipefail
packages=(build-essential cmake ninja-build libncurses-dev)
if [ "${1:-}" != demo ]; then
  # The tests, the benchmarks, the clang build, the end-to-end tests and the
  # packaging tests (dpkg-shlibdeps, lintian, man).
  packages+=(clang libgtest-dev libgmock-dev libbenchmark-dev tmux dpkg-dev lintian man-db file)
fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "mero setup: installing ${missing[*]}" >&2
if [ "$(id -u)" -eq 0 ]; then sudo=(); elif command -v sudo >/dev/null; then sudo=(sudo); else
  echo "mero setup: please install these Debian packages: ${missing[*]}" >&2; exit 1; fi
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq "${missing[@]}" || {
  echo "mero setup: could not install ${missing[*]}; please install them and try again" >&2; exit 1; }
