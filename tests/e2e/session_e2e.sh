#!/usr/bin/env bash
# The game at the edges of a desktop session, under Xvfb, with a table of fifteen results below
# zero so that every game ends at the name entry:
#   display-ended:  the X server ends (a logout) while a name is typed;
#   display-killed: another client kills the game's connection (XKillClient) while a name is typed.
#     Either way the game saves the result with the name typed so far, says in one line that the
#     display was lost and ends within 2 seconds, with a status that is neither 0 nor a signal's.
#   close WM:       under a window manager (openbox or fluxbox), the close request it sends for
#     Alt+F4 (wmctrl -c): on the play screen it asks first ("No" plays on, "Yes" ends, status 0),
#     on the question it answers "No", at the name entry it saves the name typed and ends with 0.
#     A press on the finished play screen, uncovered when the name entry is moved aside, leaves the
#     name entry on top, with the keyboard. No X error is reported meanwhile.
# Usage: session_e2e.sh QUONDER MODE [WM]
set -euo pipefail

exe=$1
mode=$2
wm=${3:-}
source "$(dirname "$0")/../support/x11_session.sh"
on_fail() {
    describe_game
    echo "--- the player's table"
    cat -A "$work/data/quonder/TopScores.txt" 2>/dev/null || echo "(none)"
}

case $mode in
display-ended | display-killed) [ -z "$wm" ] || fail "mode $mode runs without a window manager" ;;
close) [ -n "$wm" ] || fail "mode close needs a window manager: openbox or fluxbox" ;;
*) fail "mode '$mode': display-ended, display-killed or close" ;;
esac

copy_program "$exe"
for _ in $(seq 15); do printf '"Low",-1,1\r\n'; done >"$prog/TopScores.txt"
start_xvfb 400 439
xvfb=${pids[-1]}
echo "display $DISPLAY, mode $mode${wm:+ under $wm}"
[ -z "$wm" ] || start_wm "$wm"

alive() { kill -0 "$quonder" 2>/dev/null; }
# Starts the game with every signal's default handling, its player's folder in the scratch folder,
# and waits for its menu: sets $quonder, $menu, $x, $y (where the menu stands).
start_game() {
    : >"$work/out"
    (cd / && exec env --default-signal XDG_DATA_HOME="$work/data" "$prog/quonder") >"$work/out" 2>&1 &
    quonder=$!
    started "$quonder"
    wait_until 10 "the menu window on the screen" has_window_of_size 470x600
    menu=$(window_of_size 470x600)
    read -r x y _ < <(geometry_of 470x600)
}
# The game ends within $1 seconds ($2 says what ended it); sets $status.
expect_end() {
    wait_until "$1" "the program ends on $2" eval '! alive'
    status=0
    wait "$quonder" || status=$?
}
other_screen() { visible_of_size 470x600 | grep -vx "$menu" || true; }
# "New Game": sets $game, the play screen.
new_game() {
    click_at $((x + 381)) $((y + 374))
    wait_until 5 "the play screen after \"New Game\"" eval '[ -n "$(other_screen)" ]'
    game=$(other_screen)
}
has_question() { has_window_of_size 385x129; }
question_button() { # No | Yes: clicks it
    local qx qy
    read -r qx qy _ < <(geometry_of 385x129)
    if [ "$1" = Yes ]; then click_at $((qx + 24 + 80)) $((qy + 85 + 12)); else click_at $((qx + 200 + 80)) $((qy + 85 + 12)); fi
}
# Hard drops down the middle column until the name entry opens over the play screen (a notice of a
# completed level is answered with Space): sets $entry.
play_to_name_entry() {
    local deadline=$((SECONDS + 150))
    entry=
    while [ $SECONDS -lt $deadline ]; do
        alive || fail "the program ended during the game"
        if has_window_of_size 361x89; then
            xdotool key space
            sleep 0.5
            continue
        fi
        entry=$(visible_of_size 470x600 | grep -vx "$game" | grep -vx "$menu" || true)
        [ -n "$entry" ] && return
        [ "$(xdotool getwindowfocus)" = "$game" ] && xdotool key shift+Down
        sleep 1.2
    done
    fail "no name entry within 150 s"
}
# The result was saved with the name $1, in the game's table or, where that could not be written,
# in the player's.
expect_saved() {
    local table
    for table in "$prog/TopScores.txt" "$work/data/quonder/TopScores.txt"; do
        [ -f "$table" ] && head -1 "$table" | grep -Eq "^\"$1\",[0-9]+,[1-9][0-9]*"$'\r$' && return
    done
    fail "no result named \"$1\" saved"
}

