# One run at a time in each Wine prefix of the scripts' own: a lock beside
# the prefix, held for as long as the shell that took it runs.
#
# The descriptors of the locks taken, in this shell and the scripts that
# started it, one a line; kept out of the processes that may outlive a run
# (Wine's server and helpers, Xvfb: hoza_detached), which would hold a lock
# after its run.
export HOZA_LOCK_FDS=${HOZA_LOCK_FDS:-}

# Takes the lock of WINEPREFIX (the file WINEPREFIX.lock), or says who holds
# it and returns 1.
hoza_lock_prefix() {
    local lock=$WINEPREFIX.lock fd
    mkdir -p "$(dirname "$lock")"
    exec {fd}>>"$lock"
    if ! flock -n "$fd"; then
        eval "exec $fd>&-"
        echo "another run uses the Wine prefix $WINEPREFIX: wait for it to end, or give this one another WINEPREFIX." >&2
        echo "Its lock $lock is held by:" >&2
        hoza_lock_holders "$lock" >&2
        return 1
    fi
    HOZA_LOCK_FDS="$HOZA_LOCK_FDS $fd"
}

# The processes that hold a file open, one a line: pid and command line.
hoza_lock_holders() {
    local f pid
    for f in /proc/[0-9]*/fd/*; do
        [ "$(readlink "$f" 2>/dev/null)" = "$1" ] || continue
        pid=${f#/proc/}; pid=${pid%%/*}
        echo "    pid $pid: $(tr '\0' ' ' <"/proc/$pid/cmdline" 2>/dev/null)"
    done | sort -u
}

# Closes the locks' descriptors in this shell: for a subshell that then
# becomes a process that may outlive the run.
hoza_close_locks() {
    local fd
    for fd in $HOZA_LOCK_FDS; do
        eval "exec $fd>&-"
    done
}

# Runs a command without the locks' descriptors and waits for it.
hoza_detached() {
    (
        hoza_close_locks
        exec "$@"
    )
}
