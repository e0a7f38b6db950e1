#!/usr/bin/env bash
# Starts the launcher under Wine with code page 932. Installs what is
# missing first.
#
#   scripts/run.sh                the demo: builds the launcher, makes a demo
#                                 game folder with a stand-in game player and
#                                 starts the launcher there, in a Wine prefix
#                                 of its own
#   scripts/run.sh FOLDER         the launcher in a real game folder: FOLDER is
#                                 its current directory, in your own Wine prefix
#                                 (WINEPREFIX, else ~/.wine), where the game
#                                 reads its settings
#   scripts/run.sh --screenshots  the demo's three pages, as the pictures
#                                 docs/general.png, docs/gamepad.png and
#                                 docs/keyboard.png, and the Gamepad page at
#                                 144 DPI, docs/gamepad-144dpi.png
#
# With no X display the first two run on a private Xvfb, save a screenshot
# of the screen and close the launcher. HOZA_DPI=144 runs the demo at 144
# DPI (Wine's LogPixels in its prefix; any DPI), and sizes the Xvfb as a
# screen of that DPI. HOZA_LOCALE=en_US.UTF-8 runs it in English, with
# code page 1252 (any locale; Japanese, with 932, by default), the demo in
# a prefix of that language's own. HOZA_LANGUAGE=en gives the demo's
# hoza.ini that Language (the launcher's texts in English). The screenshots
# add the General page on an English system, docs/general-en_US.png, and
# there with Language=en, docs/general-en.png.
set -euo pipefail

usage() {
    echo "usage: scripts/run.sh [FOLDER | --screenshots]"
}

mode=demo
if [ $# -gt 1 ]; then
    usage >&2
    exit 2
fi
case "${1:-}" in
    "") ;;
    --screenshots) mode=screenshots ;;
    -h | --help) usage; exit 0 ;;
    -*) echo "run.sh: unknown option $1" >&2; usage >&2; exit 2 ;;
    *)
        # Checked before anything is installed, built or started.
        if [ ! -e "$1" ]; then
            echo "run.sh: there is no folder $1" >&2
            exit 2
        fi
        if [ ! -d "$1" ]; then
            echo "run.sh: $1 is not a folder; give the game's folder" >&2
            exit 2
        fi
        if ! folder=$(cd -- "$1" 2>/dev/null && pwd); then
            echo "run.sh: cannot enter the folder $1" >&2
            exit 2
        fi
        mode=folder
        # Absolute, for the run under scripts/i386.sh.
        set -- "$folder"
        ;;
esac
cd "$(dirname "$0")/.."
if [ -z "${HOZA_I386:-}" ]; then
    scripts/setup.sh
    exec scripts/i386.sh "$PWD/scripts/run.sh" "$@"
fi

language=
case "${HOZA_LOCALE:-ja_JP.UTF-8}" in ja_JP*) ;; *) language=-${HOZA_LOCALE%%.*} ;; esac
case $mode in
    demo) export WINEPREFIX=${WINEPREFIX:-$PWD/build/wineprefix-demo$language} ;;
    # At 96 DPI, then the one at 144.
    screenshots) export WINEPREFIX=$PWD/build/wineprefix-pictures HOZA_DPI=96 HOZA_LOCALE=ja_JP.UTF-8 ;;
    folder) export WINEPREFIX=${WINEPREFIX:-$HOME/.wine} ;;
esac
source scripts/wine-env.sh
if hoza_own_prefix; then hoza_lock_prefix; fi
trap hoza_cleanup EXIT

echo "== building Hoza.exe, the stand-in game and its driver (i686)"
hoza_build i686 --target Hoza --target GameStandIn --target HozaDrive -DHOZA_BUILD_TESTS=OFF -DHOZA_BUILD_TOOLS=ON >/dev/null

bin="$HOZA_ROOT/build/i686"
wine=$HOZA_WINE32
out=$(mktemp)
trap 'rm -f "$out"; hoza_cleanup' EXIT

# Runs HozaDrive on the running launcher. Its output goes through a file, as
# a pipe could be held open by Wine's helpers if this started them.
drive() {
    "$wine" "$bin/HozaDrive.exe" "$@" >"$out" 2>/dev/null </dev/null || return 1
    tr -d '\r' <"$out"
}

if [ "$mode" = folder ]; then
    cwd=$1
    exe="$bin/Hoza.exe"
    echo "== game folder: $cwd"
    echo "== Wine prefix: $WINEPREFIX"
else
    cwd="$HOZA_ROOT/build/demo"
    exe=Hoza.exe
    rm -rf "$cwd"
    mkdir -p "$cwd/Game"
    cp "$bin/Hoza.exe" "$cwd/Hoza.exe"
    cp "$bin/standin/Game.exe" "$cwd/Game/Game.exe"
    touch "$cwd/Game/show-record"
    # As a maker on a Japanese system saves it: code page 932.
    printf '[Application]\r\nTitle=魔法の森の物語 - 起動メニュー\r\n' | iconv -f UTF-8 -t CP932 >"$cwd/hoza.ini"
    if [ -n "${HOZA_LANGUAGE:-}" ] && [ "$mode" = demo ]; then
        printf 'Language=%s\r\n' "$HOZA_LANGUAGE" >>"$cwd/hoza.ini"
    fi
    echo "== demo folder: $cwd"
