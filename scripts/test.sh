#!/usr/bin/env bash
# Builds the launcher and every test program, and runs all tests under Wine
# on a private X display. Installs what is missing first.
#
# Every suite runs against the 32-bit build, the one that ships. Then the
# same suites run once more from an x86-64 build of the same sources, which
# keeps them 64-bit clean (HOZA_X86_64_PASS=0 skips that pass). Arguments
# go to ctest: scripts/test.sh -R finder runs the finder's suites only.
#
# A run of every entry that passes writes what it ran on, how long each
# step took and the figures that the suites print into
# docs/test-figures.md, by hand nowhere.
set -euo pipefail
cd "$(dirname "$0")/.."
export HOZA_TEST_STARTED=${HOZA_TEST_STARTED:-$(date +%s)}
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

started=$(date -u '+%Y-%m-%d %H:%M UTC')
load_at_start=$(cut -d' ' -f1-3 /proc/loadavg)
declare -A took figures_of
shipped="$HOZA_ROOT/build/i686/Hoza.exe"
for arch in "${archs[@]}"; do
    echo "== building Hoza.exe and the tests ($arch)"
    t=$SECONDS
    hoza_build "$arch" -DHOZA_BUILD_TESTS=ON -DHOZA_SHIPPED_EXE="$shipped"
    took[build-$arch]=$((SECONDS - t))
done

echo "== starting Wine ($WINEPREFIX; 32-bit code: $HOZA_I386)"
t=$SECONDS
hoza_start_xvfb
hoza_start_wine
took[wine]=$((SECONDS - t))

status=0
for arch in "${archs[@]}"; do
    echo "== running the tests ($arch)"
    t=$SECONDS
    (cd "build/$arch" && ctest --output-on-failure --timeout 600 "$@") || status=1
    took[run-$arch]=$((SECONDS - t))
    # Read now: any later ctest call writes its log anew.
    figures_of[$arch]=$(tr -d '\r' <"build/$arch/Testing/Temporary/LastTest.log" | sed -n "s/^\[ figures  \] /$arch: /p")
done
[ "$status" = 0 ] && [ $# = 0 ] || exit "$status"

duration() { echo "$(($1 / 60)) min $(($1 % 60)) s"; }
figures="$HOZA_ROOT/docs/test-figures.md"
source "$HOZA_ROOT/scripts/figures.sh"
commit=$(hoza_figures_commit "$HOZA_ROOT/docs/test-figures.md")
{
    echo "# Test figures"
    echo
    echo "Written by \`scripts/test.sh\` at the end of each run of every entry that passes; not by hand."
    echo "What each suite covers: [Tests](tests.md)."
    echo
    echo "| | |"
    echo "|---|---|"
    echo "| date | $started |"
    echo "| commit | $commit |"
    echo "| system | $(. /etc/os-release && echo "$PRETTY_NAME"), Linux $(uname -r) |"
    echo "| Wine | $("$HOZA_WINE64" --version) |"
    echo "| mingw-w64 GCC | $(dpkg-query -W -f='${Version}' g++-mingw-w64-i686-posix 2>/dev/null || echo unknown) |"
    echo "| GoogleTest | $(dpkg-query -W -f='${Version}' googletest 2>/dev/null || echo unknown) |"
    echo "| 32-bit code | $HOZA_I386 |"
    echo "| cores | $(nproc) |"
    echo "| load average (1, 5, 15 min) | $load_at_start at the start, $(cut -d' ' -f1-3 /proc/loadavg) at the end |"
    for arch in "${archs[@]}"; do
        entries=$(cd "build/$arch" && ctest -N | sed -n 's/^Total Tests: //p')
        echo "| $arch pass | $entries entries; build $(duration "${took[build-$arch]}"), run $(duration "${took[run-$arch]}") |"
    done
    echo "| Wine started in the test prefix | $(duration "${took[wine]}") |"
    echo "| the whole command, set-up and builds included | $(duration $(($(date +%s) - HOZA_TEST_STARTED))) |"
    echo
    echo "What the suites print as their figures (\`[ figures  ]\`), each pass's:"
    echo
    echo '```'
    for arch in "${archs[@]}"; do
        echo "${figures_of[$arch]}"
    done
    echo '```'
} >"$figures.tmp"
mv "$figures.tmp" "$figures"
echo "== the figures are in ${figures#"$HOZA_ROOT/"}"
