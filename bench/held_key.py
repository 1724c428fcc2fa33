#!/usr/bin/env python3
# Holds a key down on the play screen as a player would (the X server repeats it), then lets go and
# presses Escape: prints the CPU the game used while the key was held, and the time from Escape to
# the menu mapped again. Used by measure_held_key.sh (DISPLAY set, a game in play, the menu hidden).
# Usage: held_key.py PID MENU_WINDOW SECONDS KEY   (KEY an X key name: Up, Left, Down, ...)
import ctypes
import ctypes.util
import sys
import time

from x11_screen import IS_VIEWABLE, WindowAttributes, open_screen, x11

xtst = ctypes.CDLL(ctypes.util.find_library("Xtst"))
xtst.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
x11.XStringToKeysym.restype = ctypes.c_ulong
x11.XStringToKeysym.argtypes = [ctypes.c_char_p]
x11.XKeysymToKeycode.restype = ctypes.c_ubyte
x11.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
x11.XFlush.argtypes = [ctypes.c_void_p]
x11.XkbGetAutoRepeatRate.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.POINTER(ctypes.c_uint),
                                     ctypes.POINTER(ctypes.c_uint)]
XKB_USE_CORE_KBD = 0x100


def main():
    pid, menu, seconds, key = int(sys.argv[1]), int(sys.argv[2], 0), float(sys.argv[3]), sys.argv[4]
    display, _ = open_screen("held_key.py")

    def keycode(name):
        return x11.XKeysymToKeycode(display, x11.XStringToKeysym(name.encode()))

    def send(code, down):
        xtst.XTestFakeKeyEvent(display, code, 1 if down else 0, 0)
        x11.XFlush(display)

    def cpu():  # seconds on the CPU, and wake-ups (context switches), of the game so far
        with open(f"/proc/{pid}/schedstat") as f:
            ns = int(f.read().split()[0])
        with open(f"/proc/{pid}/status") as f:
            switches = sum(int(line.split()[1]) for line in f if "ctxt_switches" in line)
        return ns / 1e9, switches

    def menu_viewable():
        attributes = WindowAttributes()
        return (x11.XGetWindowAttributes(display, menu, ctypes.byref(attributes))
                and attributes.map_state == IS_VIEWABLE)

    delay, interval = ctypes.c_uint(), ctypes.c_uint()
    x11.XkbGetAutoRepeatRate(display, XKB_USE_CORE_KBD, ctypes.byref(delay), ctypes.byref(interval))
    repeats = max(0.0, seconds - delay.value / 1000) * 1000 / max(1, interval.value)
    print(f"the X server repeats a held key after {delay.value} ms, every {interval.value} ms: "
          f"about {1 + repeats:.0f} presses in {seconds:g} s")
    if menu_viewable():
        sys.exit("held_key.py: the menu is on the screen; expected a game in play")

    held, escape = keycode(key), keycode("Escape")
    c0, s0 = cpu()
    start = time.monotonic()
    send(held, True)
    time.sleep(seconds)
    c1, s1 = cpu()
    wall = time.monotonic() - start
    send(held, False)
    t0 = time.monotonic()
    send(escape, True)
    send(escape, False)
    while not menu_viewable():
        if time.monotonic() - t0 > 30:
            sys.exit("held_key.py: no menu within 30 s of Escape")
        time.sleep(0.0002)
    latency = time.monotonic() - t0
    print(f"CPU while {key} was held for {wall:.1f} s: {1000 * (c1 - c0):.0f} ms on the CPU, "
          f"{100 * (c1 - c0) / wall:.1f} % of a core; {s1 - s0} wake-ups")
    print(f"Escape to the menu mapped: {1000 * latency:.1f} ms")


main()
