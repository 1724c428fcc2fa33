#!/usr/bin/env bash
# A whole game under Xvfb, played as a person would: "New Game", Escape and "Continue Game", "Exit"
# answered "No", hard drops until the middle column is full, the ending, and "Exit".
# Usage: game_e2e.sh QUONDER MODE
#   full:  the top-scores table holds fifteen huge scores, so the game always ends on the notice;
#          the whole round (suspend, resume, the exit question) is played first.
#   fresh: the table as the build lays it out (all scores 0); a game that scored ends on the name
#          entry, one that did not on the notice; either way the file must agree.
set -euo pipefail

exe=$1
mode=$2
source "$(dirname "$0")/../support/x11_session.sh"
on_fail() {
    describe_game
    [ -f "$work/shot.png" ] && cp "$work/shot.png" "/tmp/game_e2e_$mode.last.png" &&
        echo "--- last screenshot kept in /tmp/game_e2e_$mode.last.png"
}

copy_program "$exe"
case $mode in
full) for _ in $(seq 15); do printf '"Champion",2000000000,99\r\n'; done >"$prog/TopScores.txt" ;;
fresh | signal) ;;
*) fail "mode '$mode': full, fresh or signal" ;;
esac
cp "$prog/TopScores.txt" "$work/TopScores.before"

start_xvfb 200 239
echo "display $DISPLAY, mode $mode"
expect_shared_memory

: >"$work/out"
(cd / && exec "$prog/quonder") >"$work/out" 2>&1 &
quonder=$!
started "$quonder"
find_centred_menu

is_at_origin() { [ "$(origin_of "$1")" = "$2 $3" ]; } # ID X Y
# The one visible 470x600 window other than the menu (the play screen, or the high-score screen).
other_screen() { visible_of_size 470x600 | grep -vx "$menu" || true; }
has_other_screen() { [ -n "$(other_screen)" ]; }
menu_only() { is_visible "$menu" && [ "$(visible_of_size 470x600)" = "$menu" ]; }
alive() { kill -0 "$quonder" 2>/dev/null; }

click_item() {                                      # NAME: a menu item, the menu at $x,$y
    case $1 in
    continue) click_at $((x + 381)) $((y + 326)) ;;
    newgame) click_at $((x + 381)) $((y + 374)) ;;
    exit) click_at $((x + 381)) $((y + 566)) ;;
    esac
}
# "Continue Game" as the screen shows it: its pixels, saved to $work/$1.png.
snap_continue() {
    xdotool mousemove $((x + 150)) $((y + 300)) # over the background: no item lit
    wait_until 5 "\"Continue Game\" not lit (yellow) with the pointer over the background" continue_unlit
    convert "$work/shot.png" -crop "129x25+$((x + 317))+$((y + 314))" +repage "$work/$1.png"
}
continue_unlit() { screenshot && [ "$(count_colour $((x + 317)) $((y + 314)) 129 25 '#FFFF00')" = 0 ]; }

# The well: pixels with colour in them; the empty cells are pure grey.
coloured_in_well() { # X Y of the play screen
    screenshot
    convert "$work/shot.png" -crop "319x580+$(($1 + 10))+$(($2 + 10))" +repage -colorspace HSL \
        -channel G -separate +channel -threshold 25% -format '%[fx:round(mean*w*h)]' info:
}
piece_in_well() { [ "$(coloured_in_well "$x" "$y")" -gt 200 ]; }

snap_continue greyed_at_start
[ "$(count_colour $((x + 317)) $((y + 314)) 129 25 '#FFFFFF')" -lt 40 ] ||
    fail "\"Continue Game\" is white (enabled) at start"

