#!/usr/bin/env bash
# The SDL backend under Xvfb: runs the probe program (tests/e2e/sdl_probe.cpp), drives it with
# xdotool, and checks the events it reports, its windows' geometry and the screen's pixels.
# Usage: sdl_backend_e2e.sh PROBE [openbox]   (openbox: under that window manager, click-to-focus)
set -euo pipefail

probe=$1
wm=${2:-}
source "$(dirname "$0")/../support/x11_session.sh"
on_fail() {
    echo "--- probe output (timeouts left out)"
    grep -v "^timeout" "$work/out" || true
}

# Lines the probe printed after line $mark.
mark=0
set_mark() { mark=$(wc -l <"$work/out"); }
since() { tail -n +"$((mark + 1))" "$work/out" | grep -v '^timeout' || true; }
# Waits (up to 5 s) until a line printed since the mark matches the extended regex $1.
wait_for() {
    for _ in $(seq 100); do
        since | grep -Eq -- "$1" && return 0
        sleep 0.05
    done
    fail "no line matching '$1'"
}
# The number of the first line since the mark matching $1 (0 when none).
line_of() { since | grep -En -- "$1" | head -1 | cut -d: -f1 || true; }

green='#20C040' blue='#3050E0' white='#FFFFFF' black='#000000'

start_xvfb 140 149
echo "display $DISPLAY${wm:+ under $wm}"

if [ "$wm" = openbox ]; then
    start_openbox
else
    # Without a display the backend fails cleanly, with SDL's reason.
    if (unset DISPLAY; "$probe" >"$work/nodisplay.out" 2>&1); then fail "the probe ran without a display"; fi
    grep -q "cannot open a display" "$work/nodisplay.out" || fail "no clear message without a display"
    pass "clean failure without a display"
fi

# A key for "é" in the keyboard map from the start (see bind_spare_key).
eacute_key=$(bind_spare_key eacute)

: >"$work/out"
"$probe" >"$work/out" 2>&1 &
probe_pid=$!
started "$probe_pid"
wait_for '^ready$'
sleep 0.3 # let the windows settle on the screen

# Both windows where they were put, borderless, showing their frames (A's top left marked white,
# B on top of A where they overlap).
expect_geometry 300x200 100 80
expect_geometry 200x150 300 200
screenshot
expect_pixel 100 80 "$white" "A's top-left corner"
expect_pixel 115 85 "$green" "A's inside"
expect_pixel 299 279 "$green" "A's last pixel outside B"
expect_pixel 99 80 "$black" "left of A"
expect_pixel 100 79 "$black" "above A"
expect_pixel 400 90 "$black" "right of A"
expect_pixel 350 250 "$blue" "B over A"
expect_pixel 499 349 "$blue" "B's bottom-right corner"
expect_pixel 500 349 "$black" "right of B"
expect_pixel 499 350 "$black" "below B"
grep -q '^screen 1280x1024$' "$work/out" || fail "screen size"
pass "geometry, no border, pixels, screen size"

if [ "$wm" = openbox ]; then
    # Click-to-focus: a click on A gives A the keys.
    set_mark
    xdotool mousemove 150 120 click 1
    wait_for '^mouseup window=A button=1'
    sleep 0.2
    set_mark
    xdotool key b
    wait_for '^keydown window=A key=66 shift=0$'
    wait_for '^char window=A code=98 '
    pass "keys reach the clicked window"

    # The window manager's close (Alt+F4 on the focused window) is a close request.
    set_mark
    xdotool key alt+F4
    wait_for '^close window=A$'
    pass "close request"

    # A drag moves the window under a window manager too.
    set_mark
    xdotool mousemove 120 100 mousedown 1 mousemove 300 250 mousemove 500 400 mouseup 1
    wait_for '^window A moved to 480,380$'
    sleep 0.2
    expect_geometry 300x200 480 380
    pass "drag"
    exit 0
fi

# Keys: virtual-key codes, the shift state, the characters typed, in order.
set_mark
xdotool key Left
wait_for '^keyup window=B key=37 shift=0$'
since | grep -q '^keydown window=B key=37 shift=0$' || fail "Left"
set_mark
xdotool key a
wait_for '^keyup window=B key=65'
[ "$(since | grep -v '^keyup')" = $'keydown window=B key=65 shift=0\nchar window=B code=97 shift=0' ] ||
    fail "a: KeyDown 65, then Char 97"
