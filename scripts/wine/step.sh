# A step whose output is kept aside and shown only when it fails.
#
#   hoza_step WHAT COMMAND [ARG...]
#
# The output goes to a file of its own, never a pipe: Wine's helpers that
# a step starts keep what they were given open, and a reader waiting for a
# pipe's end would wait for ever. Returns the command's exit code.
hoza_step() {
    local what=$1 log rc=0
    shift
    log=$(mktemp)
    "$@" >"$log" 2>&1 </dev/null || rc=$?
    if [ "$rc" != 0 ]; then
        echo "$(basename "$0"): $what failed (exit code $rc): $*" >&2
        if [ -s "$log" ]; then
            echo "its output, last 20 lines:" >&2
            tail -n 20 "$log" | tr -d '\r' | sed 's/^/    /' >&2
        fi
    fi
    rm -f "$log"
    return "$rc"
}
