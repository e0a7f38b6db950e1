# The Wine prefixes of the scripts' own, below build/: one run at a time
# in each, made anew when unfit, tuned, started at a DPI, and their Wine
# ended at the end. Any other prefix, such as the user's own that a real
# game folder runs in, is used as it is (player-prefix.sh).

# Set once this run started the prefix's server, which hoza_stop_wine then
# ends; a server that ran before is never ended here.
HOZA_WINE_STARTED=

hoza_own_prefix() {
    case "$WINEPREFIX/" in "$HOZA_ROOT/build/"*) return 0 ;; esac
    return 1
}

# The file that the prefix's Wine server holds a lock on while it runs,
# "lock" in its socket's folder: /tmp/<the name in the prefix's file
# wineserver>/server-<device>-<inode> (Debian's Wine), or
# /tmp/.wine-<uid>/server-<device>-<inode>. Nothing when neither is there.
hoza_server_lock_file() {
    [ -d "$WINEPREFIX" ] || return 0
    local id dir
    id=$(stat -c '%D' "$WINEPREFIX")-$(printf '%x' "$(stat -c '%i' "$WINEPREFIX")")
    for dir in "${TMPDIR:-/tmp}/$(cat "$WINEPREFIX/wineserver" 2>/dev/null)" "${TMPDIR:-/tmp}/.wine-$(id -u)"; do
        if [ -e "$dir/server-$id/lock" ]; then
            echo "$dir/server-$id/lock"
            return
        fi
    done
}

hoza_prefix_server_runs() {
    local lock
    lock=$(hoza_server_lock_file)
    [ -n "$lock" ] || return 1
    python3 -c 'import fcntl, sys
try:
    fcntl.lockf(open(sys.argv[1], "r+"), fcntl.LOCK_EX | fcntl.LOCK_NB)
except OSError:
    sys.exit(0)
sys.exit(1)' "$lock"
}

# Why the prefix must be made anew, or nothing when it is fit: made while
# 32-bit code could not run (its 32-bit system folder is filled only then),
# or a registry file that Wine cannot read (one cut short on a full disk
# has lost its header, and every later start fails with no word).
hoza_prefix_unfit() {
    [ -f "$WINEPREFIX/system.reg" ] || return 0
    if [ "$HOZA_I386" != none ] && [ ! -f "$WINEPREFIX/drive_c/windows/syswow64/kernel32.dll" ]; then
        echo "it cannot run 32-bit programs"
        return
    fi
    local reg
    for reg in system.reg user.reg userdef.reg; do
        if [ -e "$WINEPREFIX/$reg" ] && [ "$(head -c 23 "$WINEPREFIX/$reg")" != "WINE REGISTRY Version 2" ]; then
            echo "its registry file $reg cannot be read"
            return
        fi
    done
}

# Starts the prefix's wineserver and brings the prefix up to date; a
# prefix that is not the scripts' own is started as it is.
hoza_start_wine() {
    if ! hoza_own_prefix; then
        hoza_start_user_wine
        return
    fi
    if hoza_prefix_server_runs; then
        cat >&2 <<MSG
A Wine server already runs in $WINEPREFIX, though no other run holds
the prefix: one left by a run that was killed, or started by hand. It is
left alone. End it, then run again:
    WINEPREFIX=$WINEPREFIX wineserver -k
MSG
        return 1
    fi
    local why
    why=$(hoza_prefix_unfit)
    if [ -n "$why" ]; then
        echo "== $WINEPREFIX: $why: making it anew"
        rm -rf "$WINEPREFIX"
    fi
    mkdir -p "$WINEPREFIX"
    hoza_step "starting the Wine server" hoza_detached wineserver -p || return
    HOZA_WINE_STARTED=1
    hoza_step "bringing the prefix up to date" hoza_detached "$HOZA_WINE64" wineboot -u || return
    # Without a window manager Wine waits about 2 s after a shown window
    # closes, unless it manages the windows itself.
    hoza_step "setting a registry value" "$HOZA_WINE64" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f || return
    # Debian 12's Wine 8 looks for its own fonts (fonts-wine: Marlett, which
    # draws the caption buttons, Tahoma, ...) in "<data dir>\../fonts", a
    # name its file lookup rejects for the "/", so it never loads them, in
    # any prefix, 32- or 64-bit. Wine's own list of further font folders
    # loads that folder as the data folder would have been.
    hoza_step "setting a registry value" "$HOZA_WINE64" reg add 'HKCU\Software\Wine\Fonts' /v Path /d 'Z:\usr\share\wine\fonts' /f || return
    local face faces
    faces=$(hoza_faces_to_link)
    while IFS= read -r face; do
        [ -n "$face" ] || continue
        hoza_step "linking a font" "$HOZA_WINE64" reg add "$HOZA_FONT_LINK_KEY" /v "$face" /t REG_MULTI_SZ /d "$HOZA_FONT_LINK" /f || return
    done <<<"$faces"
    # The DPI that HOZA_DPI asks for, else 96, which every suite but the
    # DPI runs expects; an interrupted run may have left another.
    local dpi
    dpi=$({ "$HOZA_WINE64" reg query 'HKCU\Control Panel\Desktop' /v LogPixels 2>/dev/null </dev/null || true; } \
        | tr -d '\r' | awk '$1 == "LogPixels" { print $3 }')
    [ "$((${dpi:-96}))" = "${HOZA_DPI:-96}" ] || hoza_wine_dpi "${HOZA_DPI:-96}"
}

# Sets the system's DPI of the prefix (LogPixels under HKCU\Control
# Panel\Desktop, which each Wine program reads as it starts; none is 96) and
# starts Wine anew, so that its desktop runs at that DPI too, and on the
# display now set.
hoza_wine_dpi() {
    hoza_step "setting $1 DPI" "$HOZA_WINE64" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f || return
    wineserver -k >/dev/null 2>&1 </dev/null || true
    wineserver -w
    hoza_step "starting the Wine server" hoza_detached wineserver -p || return
    HOZA_WINE_STARTED=1
    # Its helpers start with the first program: started here, on the
    # display now set, they keep nothing that a caller waits on.
    hoza_step "starting Wine at $1 DPI" hoza_detached "$HOZA_WINE64" wineboot
}

hoza_stop_wine() {
    if [ -n "$HOZA_WINE_STARTED" ]; then
        wineserver -k >/dev/null 2>&1 </dev/null || true
        HOZA_WINE_STARTED=
    fi
}