set_mark
xdotool key shift+a
wait_for '^char window=B code=65 shift=1$'
since | grep -q '^keydown window=B key=16 shift=1$' || fail "shift+a: Shift's own KeyDown"
since | grep -q '^keydown window=B key=65 shift=1$' || fail "shift+a: KeyDown 65 with Shift"
set_mark
xdotool key ctrl+alt+Right
wait_for '^keydown window=B key=39 shift=6$'
for k in "Return 13 13" "KP_Enter 13 13" "BackSpace 8 8" "Escape 27 27" "Tab 9 9"; do
    read -r name code char <<<"$k"
    set_mark
    xdotool key "$name"
    wait_for "^char window=B code=$char shift=0$"
    [ "$(line_of "^keydown window=B key=$code ")" -lt "$(line_of "^char window=B code=$char ")" ] ||
        fail "$name: KeyDown $code before Char $char"
done
for k in "space 32" "Delete 46" "F1 112" "F12 123" "Prior 33" "KP_Subtract 109" "comma 188" "Super_L 91"; do
    read -r name code <<<"$k"
    set_mark
    xdotool key "$name"
    wait_for "^keydown window=B key=$code shift=0$"
done
set_mark
xdotool key "$eacute_key" exclam
wait_for '^char window=B code=33 '
since | grep -q '^char window=B code=233 ' || fail "typing é: Char 233"
pass "keys"

# Held keys repeat their KeyDown, as on the desktop.
set_mark
xdotool keydown Down sleep 1 keyup Down
wait_for '^keyup window=B key=40'
[ "$(since | grep -c '^keydown window=B key=40 ')" -ge 3 ] || fail "a held key repeats"
pass "key repeat"

# Mouse: buttons, the shift state, window and screen coordinates.
set_mark
xdotool mousemove 150 120
wait_for '^mousemove window=A button=0 shift=0 x=50 y=40 sx=150 sy=120$'
xdotool click 3
wait_for '^mouseup window=A button=2 shift=0 x=50 y=40 sx=150 sy=120$'
since | grep -q '^mousedown window=A button=2 shift=0 x=50 y=40 sx=150 sy=120$' || fail "right press"
xdotool click 2
wait_for '^mousedown window=A button=4 shift=0 x=50 y=40 sx=150 sy=120$'
xdotool keydown shift click 1 keyup shift
wait_for '^mousedown window=A button=1 shift=1 x=50 y=40 sx=150 sy=120$'
xdotool mousemove 420 310
wait_for '^mousemove window=B button=0 shift=0 x=120 y=110 sx=420 sy=310$'
# Going from window to window the pointer is never reported at a place it was not.
since | grep '^mousemove' | grep -Ev 'sx=(150|420) sy=(120|310)$' && fail "a move to where the pointer was not"
pass "mouse"

# Input that arrives while the program sleeps comes afterwards, in order.
set_mark
xdotool key s x y
wait_for '^keydown window=B key=89 '
s=$(line_of '^slept$')
x=$(line_of '^keydown window=B key=88 ')
y=$(line_of '^keydown window=B key=89 ')
[ "$s" -gt 0 ] && [ "$s" -lt "$x" ] && [ "$x" -lt "$y" ] || fail "input during Sleep: slept, x, y in order"
pass "sleep keeps input queued"

# Hiding the window that has the keyboard and showing the other: the shown one gets the keys,
# and shows its whole frame again where the hidden one covered it.
set_mark
xdotool key h
wait_for '^hid B$'
sleep 0.3
set_mark
xdotool key b
wait_for '^keydown window=A key=66 shift=0$'
screenshot
expect_pixel 350 250 "$green" "A where B was"
expect_pixel 450 330 "$black" "where only B was"
pass "show gives the keys, exposed parts shown again"

# A drag moves window A by the pointer's distance; the pointer's moves come with their screen
# coordinates also outside the window's first place.
set_mark
xdotool mousemove 120 100 mousedown 1 mousemove 400 500 mousemove 700 650 mouseup 1
wait_for '^window A moved to 680,630$'
since | grep -q '^mousemove window=A button=1 shift=0 x=-?[0-9]+ y=-?[0-9]+ sx=700 sy=650$' -E ||
    fail "the move to 700,650 during the drag"
since | grep -q '^mouseup window=A button=1 shift=0 .* sx=700 sy=650$' || fail "release at 700,650"
sleep 0.2
expect_geometry 300x200 680 630
screenshot
expect_pixel 680 630 "$white" "A's top-left corner after the drag"
expect_pixel 979 829 "$green" "A's bottom-right corner after the drag"
pass "drag"

# Idle, the probe waits: its CPU time hardly grows in 2 s (it wakes every 300 ms for a deadline,
# never before it).
cpu() { awk '{print $14 + $15}' "/proc/$probe_pid/stat"; }
before=$(cpu)
sleep 2
after=$(cpu)
[ $((after - before)) -le 10 ] || fail "idle probe used $((after - before)) ticks in 2 s"
grep '^timeout late=' "$work/out" | grep -q 'late=-' && fail "a wait ended before its deadline"
grep -q '^timeout late=' "$work/out" || fail "no deadline passed"
pass "idle: $((after - before)) ticks of CPU in 2 s, deadlines never early"