if [ "$mode" != close ]; then
    start_game
    new_game
    play_to_name_entry
    xdotool type --delay 50 'Lost'
    sleep 0.3
    if [ "$mode" = display-ended ]; then
        kill -TERM "$xvfb"
        what="the X server's end"
    else
        xdotool windowkill "$entry"
        what="a killed connection"
    fi
    expect_end 2 "$what"
    [ "$status" -ne 0 ] && [ "$status" -lt 128 ] || fail "exit status $status on $what (0, or a signal's)"
    [ "$(wc -l <"$work/out")" = 1 ] && grep -q 'lost the connection to the display' "$work/out" ||
        fail "not one line saying the display was lost"
    expect_saved Lost
    pass "$what at the name entry: status $status, \"$(cat "$work/out")\", the result saved as \"Lost\""
    exit 0
fi

close_window() { wmctrl -i -c "$1"; }
expect_question_over() { # SCREEN: the question is up, a dialog of SCREEN
    wait_until 5 "the question \"Game in progress, exit anyway?\"" has_question
    question=$(window_of_size 385x129)
    xprop -id "$question" WM_TRANSIENT_FOR | grep -qi "$(printf '0x%x' "$1")\$" ||
        fail "the question is not over the screen closed: $(xprop -id "$question" WM_TRANSIENT_FOR)"
}
# The well's pixels, to tell that the game plays on.
well() { screenshot && convert "$work/shot.png" -crop "319x580+$(($1 + 10))+$(($2 + 10))" +repage "$work/$3.png"; }
plays_on() {
    local gx gy
    read -r gx gy < <(origin_of "$game")
    well "$gx" "$gy" well_now
    ! same_image "$work/well_before.png" "$work/well_now.png"
}

start_game
new_game
sleep 1
close_window "$game"
expect_question_over "$game"
close_window "$question"
wait_until 5 "the question answers the close request \"No\"" eval '! has_question'
alive && is_visible "$game" || fail "the game is gone after the question's close request"
pass "a close request on the play screen asks first; on the question it answers \"No\""

close_window "$game"
expect_question_over "$game"
read -r gx gy < <(origin_of "$game")
well "$gx" "$gy" well_before
question_button No
wait_until 5 "the question answers \"No\"" eval '! has_question'
alive && is_visible "$game" || fail "the game is gone after \"No\""
wait_until 5 "the game plays on after \"No\"" plays_on
close_window "$game"
expect_question_over "$game"
question_button Yes
expect_end 3 "\"Yes\" to the close request's question"
[ "$status" = 0 ] || fail "exit status $status after \"Yes\""
expect_no_x_error
pass "\"No\" plays on, \"Yes\" ends with status 0"

start_game
new_game
play_to_name_entry
# The name entry dragged aside by its background uncovers the finished play screen; a press there
# leaves the name entry on top, with the keyboard.
read -r ex ey < <(origin_of "$entry")
xdotool mousemove $((ex + 8)) $((ey + 300)) mousedown 1 mousemove $((ex + 108)) $((ey + 300)) \
    mousemove $((ex + 308)) $((ey + 300)) mouseup 1
wait_until 3 "the name entry moved aside" eval '[ "$(origin_of "$entry")" != "$ex $ey" ]'
read -r gx gy < <(origin_of "$game")
click_at $((gx + 100)) $((gy + 300))
sleep 0.5
stacking=$(xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //' | tr -d ',')
[ "$(tr ' ' '\n' <<<"$stacking" | grep -nx -e "$(printf '0x%x' "$game")" -e "$(printf '0x%x' "$entry")" |
    tail -1 | cut -d: -f2)" = "$(printf '0x%x' "$entry")" ] ||
    fail "the finished play screen is above the name entry after a press on it (stacking: $stacking)"
wait_until 3 "the name entry has the keyboard after a press on the finished play screen" \
    eval '[ "$(xdotool getwindowfocus)" = "$entry" ]'
xdotool type --delay 50 'Closed'
sleep 0.3
pass "a press on the finished play screen leaves the name entry on top, with the keyboard"

close_window "$entry"
expect_end 3 "a close request at the name entry"
[ "$status" = 0 ] || fail "exit status $status after a close request at the name entry"
expect_saved Closed
expect_no_x_error
pass "a close request at the name entry saves \"Closed\" and ends with status 0"
