# Sourced by the scripts that run Windows programs, once scripts/i386.sh
# has set HOZA_I386: the environment their Wine runs in, and the pieces in
# scripts/wine/, one job each. hoza_cleanup, which the scripts trap, ends
# only what was started here.

HOZA_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
if [ -z "${HOZA_I386:-}" ]; then
    echo "$(basename "$0"): run it through scripts/i386.sh, which sets HOZA_I386" >&2
    exit 1
fi

export HOZA_WINE32=/usr/lib/wine/wine
export HOZA_WINE64=/usr/lib/wine/wine64

export WINEPREFIX=${WINEPREFIX:-$HOZA_ROOT/build/wineprefix}
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES="mscoree,mshtml="
# Wine takes its code page from the locale: Japanese (932) unless
# HOZA_LOCALE names another, such as en_US.UTF-8 (1252). A shell that
# started before setup.sh made the locale cannot take it up itself, and
# warns so; the programs it starts can.
export HOZA_LOCALE=${HOZA_LOCALE:-ja_JP.UTF-8}
{ export LC_ALL=$HOZA_LOCALE; } 2>/dev/null

source "$HOZA_ROOT/scripts/wine/step.sh"
source "$HOZA_ROOT/scripts/wine/lock.sh"
source "$HOZA_ROOT/scripts/wine/xvfb.sh"
source "$HOZA_ROOT/scripts/wine/fonts.sh"
source "$HOZA_ROOT/scripts/wine/prefix.sh"
source "$HOZA_ROOT/scripts/wine/player-prefix.sh"
source "$HOZA_ROOT/scripts/wine/arch.sh"

# Ends the prefix's Wine if this run started it, and the Xvfb started here;
# the lock goes with the shell.
hoza_cleanup() {
    hoza_stop_wine
    hoza_stop_xvfb
}
