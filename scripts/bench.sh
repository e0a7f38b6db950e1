#!/usr/bin/env bash
# Benchmark, not a test: prints the launcher's figures beside their limits
# (see "Benchmark" in README.md) and fails on no time. Builds what it needs,
# makes the file trees once in build/bench-trees, and runs under Wine on a
# private X display in a Wine prefix of its own. BENCH_RUNS sets the number
# of runs each median is taken over (default 11).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh
# Its own prefix: the launcher is single-instance, so a launcher of a test
# run in a shared prefix would make ours quit.
export WINEPREFIX=${WINEPREFIX:-$PWD/build/wineprefix-bench}
# Times natively: the 32-bit build where the kernel runs it, else the
# 64-bit build of the same sources, never the emulator.
HOZA_EMULATE_I386=0 source scripts/wine-env.sh
if [ "$HOZA_I386" = native ]; then timed=i686; else timed=x86_64; fi
trap hoza_cleanup EXIT

build="${HOZA_BUILD_ROOT:-$HOZA_ROOT/build}"
runs=${BENCH_RUNS:-11}

echo "== building Hoza.exe and minwin.exe (i686 and x86_64), barewin.exe and HozaBench.exe ($timed)"
for arch in i686 x86_64; do
    targets=(--target Hoza --target minwin)
    [ "$arch" = "$timed" ] && targets+=(--target barewin --target HozaBench)
    hoza_build "$arch" "${targets[@]}" -DHOZA_BUILD_BENCH=ON >/dev/null
done

trees="$HOZA_ROOT/build/bench-trees"
echo "== file trees in $trees"
python3 "$HOZA_ROOT/bench/make_trees.py" "$trees" "$HOZA_ROOT/res/picture.bmp"

winpath() { printf 'Z:%s' "${1//\//\\}"; }

echo "== starting Wine ($WINEPREFIX)"
hoza_start_xvfb
hoza_start_wine

echo "== running the benchmark: $runs runs of each figure"
log="$build/bench.txt"
status=0
# Bounded, generously: a run of the default 11 takes about two minutes.
bound=$((runs * 60 > 600 ? runs * 60 : 600))
echo "== timing the $timed build (32-bit code: $HOZA_I386)"
timeout "$bound" "$(hoza_wine_for "$timed")" "$build/$timed/bench/HozaBench.exe" "$(winpath "$trees")" "$runs" \
    "$(winpath "$build/$timed/Hoza.exe")" "$(winpath "$build/$timed/bench/barewin.exe")" \
    "$(winpath "$build/$timed/bench/minwin.exe")" \
    i686 "$(winpath "$build/i686/Hoza.exe")" "$(winpath "$build/i686/bench/minwin.exe")" \
    x86_64 "$(winpath "$build/x86_64/Hoza.exe")" "$(winpath "$build/x86_64/bench/minwin.exe")" \
    >"$log" 2>/dev/null </dev/null || status=$?
tr -d '\r' <"$log"
if [ "$status" = 124 ]; then
    echo "bench: the driver did not finish within $bound s and was stopped; the figures above are all it printed" >&2
fi
exit "$status"
