#!/usr/bin/env python3
# Times the game's start: from starting the process to its menu mapped on the screen, and to its
# picture there (the same as after a first start, not counted), with the CPU time the process
# used until then; then ends the game through "Exit". Used by measure_menu.sh (DISPLAY set).
# Usage: menu_startup.py PROGRAM RUNS
import ctypes
import statistics
import subprocess
import sys
import time

from x11_screen import IS_VIEWABLE, WindowAttributes, grab, open_screen, x11

WIDTH, HEIGHT = 470, 600
EXIT_ITEM = (317 + 64, 554 + 12)  # the middle of "Exit", in the menu


display, root = open_screen("menu_startup.py")


def mapped_menu():
    """The position of a viewable 470 by 600 window at the top of the screen, or None."""
    root_ret, parent, count = ctypes.c_ulong(), ctypes.c_ulong(), ctypes.c_uint()
    children = ctypes.POINTER(ctypes.c_ulong)()
    if not x11.XQueryTree(display, root, ctypes.byref(root_ret), ctypes.byref(parent),
                          ctypes.byref(children), ctypes.byref(count)):
        return None
    found = None
    attributes = WindowAttributes()
    for i in range(count.value):
        if (x11.XGetWindowAttributes(display, children[i], ctypes.byref(attributes))
                and attributes.map_state == IS_VIEWABLE
                and (attributes.width, attributes.height) == (WIDTH, HEIGHT)):
            found = (attributes.x, attributes.y)
    if children:
        x11.XFree(children)
    return found


def screen_pixels(x, y, width):
    """The pixels of one row of the screen, as 0xRRGGBB values."""
    return [p & 0xFFFFFF for p in grab(display, root, x, y, width, 1)]


def middle_row(x, y):
    return screen_pixels(x, y + HEIGHT // 2, WIDTH)


def one_run(program, reference):
    """Times one start. The menu counts as painted when its middle row shows `reference` (the
    row of an earlier run), or, with none, anything but the black of the empty screen."""
    start = time.monotonic()
    process = subprocess.Popen([program], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    deadline = start + 10
    place = None
    while place is None:
        place = mapped_menu()
        if time.monotonic() > deadline:
            process.kill()
            sys.exit("menu_startup.py: no menu within 10 s")
        if place is None:
            time.sleep(0.0005)
    mapped = time.monotonic()
    while (middle_row(*place) != reference) if reference else not any(middle_row(*place)):
        if time.monotonic() > deadline:
            process.kill()
            sys.exit("menu_startup.py: the menu was never painted")
        time.sleep(0.0005)
    shown = time.monotonic()
    with open(f"/proc/{process.pid}/schedstat") as f:
        cpu = int(f.read().split()[0]) / 1e6
    time.sleep(0.2)
    settled = middle_row(*place)
    subprocess.run(["xdotool", "mousemove", str(place[0] + EXIT_ITEM[0]),
                    str(place[1] + EXIT_ITEM[1]), "click", "1"], check=True)
    try:
        status = process.wait(timeout=5)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()
        sys.exit("menu_startup.py: \"Exit\" did not end the program within 5 s")
    if status != 0:
        sys.exit(f"menu_startup.py: exit status {status}")
    return (mapped - start) * 1000, (shown - start) * 1000, cpu, settled


def main():
    program, runs = sys.argv[1], int(sys.argv[2])
    x11.XSync(display, 0)
    if mapped_menu() is not None:
        sys.exit("menu_startup.py: a 470x600 window is already on the screen")
    mapped, shown, cpu, reference = one_run(program, None)
    print(f"first run (not counted): mapped {mapped:6.1f} ms, painted {shown:6.1f} ms, CPU {cpu:5.1f} ms")
    results = []
    for i in range(runs):
        mapped, shown, cpu, settled = one_run(program, reference)
        if settled != reference:
            sys.exit("menu_startup.py: the menu looked different from the first run's")
        results.append((mapped, shown, cpu))
        print(f"run {i + 1:2}: mapped {mapped:6.1f} ms, painted {shown:6.1f} ms, CPU {cpu:5.1f} ms")
    for what, column in (("start to menu mapped", 0), ("start to menu painted", 1),
                         ("CPU used until painted", 2)):
        values = [r[column] for r in results]
        print(f"{what}: median {statistics.median(values):.1f} ms, "
              f"min {min(values):.1f} ms, max {max(values):.1f} ms ({runs} runs)")


main()
