# Sourced by the scripts that run Windows programs: makes sure Wine's 32-bit
# side can run, and prepares a Wine prefix and an X display. Call
# hoza_cleanup at the end (the scripts trap it), which ends only what was
# started here.
#
# The shipped Hoza.exe is 32-bit. Some kernels execute no 32-bit x86 code at
# all; there the calling script is run again inside a private user and mount
# namespace whose own binfmt_misc hands 32-bit programs to qemu-i386 (see
# scripts/setup.sh for where that comes from). Nothing outside the
# namespace changes. Source this before starting anything you want to keep:
# on such a machine the script starts over from its first line.

HOZA_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
source "$HOZA_ROOT/scripts/qemu-i386.sh"

# How 32-bit programs run. native: the kernel runs them; qemu: inside the
# namespace; none: not at all, when the caller set HOZA_EMULATE_I386=0 (the
# benchmark, which would otherwise time the emulator).
if [ -z "${HOZA_I386:-}" ]; then
    if /usr/lib/wine/wine --version >/dev/null 2>&1; then
        export HOZA_I386=native
    elif [ "${HOZA_EMULATE_I386:-1}" = 0 ]; then
        export HOZA_I386=none
    else
        if [ ! -x "$HOZA_QEMU_I386" ]; then
            echo "this kernel runs no 32-bit code and $HOZA_QEMU_I386 is missing: run scripts/setup.sh" >&2
            exit 1
        fi
        export HOZA_I386=qemu
        exec unshare --user --map-root-user --mount --fork -- \
            bash "$(cd "$(dirname "$0")" && pwd)/$(basename "$0")" "$@"
    fi
fi
if [ "$HOZA_I386" = qemu ] && [ ! -e /proc/sys/fs/binfmt_misc/hoza-i386 ]; then
    # A binfmt_misc of this namespace's own needs Linux 6.7 or later.
    if ! mount -t binfmt_misc binfmt_misc /proc/sys/fs/binfmt_misc 2>/dev/null; then
        echo "cannot mount a private binfmt_misc (it needs Linux 6.7 or later)" >&2
        exit 1
    fi
    # 32-bit little-endian ELF executables and shared objects for i386; F:
    # the interpreter is opened now, so it works in any mount namespace.
    printf '%s' ':hoza-i386:M::\x7fELF\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\x03\x00:\xff\xff\xff\xff\xff\xfe\xfe\x00\xff\xff\xff\xff\xff\xff\xff\xff\xfe\xff\xff\xff:'"$HOZA_QEMU_I386"':F' \
        >/proc/sys/fs/binfmt_misc/register
    if ! /usr/lib/wine/wine --version >/dev/null 2>&1; then
        echo "Wine's 32-bit loader does not run under $HOZA_QEMU_I386" >&2
        exit 1
    fi
fi

export HOZA_WINE32=/usr/lib/wine/wine
export HOZA_WINE64=/usr/lib/wine/wine64

# A 64-bit prefix runs both builds. Its 32-bit system folder is filled only
# when the prefix is made while 32-bit code runs, so a prefix of the
# scripts' own made without it is made anew.
export WINEPREFIX=${WINEPREFIX:-$HOZA_ROOT/build/wineprefix}
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES="mscoree,mshtml="
# Wine takes its code page from the locale: Japanese (932) unless
# HOZA_LOCALE names another, such as en_US.UTF-8 (1252). A shell that
# started before setup.sh made the locale cannot take it up itself, and
# warns so; the programs it starts can.
export HOZA_LOCALE=${HOZA_LOCALE:-ja_JP.UTF-8}
{ export LC_ALL=$HOZA_LOCALE; } 2>/dev/null

# Links of the fonts that Wine draws frames, message boxes and its default
# control font in, to a font with kanji (fonts-ipafont-gothic).
HOZA_FONT_LINK_KEY='HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontLink\SystemLink'
HOZA_FONT_LINK='ipag.ttf,IPAGothic'

HOZA_XVFB_PID=

# Starts a private Xvfb and points DISPLAY at it: 1024 x 768, or a screen as
# much larger as the DPI in HOZA_DPI is than 96 (2048 x 1536 at 192), as
# large as a real one of that DPI. Xvfb picks a free display number itself:
# one whose lock file is missing may still be held by a server in another
# mount namespace.
hoza_start_xvfb() {
    local dpi=${HOZA_DPI:-96} number
    number=$(mktemp)
    Xvfb -displayfd 3 -screen 0 "$((1024 * dpi / 96))x$((768 * dpi / 96))x24" -nolisten tcp \
        3>"$number" >/dev/null 2>&1 &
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

# Prefixes below build/ are the scripts' own: made anew when unfit, tuned,
# and their Wine ended at the end. Any other, such as the user's own that a
# real game folder runs in, is used as it is: never deleted or changed by
# the scripts, and the Wine programs running in it are left alone.
hoza_own_prefix() {
    case "$WINEPREFIX/" in "$HOZA_ROOT/build/"*) return 0 ;; esac
    return 1
}

