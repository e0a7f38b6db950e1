#!/usr/bin/env bash
# Runs test programs with Wine in another language, where the system's code
# page is not 932, in a test prefix of that language's own
# (build/wineprefix-test-LANGUAGE, made here when missing):
#
#   locale_runs.sh LOCALE WINE_LOADER DPI_TEST_PROGRAM TEST_PROGRAM...
#
# The DPI test program runs at 96, 144 and 192 DPI (tests/dpi_runs.sh; "-"
# for none), the others once each, all but the picture's cases, which no
# code page touches. The prefix's Wine is ended at the end.
set -Eeuo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
[ -n "${HOZA_I386:-}" ] || exec "$here/../scripts/i386.sh" bash "$here/locale_runs.sh" "$@"
# A step that fails ends the run; say which.
trap 'echo "$(basename "$0"): failed: $BASH_COMMAND (line $LINENO)" >&2' ERR
export HOZA_LOCALE=$1 WINEPREFIX
WINEPREFIX="$(cd "$here/.." && pwd)/build/wineprefix-test-${1%%.*}"
source "$here/../scripts/wine-env.sh"
loader=$2
dpi_exe=$3
shift 3
hoza_lock_prefix
trap hoza_cleanup EXIT
export GTEST_FILTER='-Files/Picture.*:Files/E2ePicture.*:Dpi.PictureFillsItsPlaceSmoothly'

echo "== $HOZA_LOCALE in $WINEPREFIX"
hoza_start_wine
status=0
for exe in "$@"; do
    echo "== $(basename "$exe")"
    bash "$here/run_to_end.sh" gtest "$loader" "$exe" || status=1
done
if [ "$dpi_exe" != - ]; then
    bash "$here/dpi_runs.sh" "$loader" "$dpi_exe" 96 144 192 || status=1
fi
exit "$status"
