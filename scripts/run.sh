#!/usr/bin/env bash
# Builds the launcher, makes a demo game folder with a stand-in game player,
# and starts the launcher there under Wine. With no X display it runs on a
# private Xvfb, saves a screenshot of the window and closes the launcher.
# Installs what is missing first.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh
export WINEPREFIX=${WINEPREFIX:-$PWD/build/wineprefix-demo}
source scripts/wine-env.sh
trap hoza_cleanup EXIT

echo "== building Hoza.exe, the stand-in game and its driver (i686)"
HOZA_TARGETS="Hoza GameStandIn HozaDrive" hoza_build i686 -DHOZA_BUILD_TESTS=ON >/dev/null

bin="build/i686"
wine=$HOZA_WINE32
demo="$HOZA_ROOT/build/demo"
rm -rf "$demo"
mkdir -p "$demo/Game"
cp "$bin/Hoza.exe" "$demo/Hoza.exe"
cp "$bin/standin/Game.exe" "$demo/Game/Game.exe"
touch "$demo/Game/show-record"
# hoza.ini is read as ANSI text: code page 932 on a Japanese system.
printf '[Application]\r\nTitle=魔法の森の物語 - 起動メニュー\r\n' | iconv -f UTF-8 -t CP932 > "$demo/hoza.ini"
echo "== demo folder: $demo"

headless=
if [ -z "${DISPLAY:-}" ]; then
    headless=1
    hoza_start_xvfb
fi
hoza_start_wine

cd "$demo"
if [ -z "$headless" ]; then
    echo "== starting the launcher on $DISPLAY"
    set +e
    "$wine" Hoza.exe
    code=$?
    set -e
    echo "== the launcher ended with exit code $code"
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

echo "== no display: starting the launcher on Xvfb $DISPLAY"
"$wine" Hoza.exe >/dev/null 2>&1 </dev/null &
launcher=$!
title=$("$wine" "$HOZA_ROOT/$bin/HozaDrive.exe" wait </dev/null 2>/dev/null | tr -d '\r') || {
    echo "the launcher's window did not appear" >&2
    kill "$launcher" 2>/dev/null || true
    exit 1
}
sleep 1
import -window root "$demo/screenshot.png"
echo "== window \"$(printf '%s' "$title" | iconv -f CP932 -t UTF-8 2>/dev/null || printf '%s' "$title")\" shown; screenshot saved to $demo/screenshot.png"
"$wine" "$HOZA_ROOT/$bin/HozaDrive.exe" close </dev/null >/dev/null 2>&1
set +e
wait "$launcher"
code=$?
set -e
echo "== the launcher closed with exit code $code"
