#!/usr/bin/env bash
# Measures a game in play under a private Xvfb: CPU while the pieces fall with no input, the fall
# timer's regularity as seen on the screen, resident memory. Prints figures, judges nothing.
# Usage: bench/measure_game.sh [BUILD_DIR (default build)] [PLAY_SECONDS (default 20)] [WATCH_SECONDS (default 10)]
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
play=${2:-20}
watch=${3:-10}
source "$root/tests/support/x11_session.sh"

copy_program "$build/bin/quonder"

start_xvfb 200 239
"$prog/quonder" >"$work/out" 2>&1 &
quonder=$!
started "$quonder"
wait_until 10 "the menu on the screen" has_window_of_size 470x600
read -r sw sh < <(screen_size)
x=$(((sw - 470) / 2)) y=$(((sh - 600) / 2))

notice_shown() { has_window_of_size 361x89; }

echo "== a game in play for $play s, no input (display $DISPLAY; targets: CPU under 1 %, memory under 40 MB)"
echo "memory on the menu:           $(memory "$quonder")"
xdotool mousemove $((x + 381)) $((y + 374)) click 1 # "New Game"
xdotool mousemove 0 0                               # the pointer away from the game
sleep 1
t0=$(cpu_ticks "$quonder") n0=$(cpu_ns "$quonder") s0=$(switches "$quonder")
sleep "$play"
t1=$(cpu_ticks "$quonder") n1=$(cpu_ns "$quonder") s1=$(switches "$quonder")
echo "memory after $play s of play:    $(memory "$quonder")"
hz=$(getconf CLK_TCK)
awk -v t=$((t1 - t0)) -v ns=$((n1 - n0)) -v s=$((s1 - s0)) -v play="$play" -v hz="$hz" 'BEGIN {
    printf "CPU in play: %d ticks of 1/%d s (utime+stime, %.2f %%), %.1f ms on the CPU (schedstat), %.3f %%; %d wake-ups (%.1f a second)\n",
        t, hz, t * 100 / hz / play, ns / 1e6, ns / 1e7 / play, s, s / play }'
if notice_shown; then
    echo "note: a notice is on the screen (level complete or game over): the game stopped for part of the time"
    xdotool key space
    sleep 1
fi

# A game without input ends after some 30 s, when the pieces have piled up the middle column: the
# fall is watched in a new game, started through "New Game" and "Yes" to the question.
xdotool key Escape
sleep 0.5
xdotool mousemove $((x + 381)) $((y + 374)) click 1 # "New Game"
sleep 0.5
if has_window_of_size 385x129; then
    read -r qx qy _ < <(geometry_of 385x129)
    xdotool mousemove $((qx + 24 + 80)) $((qy + 85 + 12)) click 1 # "Yes"
fi
xdotool mousemove 0 0
sleep 0.5
echo "== the fall as seen on the screen for $watch s, in a new game (the timer: 250 ms at level 1)"
python3 "$root/bench/game_ticks.py" "$x" "$y" "$watch"
echo "memory at the end:            $(memory "$quonder")"
notice_shown && echo "note: a notice is on the screen; the figures above stop where it opened"

# Leave: Escape to the menu (Space first on a notice), "Exit", and "Yes" if it asks.
if notice_shown; then xdotool key space; else xdotool key Escape; fi
sleep 0.5
exit_game "$x" "$y" "$quonder"
