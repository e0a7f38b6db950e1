# A Wine prefix that is not the scripts' own, such as the player's, where a
# real game reads its settings: started as any Wine program would start
# it, never changed, and what it lacks for the launcher reported.

# Wine makes the prefix if there is none, or brings it up to date. A prefix
# without the 32-bit side that Hoza.exe needs is reported, not repaired:
# Wine's update does not add that side afterwards.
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
    cat >&2 <<MSG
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
MSG
}

# Told where the prefix would draw the launcher's Japanese as boxes; the
# argument names what draws so.
hoza_report_kanji_boxes() {
    local wine=wine face faces
    [ "$HOZA_I386" = qemu ] && wine=$HOZA_WINE64
    faces=$(hoza_faces_to_link)
    if [ -z "$faces" ]; then
        echo "In the Wine prefix $WINEPREFIX the launcher's Japanese text shows as boxes ($1):" \
            "Wine finds no Japanese font. Install one (Debian: fonts-ipafont-gothic)." >&2
        return
    fi
    cat >&2 <<MSG
In the Wine prefix $WINEPREFIX the launcher's Japanese text
shows as boxes ($1): Wine draws it in fonts without
kanji that link to no font with them. The prefix is left as it is. To mend
it, link $(printf '%s\n' "$faces" | paste -sd , | sed 's/,/, /g') to the IPA Gothic font, once:
MSG
    printf '%s\n' "$faces" | while IFS= read -r face; do
        echo "    LC_ALL=$HOZA_LOCALE WINEPREFIX=$(printf '%q' "$WINEPREFIX") $wine reg add '$HOZA_FONT_LINK_KEY' /v '$face' /t REG_MULTI_SZ /d '$HOZA_FONT_LINK' /f" >&2
    done
    cat >&2 <<MSG
Wine writes these links anew whenever the prefix starts under another
language (code page); then run them again.
MSG
}
