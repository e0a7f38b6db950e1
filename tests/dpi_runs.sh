#!/usr/bin/env bash
# Runs the DPI test program at each DPI given, in the test prefix
# (WINEPREFIX) with Wine started anew at that DPI on a private Xvfb as large
# as a real screen of it:
#
#   dpi_runs.sh WINE_LOADER TEST_PROGRAM DPI...
#
# The prefix and its Wine are left as they were found, whatever fails: at
# 96 DPI, its server running on the caller's display.
set -Eeuo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
[ -n "${HOZA_I386:-}" ] || exec "$here/../scripts/i386.sh" bash "$here/dpi_runs.sh" "$@"
# A step that fails ends the run; say which.
trap 'echo "$(basename "$0"): failed: $BASH_COMMAND (line $LINENO)" >&2' ERR
source "$here/../scripts/wine-env.sh"
loader=$1
test_exe=$2
shift 2

# Wine's helpers are started anew on the caller's display before this
# run's own goes.
callers_display=${DISPLAY:-}
back_to_96() {
    local rc=$? back=0
    set +e
    export DISPLAY=$callers_display
    hoza_wine_dpi 96 || back=1
    hoza_stop_xvfb
    [ "$back" = 0 ] || echo "$(basename "$0"): the prefix could not be set back to 96 DPI" >&2
    [ "$rc" = 0 ] && [ "$back" = 0 ] || exit 1
}
trap back_to_96 EXIT

status=0
for dpi in "$@"; do
    hoza_stop_xvfb
    HOZA_DPI=$dpi hoza_start_xvfb
    hoza_wine_dpi "$dpi"
    echo "== $dpi DPI"
    HOZA_TEST_DPI=$dpi bash "$here/run_to_end.sh" gtest "$loader" "$test_exe" || status=1
done
exit "$status"
