#!/usr/bin/env bash
# Builds the launcher and every test program, and runs all tests under Wine
# on a private X display. Installs what is missing first.
#
# Every suite runs against the 32-bit build, the one that ships. Then the
# same suites run once more from an x86-64 build of the same sources, which
# keeps them 64-bit clean (HOZA_X86_64_PASS=0 skips that pass). Arguments
# go to ctest: scripts/test.sh -R finder runs the finder's suites only.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ -z "${HOZA_I386:-}" ]; then
    scripts/setup.sh
    exec scripts/i386.sh "$PWD/scripts/test.sh" "$@"
fi

export WINEPREFIX=${WINEPREFIX:-$PWD/build/wineprefix-test}
source scripts/wine-env.sh
hoza_lock_prefix
trap hoza_cleanup EXIT

archs=(i686)
[ "${HOZA_X86_64_PASS:-1}" = 1 ] && archs+=(x86_64)

shipped="$HOZA_ROOT/build/i686/Hoza.exe"
for arch in "${archs[@]}"; do
    echo "== building Hoza.exe and the tests ($arch)"
    hoza_build "$arch" -DHOZA_BUILD_TESTS=ON -DHOZA_SHIPPED_EXE="$shipped"
done

echo "== starting Wine ($WINEPREFIX; 32-bit code: $HOZA_I386)"
hoza_start_xvfb
hoza_start_wine

status=0
for arch in "${archs[@]}"; do
    echo "== running the tests ($arch)"
    (cd "build/$arch" && ctest --output-on-failure --timeout 600 "$@") || status=1
done
exit "$status"
