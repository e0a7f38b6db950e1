#!/usr/bin/env bash
# Builds the launcher and every test program, and runs all tests under Wine
# on a private X display. Installs what is missing first.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh
source scripts/wine-env.sh
trap hoza_cleanup EXIT

echo "== building Hoza.exe (i686) and the tests ($HOZA_ARCH)"
if [ "$HOZA_ARCH" = i686 ]; then
    hoza_build i686 -DHOZA_BUILD_TESTS=ON -DHOZA_WINE="$HOZA_WINE"
else
    hoza_build i686 -DHOZA_BUILD_TESTS=OFF
    hoza_build "$HOZA_ARCH" -DHOZA_BUILD_TESTS=ON -DHOZA_WINE="$HOZA_WINE" \
        -DHOZA_SHIPPED_EXE="$HOZA_ROOT/build/i686/Hoza.exe"
fi

echo "== starting Wine ($WINEPREFIX)"
hoza_start_xvfb
hoza_start_wine

cd "build/$HOZA_ARCH"
ctest --output-on-failure --timeout 600
