# A private X display: an Xvfb started for the run, DISPLAY pointed at it.

HOZA_XVFB_PID=

# Starts it, 1024 x 768, or a screen as much larger as the DPI in HOZA_DPI
# is than 96 (2048 x 1536 at 192), as large as a real one of that DPI. Xvfb
# picks a free display number itself: one whose lock file is missing may
# still be held by a server in another mount namespace.
hoza_start_xvfb() {
    local dpi=${HOZA_DPI:-96} number
    number=$(mktemp)
    # One subshell that becomes Xvfb, so that $! is Xvfb's own pid.
    (
        hoza_close_locks
        exec Xvfb -displayfd 3 -screen 0 "$((1024 * dpi / 96))x$((768 * dpi / 96))x24" -nolisten tcp \
            3>"$number" >/dev/null 2>&1
    ) &
    HOZA_XVFB_PID=$!
    local i
    for i in $(seq 1 100); do
        grep -q '^[0-9][0-9]*$' "$number" && break
        kill -0 "$HOZA_XVFB_PID" 2>/dev/null || break
        sleep 0.1
    done
    if ! grep -q '^[0-9][0-9]*$' "$number"; then
        rm -f "$number"
        echo "Xvfb failed to start" >&2
        return 1
    fi
    export DISPLAY=":$(cat "$number")"
    rm -f "$number"
}

hoza_stop_xvfb() {
    if [ -n "$HOZA_XVFB_PID" ]; then
        kill "$HOZA_XVFB_PID" 2>/dev/null || true
        wait "$HOZA_XVFB_PID" 2>/dev/null || true
        HOZA_XVFB_PID=
    fi
}
