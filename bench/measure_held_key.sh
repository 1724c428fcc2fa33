#!/usr/bin/env bash
# Measures a held key on the play screen under a private Xvfb: the CPU the game uses while the X
# server repeats the key, and how soon Escape brings the menu back afterwards. Prints figures,
# judges nothing.
# Usage: bench/measure_held_key.sh [BUILD_DIR (default build)] [SECONDS (default 5)] [KEY (default Up)]
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
seconds=${2:-5}
key=${3:-Up}
source "$root/tests/support/x11_session.sh"

copy_program "$build/bin/quonder"

start_xvfb 240 279
"$prog/quonder" >"$work/out" 2>&1 &
quonder=$!
started "$quonder"
wait_until 10 "the menu on the screen" has_window_of_size 470x600
menu=$(window_of_size 470x600)
read -r sw sh < <(screen_size)
x=$(((sw - 470) / 2)) y=$(((sh - 600) / 2))

echo "== $key held for $seconds s in a game, then Escape (display $DISPLAY; targets: a few % of a core, the menu within a frame)"
xdotool mousemove $((x + 381)) $((y + 374)) click 1 # "New Game"
xdotool mousemove 0 0                               # the pointer away from the game
sleep 1
python3 "$root/bench/held_key.py" "$quonder" "$menu" "$seconds" "$key"

# Leave: "Exit" on the menu, and "Yes" if it asks.
sleep 0.5
exit_game "$x" "$y" "$quonder"
