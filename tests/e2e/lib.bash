# Shared helpers of the end-to-end scripts: $MERO is the program, $FIX the
# fixtures folder, $WORK a fresh temporary directory removed at exit.
set -euo pipefail
MERO=$1
FIX=$2
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
expect_eq() { [ "$1" == "$2" ] || fail "$3: expected [$2], got [$1]"; }
finish() { [ "$failures" -eq 0 ] || exit 1; echo "ok"; }
