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

build="$HOZA_ROOT/build"
runs=${BENCH_RUNS:-11}

echo "== building Hoza.exe and minwin.exe (i686 and x86_64), barewin.exe and HozaBench.exe ($timed)"
for arch in i686 x86_64; do
    targets=(--target Hoza --target minwin)
    [ "$arch" = "$timed" ] && targets+=(--target barewin --target HozaBench --target HozaDrive)
    hoza_build "$arch" "${targets[@]}" -DHOZA_BUILD_BENCH=ON -DHOZA_BUILD_TOOLS=ON >/dev/null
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
    exit "$status"
fi

# The launcher's CPU use while it idles for 10 s with a page shown, in per
# cent of one core. Read from /proc: Wine gives another process's CPU
# times as zero. The process started here is the launcher itself (Wine's
# loader becomes it).
cpu_ticks() { sed 's/^.*) //' "/proc/$1/stat" | awk '{ print $12 + $13 }'; }
idle_cpu() {
    local page=$1 wine drive pid t0 t1 s0 s1 i
    wine=$(hoza_wine_for "$timed")
    drive="$build/$timed/HozaDrive.exe"
    (cd "$trees/small" && exec "$wine" "$(winpath "$build/$timed/Hoza.exe")") >/dev/null 2>&1 </dev/null &
    pid=$!
    timeout 60 "$wine" "$drive" wait >/dev/null </dev/null
    timeout 60 "$wine" "$drive" tab "$page" </dev/null
    sleep 2 # the page's first round settles (the Gamepad page loads winmm)
    t0=$(cpu_ticks "$pid"); s0=$(date +%s%N)
    sleep 10
    t1=$(cpu_ticks "$pid"); s1=$(date +%s%N)
    timeout 60 "$wine" "$drive" close </dev/null || true
    for i in $(seq 1 300); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    awk -v t=$((t1 - t0)) -v hz="$(getconf CLK_TCK)" -v ns=$((s1 - s0)) 'BEGIN { printf "%.2f", t / hz * 1e11 / ns }'
}
echo
echo "== the launcher idle for 10 s, CPU in per cent of one core (from /proc; ticks of 1/$(getconf CLK_TCK) s)"
gamepad=$(idle_cpu 1)
general=$(idle_cpu 0)
row='%-52s %-6s %12.2f %12.2f %7.3f %6s  %s\n'
printf "$row" "CPU, Gamepad page shown, idle 10 s (%)" "$timed" "$gamepad" 1 "$gamepad" 1.00 \
    "$(awk -v c="$gamepad" 'BEGIN { print c < 1 ? "yes" : "no" }')"
printf "$row" "CPU, General page shown, idle 10 s (%)" "$timed" "$general" 1 "$general" - -
exit "$status"
