#!/usr/bin/env bash
# Runs the DPI test program at each DPI given, in the test prefix
# (WINEPREFIX) with Wine started anew at that DPI on a private Xvfb as large
# as a real screen of it:
#
#   dpi_runs.sh WINE_LOADER TEST_PROGRAM DPI...
#
# The prefix and its Wine are left as they were found: at 96 DPI, its
# server running.
set -Eeuo pipefail
# A step that fails ends the run; say which, as its own output may be gone.
trap 'echo "$(basename "$0"): failed: $BASH_COMMAND (line $LINENO)" >&2' ERR
source "$(dirname "${BASH_SOURCE[0]}")/../scripts/wine-env.sh"
loader=$1
test_exe=$2
shift 2

back_to_96() {
    hoza_wine_dpi 96
    hoza_stop_xvfb
}
trap back_to_96 EXIT

status=0
for dpi in "$@"; do
    hoza_stop_xvfb
    HOZA_DPI=$dpi hoza_start_xvfb
    hoza_wine_dpi "$dpi"
    echo "== $dpi DPI"
    HOZA_TEST_DPI=$dpi "$loader" "$test_exe" </dev/null || status=1
done
exit "$status"
