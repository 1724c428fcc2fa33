#!/usr/bin/env python3
# One start of one program on the display of $DISPLAY, for measure_startup.sh: times from starting
# the process to its window mapped and to its first painted frame (the pixels of the window's middle
# row read from the screen until they are the program's settled picture), and its resident memory on
# that first screen and, for the game, in a game. Prints one line of results; ends the program.
# Usage: startup_probe.py NAME REFERENCE_FILE GAME|OTHER PROGRAM [ARG...]
#   REFERENCE_FILE: the settled middle row, written by the first (uncounted) start, read by the next.
import ctypes
import json
import os
import signal
import subprocess
import sys
import time

from x11_screen import IS_VIEWABLE, WindowAttributes, grab, open_screen, x11

NEW_GAME = (317 + 64, 362 + 12)  # the middle of "New Game", in the game's menu
SETTLE = 0.5  # seconds after the first painted frame before the first screen's memory is read
IN_GAME = 2.0  # seconds of a game before its memory is read
BLACK = 0  # the empty screen (Xvfb -br)

display, root = open_screen("startup_probe.py")


def top_windows():
    """The viewable top-level windows: {id: (x, y, width, height)}."""
    root_ret, parent, count = ctypes.c_ulong(), ctypes.c_ulong(), ctypes.c_uint()
    children = ctypes.POINTER(ctypes.c_ulong)()
    found = {}
    if not x11.XQueryTree(display, root, ctypes.byref(root_ret), ctypes.byref(parent),
                          ctypes.byref(children), ctypes.byref(count)):
        return found
    attributes = WindowAttributes()
    for i in range(count.value):
        if (x11.XGetWindowAttributes(display, children[i], ctypes.byref(attributes))
                and attributes.map_state == IS_VIEWABLE and attributes.width >= 50
                and attributes.height >= 50):
            found[children[i]] = (attributes.x, attributes.y, attributes.width, attributes.height)
    if children:
        x11.XFree(children)
    return found


def middle_row(place):
    x, y, width, height = place
    return [p & 0xFFFFFF for p in grab(display, root, x, y + height // 2, width, 1)]


def resident_kib(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    return None


def end(process):
    if process.poll() is None:
        process.send_signal(signal.SIGTERM)
        try:
            process.wait(timeout=2)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()


def fail(process, why):
    end(process)
    sys.exit(f"startup_probe.py: {why}")


def main():
    name, reference_file, kind, command = sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4:]
    reference = None
    if os.path.exists(reference_file):
        with open(reference_file) as f:
            reference = json.load(f)
    before = set(top_windows())
    start = time.monotonic()
    process = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    deadline = start + 10
    place = None
    while place is None:
        new = {w: g for w, g in top_windows().items() if w not in before}
        if new:  # the largest new window
            place = max(new.values(), key=lambda g: g[2] * g[3])
        elif time.monotonic() > deadline or process.poll() is not None:
            fail(process, f"{name}: no window within 10 s")
        else:
            time.sleep(0.0005)
    mapped = time.monotonic()

    def painted(row):
        if reference and reference["row"] is not None and reference["place"] == list(place):
            return row == reference["row"]
        return any(p != BLACK for p in row)

    while not painted(middle_row(place)):
        if time.monotonic() > deadline or process.poll() is not None:
            fail(process, f"{name}: the window was never painted")
        time.sleep(0.0005)
    shown = time.monotonic()
    time.sleep(SETTLE)
    first_screen = resident_kib(process.pid)
    if reference is None:  # the first start: its settled row, if it holds still, is the picture
        row = middle_row(place)
        time.sleep(0.3)
        still = middle_row(place) == row
        with open(reference_file, "w") as f:
            json.dump({"place": list(place), "row": row if still else None}, f)
    in_game = None
    if kind == "GAME":
        subprocess.run(["xdotool", "mousemove", str(place[0] + NEW_GAME[0]),
                        str(place[1] + NEW_GAME[1]), "click", "1", "mousemove", "0", "0"], check=True)
        time.sleep(IN_GAME)
        in_game = resident_kib(process.pid)
        if process.poll() is not None:
            fail(process, f"{name}: ended in the game")
    end(process)
    print(json.dumps({"program": name, "mapped_ms": (mapped - start) * 1000,
                      "painted_ms": (shown - start) * 1000, "first_screen_kib": first_screen,
                      "in_game_kib": in_game}))


main()
