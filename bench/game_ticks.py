#!/usr/bin/env python3
# Watches the fall of the pieces from outside: reads a one-pixel strip down the well's middle column
# from the X server every millisecond or two and prints the times between its changes. Used by
# measure_game.sh (DISPLAY set, a game running at LEFT TOP).
# Usage: game_ticks.py LEFT TOP SECONDS
import statistics
import sys
import time

from x11_screen import grab, open_screen


# The middle of column 6 of the well (the well's cells are 29 pixels, from (10, 10)), all 20 rows.
STRIP_X, STRIP_Y, STRIP_H = 10 + 5 * 29 + 14, 10, 20 * 29
# A fall interval of the first levels lies between 100 and 250 ms; a change further apart from the
# previous one is a landing (its searches pause the game) or a level's notice.
FALL_MIN, FALL_MAX = 0.080, 0.300


def main():
    left, top, seconds = int(sys.argv[1]), int(sys.argv[2]), float(sys.argv[3])
    display, root = open_screen("game_ticks.py")

    def strip():
        return grab(display, root, left + STRIP_X, top + STRIP_Y, 1, STRIP_H)

    changes = []
    last = strip()
    end = time.monotonic() + seconds
    while (now := time.monotonic()) < end:
        current = strip()
        if current != last:
            changes.append(now)
            last = current
        time.sleep(0.001)

    gaps = [b - a for a, b in zip(changes, changes[1:])]
    falls = [g for g in gaps if FALL_MIN <= g <= FALL_MAX]
    others = [g for g in gaps if not FALL_MIN <= g <= FALL_MAX]
    print(f"{len(changes)} changes of the middle column in {seconds:.0f} s")
    if len(falls) >= 2:
        ms = [1000 * g for g in falls]
        print(f"falls: {len(falls)} intervals, median {statistics.median(ms):.1f} ms, "
              f"min {min(ms):.1f}, max {max(ms):.1f}, standard deviation {statistics.stdev(ms):.1f} ms")
    else:
        print("falls: too few intervals seen")
    if others:
        print("other gaps (landings, notices), ms: " + " ".join(f"{1000 * g:.0f}" for g in others))


main()