# Starts the prefix's wineserver and brings the prefix up to date. All
# output goes to /dev/null: Wine's helpers would otherwise hold our stdout
# open, and a reader waiting for its end would wait for ever.
hoza_start_wine() {
    if ! hoza_own_prefix; then
        hoza_start_user_wine
        return
    fi
    if [ "$HOZA_I386" != none ] && [ -f "$WINEPREFIX/system.reg" ] \
        && [ ! -f "$WINEPREFIX/drive_c/windows/syswow64/kernel32.dll" ]; then
        echo "== $WINEPREFIX cannot run 32-bit programs: making it anew"
        rm -rf "$WINEPREFIX"
    fi
    mkdir -p "$WINEPREFIX"
    wineserver -p >/dev/null 2>&1 </dev/null
    "$HOZA_WINE64" wineboot -u >/dev/null 2>&1 </dev/null
    # Without a window manager Wine waits about 2 s after a shown window
    # closes, unless it manages the windows itself.
    "$HOZA_WINE64" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1 </dev/null
    # Debian 12's Wine 8 looks for its own fonts (fonts-wine: Marlett, which
    # draws the caption buttons, Tahoma, ...) in "<data dir>\../fonts", a
    # name its file lookup rejects for the "/", so it never loads them, in
    # any prefix, 32- or 64-bit. Wine's own list of further font folders
    # loads that folder as the data folder would have been.
    "$HOZA_WINE64" reg add 'HKCU\Software\Wine\Fonts' /v Path /d 'Z:\usr\share\wine\fonts' /f >/dev/null 2>&1 </dev/null
    local face
    hoza_faces_to_link | while IFS= read -r face; do
        "$HOZA_WINE64" reg add "$HOZA_FONT_LINK_KEY" /v "$face" /t REG_MULTI_SZ /d "$HOZA_FONT_LINK" /f >/dev/null 2>&1 </dev/null
    done
    # The DPI that HOZA_DPI asks for, else 96, which every suite but the
    # DPI runs expects; an interrupted run may have left another.
    local dpi
    dpi=$({ "$HOZA_WINE64" reg query 'HKCU\Control Panel\Desktop' /v LogPixels 2>/dev/null </dev/null || true; } \
        | tr -d '\r' | awk '$1 == "LogPixels" { print $3 }')
    [ "$((${dpi:-96}))" = "${HOZA_DPI:-96}" ] || hoza_wine_dpi "${HOZA_DPI:-96}"
}

# The fonts of the prefix that need a link to draw kanji, one a line.
# Wine draws captions and message boxes in the font that "MS Shell Dlg"
# stands for: Tahoma, outside Chinese and Korean, where Wine finds its own
# (in the scripts' prefixes on Wine 8, in every prefix on Wine 10), and
# Wine 10 draws controls without a font of their own in its bitmap System
# font, which it links to Tahoma's links. Neither has kanji, and the links
# that Wine writes name only fonts that are not installed: Japanese shows
# as boxes. Captions are drawn in the bold face, which Wine 8 links apart.
# Wine writes the links anew whenever the prefix starts under another code
# page. Wine 8 in Japanese draws all of it in the Japanese font; a link
# there would have it draw the controls in Tahoma instead, unlike players'
# own prefixes.
hoza_faces_to_link() {
    local major
    major=$("$HOZA_WINE64" --version | sed -n 's/^wine-\([0-9]*\).*/\1/p')
    case "$HOZA_LOCALE" in
        ja_JP*) [ "${major:-99}" -le 8 ] && return ;;
    esac
    printf 'Tahoma\nTahoma Bold\n'
}

# Sets the system's DPI of the prefix (LogPixels under HKCU\Control
# Panel\Desktop, which each Wine program reads as it starts; none is 96) and
# starts Wine anew, so that its desktop runs at that DPI too, and on the
# display now set.
hoza_wine_dpi() {
    "$HOZA_WINE64" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null 2>&1 </dev/null
    wineserver -k >/dev/null 2>&1 </dev/null || true
    wineserver -w
    wineserver -p >/dev/null 2>&1 </dev/null
    # Its helpers start with the first program and keep its output open:
    # started here, they keep nothing that a caller waits on.
    "$HOZA_WINE64" wineboot >/dev/null 2>&1 </dev/null
}