# "New Game": the play screen in the menu's place, the menu hidden, a piece in the well soon.
# A piece of one colour that lands in an empty well vanishes by itself, and the level-complete
# notice then takes the keyboard, as early as the first landing. Space answers it, as a player would.
answer_notice() {
    if has_window_of_size 361x89; then
        xdotool key space
        wait_until 5 "the notice closes on Space" eval '! has_window_of_size 361x89'
    fi
    return 0
}
game_has_keyboard() {
    answer_notice
    [ "$(xdotool getwindowfocus)" = "$game" ]
}
start_game() {
    click_item newgame
    wait_until 5 "the play screen after \"New Game\"" has_other_screen
    game=$(other_screen)
    wait_until 5 "the menu hidden" eval '! is_visible "$menu"'
    wait_until 5 "the play screen at the menu's place" is_at_origin "$game" "$x" "$y"
    wait_until 3 "a piece in the well" piece_in_well
    wait_until 5 "the play screen has the keyboard" game_has_keyboard
}
start_game
pass "\"New Game\": play screen 470x600 at $x,$y, menu hidden, a piece in the well"

# Escape: the menu back in place, "Continue Game" enabled; clicking it brings the game back.
suspend_game() {
    local try i
    for try in 1 2 3; do
        answer_notice
        xdotool key Escape
        for ((i = 0; i < 100; i++)); do
            menu_only && break 2
            has_window_of_size 361x89 && break # the notice opened first and took the Escape
            sleep 0.05
        done
    done
    menu_only || fail "the menu back after Escape"
    is_at_origin "$menu" "$x" "$y" || fail "the menu came back at $(origin_of "$menu"), not $x $y"
}
resume_game() {
    click_item continue
    wait_until 5 "the play screen after \"Continue Game\"" eval '[ "$(other_screen)" = "$game" ]'
    wait_until 5 "the menu hidden" eval '! is_visible "$menu"'
    is_at_origin "$game" "$x" "$y" || fail "the play screen came back at $(origin_of "$game")"
}
if [ "$mode" = full ]; then
    suspend_game
    snap_continue enabled
    same_image "$work/greyed_at_start.png" "$work/enabled.png" && fail "\"Continue Game\" still greyed"
    [ "$(count_colour $((x + 317)) $((y + 314)) 129 25 '#FFFFFF')" -gt 40 ] ||
        fail "\"Continue Game\" is not white after Escape"
    pass "Escape: the menu back at $x,$y with \"Continue Game\" enabled"
    resume_game
    pass "\"Continue Game\": the play screen back in place"

    # "Exit" during a game asks; "No" keeps the program and the menu.
    suspend_game
    click_item exit
    wait_until 5 "the question \"Game in progress, exit anyway?\" (385x129)" has_window_of_size 385x129
    read -r qx qy _ < <(geometry_of 385x129)
    click_at $((qx + 200 + 80)) $((qy + 85 + 12)) # "No"
    wait_until 5 "the question closes on \"No\"" eval '! has_window_of_size 385x129'
    sleep 0.3
    alive || fail "the program ended on \"No\""
    menu_only || fail "the menu is not alone on the screen after \"No\""
    pass "\"Exit\" during a game asks, \"No\" keeps the program"
    resume_game
fi

# Hard drops down the middle column until the game ends. A landing takes the game a second or
# more (two searches with their pauses), so one drop is sent per 1.5 s, and only while the play
# screen has the keyboard with nothing over it; the pieces also fall on their own. A
# level-complete notice (a drop can empty the well) is answered with Space and the drops go on.
ending=
levels=0
deadline=$((SECONDS + 150))
while [ $SECONDS -lt $deadline ]; do
    alive || fail "the program ended during the game"
    if has_window_of_size 361x89; then
        xdotool key space
        wait_until 5 "the notice closes on Space" eval '! has_window_of_size 361x89'
        # Space on the game-over notice brings the menu back; on a level's, the game goes on. A
        # busy machine may show the menu a good while after the notice has gone.
        if within 5 is_visible "$menu"; then
            ending=notice
            break
        fi
        levels=$((levels + 1))
        continue
    fi
    if [ -n "$(visible_of_size 470x600 | grep -vx "$game" | grep -vx "$menu")" ]; then
        ending=names
        break
    fi
    is_visible "$menu" && fail "the menu came back during the game"
    # Only to the play screen: a key that reached it after a game over would restart its timer.
    [ "$(xdotool getwindowfocus)" = "$game" ] && xdotool key shift+Down
    sleep 1.5
done
[ -n "$ending" ] || fail "no end of the game within 150 s"
echo "the game ended with the ${ending/names/name entry} after $levels completed levels"