fi

headless=
if [ -z "${DISPLAY:-}" ] || [ "$mode" = screenshots ]; then
    headless=1
    hoza_start_xvfb
fi
hoza_start_wine
if [ "$mode" = folder ]; then
    # The player's prefix is not changed, only looked at.
    rc=0
    "$wine" "$bin/HozaDrive.exe" kanji >"$out" 2>/dev/null </dev/null || rc=$?
    if [ "$rc" = 1 ]; then
        hoza_report_kanji_boxes "$(tr -d '\r' <"$out" | paste -sd , | sed 's/,/, /g')"
    fi
fi
if [ "$mode" = screenshots ]; then
    # The pictures show the settings a player sees at first start.
    "$HOZA_WINE64" reg delete 'HKCU\SoftWare\Enterbrain\RGSS2' /f >/dev/null 2>&1 </dev/null || true
fi

cd "$cwd"
if [ -z "$headless" ]; then
    echo "== starting the launcher on $DISPLAY"
    set +e
    "$wine" "$exe"
    code=$?
    set -e
    echo "== the launcher ended with exit code $code"
    if [ "$mode" = folder ]; then
        # A game it started runs on in the prefix; it is left alone.
        exit "$code"
    fi
    # A started game runs on after the launcher; ending Wine now would end it.
    if pgrep -i -f 'demo.Game.game\.exe$' >/dev/null; then
        echo "== the stand-in game runs; close its window to finish"
        while pgrep -i -f 'demo.Game.game\.exe$' >/dev/null; do sleep 0.5; done
    fi
    if [ -f Game/game-record.txt ]; then
        echo "== the stand-in game was started with:"
        iconv -f CP932 -t UTF-8 Game/game-record.txt 2>/dev/null || cat Game/game-record.txt
    fi
    exit 0
fi

# Starts the launcher, waits for its window and saves it: for each TAB:NAME
# given, that tab's page as docs/NAME.png, cropped to the window; without
# any, the whole screen as $shot. Then closes it, its exit code in $code.
shoot() {
    echo "== no display: starting the launcher on Xvfb $DISPLAY"
    "$wine" "$exe" >/dev/null 2>&1 </dev/null &
    launcher=$!
    if ! title=$(drive wait); then
        echo "the launcher's window did not appear" >&2
        kill "$launcher" 2>/dev/null || true
        set +e
        wait "$launcher"
        echo "== the launcher ended with exit code $?" >&2
        exit 1
    fi
    echo "== window \"$title\" shown"
    sleep 1

    if [ $# -gt 0 ]; then
        mkdir -p "$HOZA_ROOT/docs"
        geometry=$(drive rect)
        local page
        for page in "$@"; do
            drive tab "${page%%:*}" >/dev/null
            sleep 2
            # No metadata: small files that change only when the window does.
            import -window root -crop "$geometry" +repage -strip \
                -define png:compression-level=9 -define png:exclude-chunks=date,time \
                "$HOZA_ROOT/docs/${page#*:}.png"
            echo "== docs/${page#*:}.png ($geometry)"
        done
    else
        sleep 1
        import -window root "$shot"
        echo "== screenshot saved to $shot"
    fi

    drive close >/dev/null || true
    set +e
    wait "$launcher"
    code=$?
    set -e
    echo "== the launcher closed with exit code $code"
}

if [ "$mode" = screenshots ]; then
    shoot 0:general 1:gamepad 2:keyboard
    # The Gamepad page once more at 144 DPI, on a screen of that DPI.
    hoza_stop_xvfb
    HOZA_DPI=144 hoza_start_xvfb
    hoza_wine_dpi 144
    shoot 1:gamepad-144dpi
    # The General page in English, code page 1252, in a prefix of that
    # language's own, at 96 DPI again.
    hoza_cleanup
    export HOZA_LOCALE=en_US.UTF-8 LC_ALL=en_US.UTF-8 WINEPREFIX=$HOZA_ROOT/build/wineprefix-pictures-en_US
    hoza_lock_prefix
    hoza_start_xvfb
    hoza_start_wine
    "$HOZA_WINE64" reg delete 'HKCU\SoftWare\Enterbrain\RGSS2' /f >/dev/null 2>&1 </dev/null || true
    shoot 0:general-en_US
    # And with the English texts, the default title among them.
    printf '[Application]\r\nLanguage=en\r\n' >"$cwd/hoza.ini"
    shoot 0:general-en
    exit 0
fi
shot="$HOZA_ROOT/build/demo/screenshot.png"
[ "$mode" = folder ] && shot="$HOZA_ROOT/build/screenshot.png"
shoot
[ "$mode" = folder ] && exit "$code"
exit 0
