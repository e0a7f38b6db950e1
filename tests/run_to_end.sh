#!/usr/bin/env bash
# Runs a test program and passes only when it ran to its end: it printed
# its own last word, the line that says all passed, and its exit code is 0.
# A Wine program whose server goes away mid-run exits 0 having printed
# little or nothing, or hangs, so neither alone will do.
#
#   run_to_end.sh PASSED_LINE COMMAND [ARG...]
#
# PASSED_LINE is an extended regular expression for a whole line, or
# gtest for GoogleTest's (a run of no test is no pass). The output is shown
# as it comes; a failure ends with one line that begins "run_to_end.sh: "
# and says why. When the prefix's Wine server (WINEPREFIX) runs as the
# program starts, the program is stopped as soon as that server ends.
set -uo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
HOZA_ROOT=$(cd "$here/.." && pwd)
source "$HOZA_ROOT/scripts/wine/prefix.sh"
passed=$1
shift
[ "$passed" = gtest ] && passed='\[  PASSED  \] [1-9][0-9]* tests?\.'
name=$(basename "${!#}")

# Through a file, not a pipe: Wine's helpers that the program may start
# keep what they were given open, and a reader waiting for a pipe's end
# would wait for ever.
log=$(mktemp)
gone=$log.server-gone
watch=
trap 'rm -f "$log" "$gone"; [ -z "$watch" ] || kill "$watch" 2>/dev/null' EXIT
"$@" >"$log" 2>&1 </dev/null &
pid=$!

server_lock=
if [ -n "${WINEPREFIX:-}" ] && hoza_prefix_server_runs; then
    server_lock=$(hoza_server_lock_file)
fi
if [ -n "$server_lock" ]; then
    # Waits for the server's lock, which comes free only when it ends, and
    # gives it back at once, for the next server; then stops the program,
    # if that pid is still this script's child.
    python3 -c 'import fcntl, os, signal, sys
lock, pid, gone, parent = sys.argv[1:]
f = open(lock, "r+")
fcntl.lockf(f, fcntl.LOCK_EX)
fcntl.lockf(f, fcntl.LOCK_UN)
open(gone, "w").close()
try:
    if open("/proc/%s/stat" % pid).read().rsplit(")", 1)[1].split()[1] == parent:
        os.kill(int(pid), signal.SIGKILL)
except OSError:
    pass' "$server_lock" "$pid" "$gone" "$$" &
    watch=$!
fi

tail -n +1 -s 0.2 --pid="$pid" -f "$log"
wait "$pid" 2>/dev/null
rc=$?
[ -z "$watch" ] || kill "$watch" 2>/dev/null

if [ -e "$gone" ]; then
    echo "run_to_end.sh: the Wine server of $WINEPREFIX ended while $name ran; $name was stopped"
    exit 1
fi
if [ "$rc" != 0 ]; then
    echo "run_to_end.sh: $name ended with exit code $rc"
    exit 1
fi
if ! tr -d '\r' <"$log" | grep -Eqx "$passed"; then
    echo "run_to_end.sh: $name ended with exit code 0 but never printed its last word (a line matching $passed):" \
        "it did not run to its end"
    exit 1
fi