# Starts Wine in a prefix that is not the scripts' own, as running any Wine
# program there would: Wine makes the prefix if there is none, or brings it
# up to date. A prefix without the 32-bit side that Hoza.exe needs is
# reported, not repaired: Wine's update does not add that side afterwards.
hoza_start_user_wine() {
    local loader=$HOZA_WINE64
    if [ -f "$WINEPREFIX/system.reg" ]; then
        if [ "$(sed -n 's/^#arch=//p' "$WINEPREFIX/system.reg" | head -n 1)" = win32 ]; then
            loader=$HOZA_WINE32
        elif [ "$HOZA_I386" != none ] && [ ! -f "$WINEPREFIX/drive_c/windows/syswow64/kernel32.dll" ]; then
            hoza_report_prefix_without_32bit
            return 1
        fi
    else
        echo "== making the Wine prefix $WINEPREFIX (first use: this takes a minute or two)"
    fi
    # Wine's messages go to a file: its helpers may keep what they got open.
    # Bounded, generously: making a prefix under emulation takes minutes.
    local log rc=0 bound=300
    log=$(mktemp)
    timeout "$bound" "$loader" cmd /c exit >/dev/null 2>"$log" </dev/null || rc=$?
    if [ "$rc" = 124 ]; then
        echo "Wine did not start in the prefix $WINEPREFIX within $bound s; stopped waiting for it" >&2
    elif [ "$rc" != 0 ]; then
        echo "Wine does not start in the prefix $WINEPREFIX:" >&2
        tail -n 5 "$log" >&2
    fi
    rm -f "$log"
    [ "$rc" = 0 ]
}

hoza_report_prefix_without_32bit() {
    local why="This kernel runs no 32-bit code, and the prefix was made outside
the emulation that these scripts set up for it."
    [ "$HOZA_I386" = native ] && why="Wine's 32-bit side (Debian's wine32) was missing when it was made."
    cat >&2 <<EOF
The Wine prefix $WINEPREFIX cannot run 32-bit programs such as Hoza.exe:
it has no 32-bit system files (drive_c/windows/syswow64), and Wine does not
add them to a prefix afterwards.
$why
The prefix is left as it is. Either:
  - give the game a prefix of its own, made here with 32-bit support:
        WINEPREFIX=\$HOME/.wine-hoza scripts/run.sh FOLDER
    (the game's settings then live in that prefix: start the game there too)
  - or move this prefix aside and run again, which makes a new one with
    32-bit support; then copy over from the old one what you still need:
        mv $WINEPREFIX $WINEPREFIX.old
EOF
}

# Told where a prefix that is not the scripts' own would draw the launcher's
# Japanese as boxes; the argument names what draws so.
hoza_report_kanji_boxes() {
    local wine=wine face faces
    [ "$HOZA_I386" = qemu ] && wine=$HOZA_WINE64
    faces=$(hoza_faces_to_link)
    if [ -z "$faces" ]; then
        echo "In the Wine prefix $WINEPREFIX the launcher's Japanese text shows as boxes ($1):" \
            "Wine finds no Japanese font. Install one (Debian: fonts-ipafont-gothic)." >&2
        return
    fi
    cat >&2 <<EOF
In the Wine prefix $WINEPREFIX the launcher's Japanese text
shows as boxes ($1): Wine draws it in fonts without
kanji that link to no font with them. The prefix is left as it is. To mend
it, link $(printf '%s\n' "$faces" | paste -sd , | sed 's/,/, /g') to the IPA Gothic font, once:
EOF
    printf '%s\n' "$faces" | while IFS= read -r face; do
        echo "    LC_ALL=$HOZA_LOCALE WINEPREFIX=$(printf '%q' "$WINEPREFIX") $wine reg add '$HOZA_FONT_LINK_KEY' /v '$face' /t REG_MULTI_SZ /d '$HOZA_FONT_LINK' /f" >&2
    done
    cat >&2 <<EOF
Wine writes these links anew whenever the prefix starts under another
language (code page); then run them again.
EOF
}

hoza_stop_xvfb() {
    if [ -n "$HOZA_XVFB_PID" ]; then
        kill "$HOZA_XVFB_PID" 2>/dev/null || true
        wait "$HOZA_XVFB_PID" 2>/dev/null || true
        HOZA_XVFB_PID=
    fi
}

hoza_cleanup() {
    if hoza_own_prefix; then
        wineserver -k >/dev/null 2>&1 </dev/null || true
    fi
    hoza_stop_xvfb
}

# The Wine loader for programs of one architecture.
hoza_wine_for() {
    if [ "$1" = i686 ]; then echo "$HOZA_WINE32"; else echo "$HOZA_WINE64"; fi
}

# Builds one architecture into build/<arch> (scripts/build.sh), with the
# Wine loader that runs its tests; further arguments go to scripts/build.sh
# (--target NAME, -DNAME=VALUE).
hoza_build() {
    local arch=$1; shift
    "$HOZA_ROOT/scripts/build.sh" "$arch" "$HOZA_ROOT/build/$arch" \
        -DHOZA_WINE="$(hoza_wine_for "$arch")" "$@"
}
