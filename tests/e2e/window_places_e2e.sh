#!/usr/bin/env bash
# Screens taking each other's place under Xvfb: from the X server's own log of the top-level
# windows (xev on the root window), every screen is mapped already where it stands, and no screen
# moves while it is on the screen.
# Usage: window_places_e2e.sh QUONDER [openbox]   (openbox: under that window manager)
set -euo pipefail

exe=$1
wm=${2:-}
source "$(dirname "$0")/../support/x11_session.sh"
on_fail() {
    echo "--- X events"
    cat "$work/xev.log" 2>/dev/null || true
    echo "--- program output"
    cat "$work/out" 2>/dev/null || true
}

copy_program "$exe"
start_xvfb 280 319
echo "display $DISPLAY${wm:+ under $wm}"
if [ "$wm" = openbox ]; then start_openbox; fi

(cd / && exec "$prog/quonder") >"$work/out" 2>&1 &
quonder=$!
started "$quonder"
wait_until 10 "the menu on the screen" has_window_of_size 470x600
read -r sw sh < <(screen_size)
x=$(((sw - 470) / 2)) y=$(((sh - 600) / 2))
wait_until 5 "the menu at the centre" is_at 470x600 "$x" "$y"

# The menu dragged away from the centre, where the toolkit would first put another screen.
xdotool mousemove $((x + 150)) $((y + 300)) mousedown 1 mousemove $((x + 50)) $((y + 200)) \
    mousemove $((x - 50)) $((y + 150)) mouseup 1
x=$((x - 200)) y=$((y - 150))
wait_until 3 "the dragged menu at $x,$y" is_at 470x600 "$x" "$y"
sleep 0.3

stdbuf -oL xev -root -event substructure >"$work/xev.log" 2>&1 &
xev=$!
started "$xev"
sleep 0.5
# "Instructions", then Escape back to the menu; "New Game", then Escape back to the menu.
xdotool mousemove $((x + 381)) $((y + 470)) click 1
sleep 0.8
xdotool mousemove 0 0 key Escape
sleep 0.8
xdotool mousemove $((x + 381)) $((y + 374)) click 1
sleep 0.8
xdotool mousemove 0 0 key Escape
sleep 0.8
kill "$xev"
wait "$xev" 2>/dev/null || true
expect_geometry 470x600 "$x" "$y"

python3 - "$work/xev.log" "$x" "$y" <<'PY' || fail "a screen showed at a place not its own"
import re
import sys

log, want = sys.argv[1], (int(sys.argv[2]), int(sys.argv[3]))
windows = {}  # id: {"pos", "size", "mapped"}
maps, faults = 0, []
event = None
for line in open(log):
    if m := re.match(r"(\w+) event, serial", line):
        event = m.group(1)
        continue
    m = re.search(r"window (0x[0-9a-f]+), \((-?\d+),(-?\d+)\), width (\d+), height (\d+)", line)
    if event in ("CreateNotify", "ConfigureNotify") and m:
        w = windows.setdefault(m.group(1), {"mapped": False})
        pos, size = (int(m.group(2)), int(m.group(3))), (int(m.group(4)), int(m.group(5)))
        if w["mapped"] and size == (470, 600) and pos != w["pos"]:
            faults.append(f"{m.group(1)} moved from {w['pos']} to {pos} while on the screen")
        w["pos"], w["size"] = pos, size
        continue
    m = re.search(r"event 0x[0-9a-f]+, window (0x[0-9a-f]+)", line)
    if event in ("MapNotify", "UnmapNotify") and m and m.group(1) in windows:
        w = windows[m.group(1)]
        w["mapped"] = event == "MapNotify"
        if event == "MapNotify" and w["size"] == (470, 600):
            maps += 1
            if w["pos"] != want:
                faults.append(f"{m.group(1)} mapped at {w['pos']}, the screens stand at {want}")
print(f"{maps} screens mapped")
for fault in faults:
    print("fault:", fault)
sys.exit(1 if faults or maps < 4 else 0)
PY
pass "each screen mapped at $x,$y, where the dragged menu stood, and never moved while shown"

# Leave: "Exit", and "Yes" to the question a game in progress brings.
exit_game "$x" "$y" "$quonder"
