#!/usr/bin/env bash
# Benchmark, not a test: prints the launcher's figures beside their limits
# (see docs/benchmark.md) and fails on no time. Builds what it needs, makes
# the file trees once in build/bench-trees, and runs under Wine on a private
# X display in a Wine prefix of its own. BENCH_RUNS sets the number of runs
# each median is taken over (default 11). A run that finishes writes its
# figures, with the facts of the machine and the tree they come from, into
# docs/benchmark-figures.md, by hand nowhere.
set -euo pipefail
cd "$(dirname "$0")/.."
# Times natively: the 32-bit build where the kernel runs it, else the
# 64-bit build of the same sources, never the emulator.
if [ -z "${HOZA_I386:-}" ]; then
    scripts/setup.sh
    HOZA_EMULATE_I386=0 exec scripts/i386.sh "$PWD/scripts/bench.sh" "$@"
fi

# Its own prefix: the launcher is single-instance, so a launcher of a test
# run in a shared prefix would make ours quit.
export WINEPREFIX=${WINEPREFIX:-$PWD/build/wineprefix-bench}
source scripts/wine-env.sh
if [ "$HOZA_I386" = native ]; then timed=i686; else timed=x86_64; fi
hoza_lock_prefix
trap hoza_cleanup EXIT

build="$HOZA_ROOT/build"
runs=${BENCH_RUNS:-11}
figures="$HOZA_ROOT/docs/benchmark-figures.md"
started=$(date -u '+%Y-%m-%d %H:%M UTC')
load_at_start=$(cut -d' ' -f1-3 /proc/loadavg)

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
cpu_log="$build/bench-cpu.txt"
{
    echo
    echo "== the launcher idle for 10 s, CPU in per cent of one core (from /proc; ticks of 1/$(getconf CLK_TCK) s)"
    gamepad=$(idle_cpu 1)
    general=$(idle_cpu 0)
    row='%-52s %-6s %12.2f %12.2f %7.3f %6s  %s\n'
    printf "$row" "CPU, Gamepad page shown, idle 10 s (%)" "$timed" "$gamepad" 1 "$gamepad" 1.00 \
        "$(awk -v c="$gamepad" 'BEGIN { print c < 1 ? "yes" : "no" }')"
    printf "$row" "CPU, General page shown, idle 10 s (%)" "$timed" "$general" 1 "$general" - -
} | tee "$cpu_log"
[ "$status" = 0 ] || exit "$status"

# The run's figures as printed, and what they come from. Only a run that
# finished replaces them.
source "$HOZA_ROOT/scripts/figures.sh"
commit=$(hoza_figures_commit "$HOZA_ROOT/docs/benchmark-figures.md")
{
    echo "# Benchmark figures"
    echo
    echo "Written by \`scripts/bench.sh\` at the end of each run that finishes; not by hand."
    echo "What each figure measures and how to read it: [Benchmark](benchmark.md)."
    echo
    echo "| | |"
    echo "|---|---|"
    echo "| date | $started |"
    echo "| commit | $commit |"
    echo "| build timed | $timed (32-bit code: $HOZA_I386) |"
    echo "| Wine | $("$HOZA_WINE64" --version) |"
    echo "| cores | $(nproc) |"
    echo "| load average (1, 5, 15 min) | $load_at_start at the start, $(cut -d' ' -f1-3 /proc/loadavg) at the end |"
    echo "| runs of each median | $runs |"
    echo "| the whole command, builds included | $((SECONDS / 60)) min $((SECONDS % 60)) s |"
    echo
    echo '```'
    tr -d '\r' <"$log"
    cat "$cpu_log"
    echo '```'
} >"$figures.tmp"
mv "$figures.tmp" "$figures"
echo "== the figures are in ${figures#"$HOZA_ROOT/"}"