case $ending in
notice)
    [ "$mode" != signal ] || echo "note: the game earned the notice, not the name entry: SIGTERM at the name entry untried"
    # Space on the notice: the menu at the play screen's place, the play screen gone, "Continue
    # Game" greyed again, and the table untouched.
    wait_until 5 "the play screen gone after the notice" eval '! is_visible "$game"'
    is_at_origin "$menu" "$x" "$y" || fail "the menu came back at $(origin_of "$menu"), not $x $y"
    snap_continue greyed_at_end
    same_image "$work/greyed_at_start.png" "$work/greyed_at_end.png" ||
        fail "\"Continue Game\" does not look greyed again after the game over"
    cmp -s "$work/TopScores.before" "$prog/TopScores.txt" || fail "TopScores.txt changed"
    pass "game over notice: Space brings the menu back, \"Continue Game\" greyed, the table untouched"
    ;;
names)
    [ "$mode" != full ] || fail "the name entry opened although fifteen huge scores fill the table"
    scores=$(visible_of_size 470x600 | grep -vx "$game" | grep -vx "$menu" | head -1)
    is_at_origin "$scores" "$x" "$y" || fail "the high-score screen at $(origin_of "$scores")"
    is_visible "$game" || fail "the play screen is not left under the high-score screen"
    xdotool type --delay 50 'Ace Tester'
    if [ "$mode" = signal ]; then
        # SIGTERM (a session that logs out) ends the game as "Exit" does, and saves the result
        # with the name as typed, as Enter would.
        sleep 0.3
        kill -TERM "$quonder"
        wait_until 3 "the program ends on SIGTERM" eval '! alive'
        status=0
        wait "$quonder" || status=$?
        [ "$status" = 0 ] || fail "exit status $status after SIGTERM"
        head -1 "$prog/TopScores.txt" | grep -Eq $'^"Ace Tester",[1-9][0-9]*,[1-9][0-9]*\r$' ||
            fail "the result waiting for its name was not saved: $(head -1 "$prog/TopScores.txt" | cat -A)"
        pass "SIGTERM at the name entry: status 0, \"$(head -1 "$prog/TopScores.txt" | tr -d '\r')\" saved"
        exit 0
    fi
    xdotool key Return
    leave_high_scores "$x" "$y" "$menu"
    wait_until 5 "the high-score screen gone after \"Ok\"" eval '! is_visible "$scores"'
    is_at_origin "$menu" "$x" "$y" || fail "the menu came back at $(origin_of "$menu"), not $x $y"
    snap_continue greyed_at_end
    same_image "$work/greyed_at_start.png" "$work/greyed_at_end.png" ||
        fail "\"Continue Game\" does not look greyed after the game over"
    # The file: fifteen CR LF lines, the new result first (every other score is 0), the rest as
    # they were.
    [ "$(wc -l <"$prog/TopScores.txt")" = 15 ] || fail "TopScores.txt does not hold 15 lines"
    [ "$(grep -c $'\r$' "$prog/TopScores.txt")" = 15 ] || fail "TopScores.txt lines do not all end in CR LF"
    [ "$(tail -c 2 "$prog/TopScores.txt" | od -An -tx1 | tr -d ' ')" = 0d0a ] || fail "the file does not end in CR LF"
    head -1 "$prog/TopScores.txt" | grep -Eq $'^"Ace Tester",[1-9][0-9]*,[1-9][0-9]*\r$' ||
        fail "the first line is not the new result: $(head -1 "$prog/TopScores.txt" | cat -A)"
    head -14 "$work/TopScores.before" | cmp -s - <(tail -n 14 "$prog/TopScores.txt") ||
        fail "the other fourteen lines are not the former first fourteen"
    pass "name entry: \"$(head -1 "$prog/TopScores.txt" | tr -d '\r')\" stored first in TopScores.txt, menu back"
    ;;
esac

# "Exit" with no game in progress ends the program at once, with status 0.
click_item exit
wait_until 5 "the program ends after \"Exit\"" eval '! alive'
status=0
wait "$quonder" || status=$?
[ "$status" = 0 ] || fail "exit status $status after \"Exit\""
pass "\"Exit\": status 0"
