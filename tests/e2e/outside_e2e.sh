#!/usr/bin/env bash
# The game and the world outside it, under Xvfb: a dialog stays above the screen it blocks (under
# a window manager, a press on that screen brings the dialog back on top, with the keyboard), a
# screen resized by another program takes its size back, and the game ends as "Exit" ends it, with
# status 0, on SIGTERM, SIGINT, SIGHUP or a window destroyed by another program. No X error is
# reported on the way.
# Usage: outside_e2e.sh QUONDER [openbox|fluxbox]   (under that window manager)
set -euo pipefail

exe=$1
wm=${2:-}
source "$(dirname "$0")/../support/x11_session.sh"
on_fail() { describe_game; }

copy_program "$exe"
start_xvfb 360 399
echo "display $DISPLAY${wm:+ under $wm}"
expect_shared_memory
[ -z "$wm" ] || start_wm "$wm"

alive() { kill -0 "$quonder" 2>/dev/null; }
# Starts the game with every signal's default handling (a shell's background job ignores SIGINT)
# and waits for its menu: sets $quonder, $menu, $x, $y.
start_game() {
    : >"$work/out"
    (cd / && exec env --default-signal "$prog/quonder") >"$work/out" 2>&1 &
    quonder=$!
    started "$quonder"
    find_centred_menu
}
# The game ends by itself within $1 seconds ($2 says what ended it), with status 0 and no window.
expect_end() {
    wait_until "$1" "the program ends on $2" eval '! alive'
    local status=0
    wait "$quonder" || status=$?
    [ "$status" = 0 ] || fail "exit status $status on $2"
    expect_no_x_error
    [ -z "$(xdotool search --onlyvisible --name '^Quonder$' 2>/dev/null)" ] || fail "windows left after $2"
}
# The visible window of the game that is not one of its 470 by 600 screens: the dialog.
dialog() {
    local id
    for id in $(xdotool search --onlyvisible --name '^Quonder$' 2>/dev/null); do
        xwininfo -id "$id" | grep -q 'Width: 470' || echo "$id"
    done
    return 0
}
has_dialog() { [ -n "$(dialog)" ]; }
screen_other_than_menu() { visible_of_size 470x600 | grep -vx "$menu" || true; }
# The dialog $1 over the screen $2: a dialog of it for the window manager; a press on the screen
# (its top-left corner, beside the dialog) leaves the dialog on top and, under a window manager,
# gives it the keyboard.
press_behind() {
    local dlg=$1 screen=$2 sx sy
    xprop -id "$dlg" WM_TRANSIENT_FOR | grep -qi "$(printf '0x%x' "$screen")\$" ||
        fail "the dialog is not transient for the screen it blocks: $(xprop -id "$dlg" WM_TRANSIENT_FOR)"
    xprop -id "$dlg" _NET_WM_WINDOW_TYPE | grep -q _NET_WM_WINDOW_TYPE_DIALOG || fail "not a dialog window"
    read -r sx sy < <(origin_of "$screen")
    click_at $((sx + 20)) $((sy + 20))
    sleep 0.5
    if [ -n "$wm" ]; then
        local stacking
        stacking=$(xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //' | tr -d ',')
        local below above
        below=$(printf '0x%x' "$screen") above=$(printf '0x%x' "$dlg")
        [ "$(echo "$stacking" | tr ' ' '\n' | grep -nx -e "$below" -e "$above" | tail -1 | cut -d: -f2)" = "$above" ] ||
            fail "the dialog is under the screen it blocks after a press there (stacking: $stacking)"
        [ "$(xdotool getwindowfocus)" = "$dlg" ] || fail "the dialog does not have the keyboard after a press behind it"
    fi
    is_visible "$dlg" || fail "the dialog went out of sight"
}

start_game

# A question: "Game in progress, start new anyway?" over the menu.
click_at $((x + 381)) $((y + 374)) # "New Game"
wait_until 5 "the play screen" eval '[ -n "$(screen_other_than_menu)" ]'
for _ in 1 2 3; do
    has_dialog && xdotool key space && sleep 0.3 # a notice that opened first
    xdotool key Escape
    sleep 0.5
    is_visible "$menu" && break
done
wait_until 5 "the menu back after Escape" is_visible "$menu"
click_at $((x + 381)) $((y + 374)) # "New Game": a game is in progress
wait_until 5 "the question over the menu" has_window_of_size 385x129
question=$(window_of_size 385x129)
press_behind "$question" "$menu"
read -r qx qy _ < <(geometry_of 385x129)
click_at $((qx + 200 + 80)) $((qy + 85 + 12)) # "No"
wait_until 5 "the question answers \"No\"" eval '! has_window_of_size 385x129'
is_visible "$menu" && alive || fail "the menu is gone after \"No\""
pass "the question stays above the menu after a press on the menu, and answers"

# A notice: "Options", the first box takes Left (the Left box is left empty), Escape.
click_at $((x + 381)) $((y + 518))
wait_until 5 "the options screen" eval '[ -n "$(screen_other_than_menu)" ]'
options=$(screen_other_than_menu)
sleep 0.3
xdotool key Return Left Escape
wait_until 5 "the notice over the options screen" has_dialog
notice=$(dialog)
press_behind "$notice" "$options"
read -r nx ny nw nh < <(xwininfo -id "$notice" | awk '/Absolute upper-left X/{x=$4} /Absolute upper-left Y/{y=$4}
    /Width:/{w=$2} /Height:/{h=$2} END{print x, y, w, h}')
click_at $((nx + nw / 2)) $((ny + nh - 20)) # "Ok"
wait_until 5 "the notice answers \"Ok\"" eval '! is_visible "$notice"'
is_visible "$options" || fail "the options screen is gone after the notice"
pass "the notice stays above the options screen after a press there, and answers"

# The window manager is told that the screens cannot be resized; a size changed from outside is
# put back, and so is the screen's picture (a text box's caret blinks: the picture is waited for).
hints=$(xprop -id "$options" WM_NORMAL_HINTS)
grep -q 'minimum size: 470 by 600' <<<"$hints" && grep -q 'maximum size: 470 by 600' <<<"$hints" ||
    fail "the size hints do not hold the screen at 470 by 600: $hints"
read -r ox oy < <(origin_of "$options")
options_picture() { screenshot && convert "$work/shot.png" -crop "470x600+$ox+$oy" +repage "$work/$1.png"; }
options_picture options_before
shows_options() { options_picture options_now && same_image "$work/options_before.png" "$work/options_now.png"; }
xdotool windowsize "$options" 100 100
sleep 0.3
wait_until 3 "the options screen back at 470x600" eval '[ "$(window_of_size 470x600)" = "$options" ]'
wait_until 3 "the options screen's picture back after the resize" shows_options
pass "a screen resized from outside takes its size and its picture back"

# A window destroyed by another program ends the game within a second, as "Exit" does.
xdotool windowclose "$options"
expect_end 1 "a window destroyed from outside"
pass "a window destroyed from outside ends the game, status 0"

for signal in TERM INT HUP; do
    start_game
    kill -"$signal" "$quonder"
    expect_end 1 "SIG$signal"
    pass "SIG$signal ends the game, status 0"
done
