#!/usr/bin/env bash
# Measures the game's menu under a private Xvfb: start to menu on screen, CPU while it sits idle,
# resident memory; then runs the composing benchmark. Prints figures, judges nothing.
# Usage: bench/measure_menu.sh [BUILD_DIR (default build)] [RUNS (default 10)] [IDLE_SECONDS (default 10)]
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
runs=${2:-10}
idle=${3:-10}
source "$root/tests/support/x11_session.sh"

copy_program "$build/bin/quonder"

start_xvfb 160 199
echo "== start to menu on screen (display $DISPLAY; target under 150 ms)"
python3 "$root/bench/menu_startup.py" "$prog/quonder" "$runs"

echo "== idle menu for $idle s (target: 0 % CPU) and memory (target: under 40 MB)"
"$prog/quonder" >"$work/out" 2>&1 &
quonder=$!
started "$quonder"
wait_until 10 "the menu on the screen" has_window_of_size 470x600
xdotool mousemove 0 0 # the pointer away from the menu
sleep 1
echo "memory after start:      $(memory "$quonder")"
t0=$(cpu_ticks "$quonder") n0=$(cpu_ns "$quonder") s0=$(switches "$quonder")
sleep "$idle"
t1=$(cpu_ticks "$quonder") n1=$(cpu_ns "$quonder") s1=$(switches "$quonder")
echo "memory after $idle s idle: $(memory "$quonder")"
hz=$(getconf CLK_TCK)
awk -v t=$((t1 - t0)) -v ns=$((n1 - n0)) -v s=$((s1 - s0)) -v idle="$idle" -v hz="$hz" 'BEGIN {
    printf "CPU while idle: %d ticks of 1/%d s (utime+stime), %.3f ms on the CPU (schedstat), %.4f %%; %d wake-ups\n",
        t, hz, ns / 1e6, ns / 1e7 / idle, s }'
read -r sw sh < <(screen_size)
xdotool mousemove $(((sw - 470) / 2 + 381)) $(((sh - 600) / 2 + 566)) click 1 # "Exit"
wait_until 5 "the program ends after \"Exit\"" eval '! kill -0 "$quonder" 2>/dev/null'
wait "$quonder" || fail "exit status $? after \"Exit\""

echo "== composing a 470 by 600 window (target: under 1 ms)"
if [ -x "$build/bench/bench_toolkit" ]; then
    "$build/bench/bench_toolkit" 2>&1 | cat
else
    echo "not built: $build/bench/bench_toolkit"
fi
