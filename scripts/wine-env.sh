# Sourced by run.sh and test.sh: picks the Windows architecture that can run
# here, and prepares a Wine prefix and an X display. Call hoza_cleanup at the
# end (the scripts trap it), which ends only what was started here.

HOZA_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# The product is 32-bit. Some kernels run no 32-bit x86 code at all (Wine's
# 32-bit loader then fails with "Exec format error"); there the same sources
# are built for x86-64 to run the launcher and its tests, while the shipped
# 32-bit Hoza.exe is still built and checked as a file.
if [ -z "${HOZA_ARCH:-}" ]; then
    if /usr/lib/wine/wine --version >/dev/null 2>&1; then
        HOZA_ARCH=i686
    else
        HOZA_ARCH=x86_64
    fi
fi
if [ "$HOZA_ARCH" = i686 ]; then
    HOZA_WINE=/usr/lib/wine/wine
else
    HOZA_WINE=/usr/lib/wine/wine64
fi
export HOZA_ARCH HOZA_WINE

export WINEPREFIX=${WINEPREFIX:-$HOZA_ROOT/build/wineprefix-$HOZA_ARCH}
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES="mscoree,mshtml="
export LC_ALL=ja_JP.UTF-8

HOZA_XVFB_PID=

# Starts a private Xvfb and points DISPLAY at it.
hoza_start_xvfb() {
    local n=90
    while [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ]; do n=$((n + 1)); done
    Xvfb ":$n" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
    HOZA_XVFB_PID=$!
    local i
    for i in $(seq 1 100); do
        [ -e "/tmp/.X11-unix/X$n" ] && break
        kill -0 "$HOZA_XVFB_PID" 2>/dev/null || { echo "Xvfb failed to start" >&2; return 1; }
        sleep 0.1
    done
    export DISPLAY=":$n"
}

# Starts the prefix's wineserver and brings the prefix up to date. All
# output goes to /dev/null: Wine's helpers would otherwise hold our stdout
# open, and a reader waiting for its end would wait for ever.
hoza_start_wine() {
    mkdir -p "$WINEPREFIX"
    wineserver -p >/dev/null 2>&1 </dev/null
    "$HOZA_WINE" wineboot -u >/dev/null 2>&1 </dev/null
    # Without a window manager Wine waits about 2 s after a shown window
    # closes, unless it manages the windows itself.
    "$HOZA_WINE" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1 </dev/null
}

hoza_cleanup() {
    wineserver -k >/dev/null 2>&1 </dev/null || true
    if [ -n "$HOZA_XVFB_PID" ]; then
        kill "$HOZA_XVFB_PID" 2>/dev/null || true
        wait "$HOZA_XVFB_PID" 2>/dev/null || true
        HOZA_XVFB_PID=
    fi
}

# Configures and builds one architecture into build/<arch>; HOZA_TARGETS,
# when set, limits the build to those targets.
hoza_build() {
    local arch=$1; shift
    local dir="${HOZA_BUILD_ROOT:-$HOZA_ROOT/build}/$arch"
    local targets=()
    [ -n "${HOZA_TARGETS:-}" ] && targets=(--target $HOZA_TARGETS)
    LC_ALL=C.UTF-8 cmake -S "$HOZA_ROOT" -B "$dir" -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_TOOLCHAIN_FILE="$HOZA_ROOT/cmake/mingw-$arch.cmake" "$@" >/dev/null
    LC_ALL=C.UTF-8 cmake --build "$dir" -j "$(nproc)" "${targets[@]}"
}
