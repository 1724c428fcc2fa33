#!/usr/bin/env bash
# The real game under Xvfb, given about a minute of random input: bursts of keys, clicks and drags
# aimed at whichever windows show. After every burst the program must still run (or have ended
# cleanly) and TopScores.txt must hold fifteen CR LF lines; every few seconds a player's way back
# to the menu (Escape, "Ok", "No", Space, ...) must bring it, and the menu must light the label
# under the pointer.
# Usage: random_input_e2e.sh QUONDER [SEED]   (or QUONDER_E2E_SEED=SEED; none: a seed of $RANDOM)
# A seed replays the same input; the game's own pieces and timing may still differ from run to run.
#
# "Exit" is not avoided: a click on it (and "Yes" to the question during a game) ends the program
# with status 0, which counts as a clean end: the table is checked and the game started again.
# Any other status fails. F5 to F8 are kept out of the
# random keys: the way back uses them to fill an emptied box of the key configuration screen.
set -euo pipefail

exe=$1
seed=${2:-${QUONDER_E2E_SEED:-$RANDOM}}
RANDOM=$seed
seconds=60
source "$(dirname "$0")/../support/x11_session.sh"
on_fail() {
    echo "--- seed $seed: replay with  QUONDER_E2E_SEED=$seed bash $0 QUONDER  (or SEED as 2nd argument)"
    echo "--- last input:"
    tail -n 15 "$work/input.log" 2>/dev/null || true
    describe_game
    screenshot 2>/dev/null && cp "$work/shot.png" /tmp/random_input_e2e.last.png &&
        echo "--- last screenshot kept in /tmp/random_input_e2e.last.png"
}
echo "seed $seed"

copy_program "$exe"
start_xvfb 240 279
echo "display $DISPLAY"
read -r sw sh < <(screen_size)
: >"$work/input.log"

# The game, started afresh: sets $quonder and $menu (the menu's window).
start_game() {
    : >"$work/out"
    (cd / && exec "$prog/quonder") >"$work/out" 2>&1 &
    quonder=$!
    started "$quonder"
    wait_until 10 "the menu window on the screen" has_window_of_size 470x600
    menu=$(window_of_size 470x600)
}
alive() { kill -0 "$quonder" 2>/dev/null; }

# The visible windows named Quonder, one a line: "ID X Y WIDTH HEIGHT".
windows() {
    local id
    for id in $(xdotool search --onlyvisible --name '^Quonder$' 2>/dev/null); do
        xwininfo -id "$id" 2>/dev/null | awk -v id="$id" '/Absolute upper-left X/{x=$4}
            /Absolute upper-left Y/{y=$4} /Width:/{w=$2} /Height:/{h=$2} END{if (w) print id, x, y, w, h}'
    done
    return 0
}
random_window() { # one of windows(), at random; none: fails
    local all
    all=$(windows)
    [ -n "$all" ] || return 1
    sed -n "$((RANDOM % $(wc -l <<<"$all") + 1))p" <<<"$all"
}
act() { # logs and runs one xdotool command
    echo "xdotool $*" >>"$work/input.log"
    xdotool "$@"
}

# Random input. Keys: the game's, the screens', letters for a name; F5-F8 are left to the way back.
keys=(Left Right Up Down Left Right Up Down shift+Down space Escape Return Tab BackSpace a e z p q 1 9 F1 Delete)
random_key() { act key "${keys[RANDOM % ${#keys[@]}]}"; }
# Half the clicks go near a place where a screen of 470 by 600 has a button (the menu's items and
# "?", every other screen's "Ok"), the rest anywhere in a window.
spots=("381 326" "381 374" "381 422" "381 470" "381 518" "381 566" "436 30" "240 564")
random_click() {
    local id x y w h button=1 px py
    read -r id x y w h < <(random_window) || return 0
    ((RANDOM % 8 == 0)) && button=3
    px=$((RANDOM % w)) py=$((RANDOM % h))
    if [ "${w}x$h" = 470x600 ] && ((RANDOM % 2)); then
        read -r px py <<<"${spots[RANDOM % ${#spots[@]}]}"
        px=$((px + RANDOM % 21 - 10)) py=$((py + RANDOM % 11 - 5))
    fi
    act mousemove $((x + px)) $((y + py)) click "$button"
}
# A drag from a point of a window, by a distance that keeps that window on the screen (should the
# drag move it), so that whatever shows stays within reach.
random_drag() {
    local id x y w h px py dx dy
    read -r id x y w h < <(random_window) || return 0
    px=$((x + RANDOM % w)) py=$((y + RANDOM % h))
    dx=$((RANDOM % (sw - w + 1) - x)) dy=$((RANDOM % (sh - h + 1) - y))
    act mousemove "$px" "$py" mousedown 1 mousemove $((px + dx / 2)) $((py + dy / 2)) \
        mousemove $((px + dx)) $((py + dy)) mouseup 1
}
burst() {
    local i
    for ((i = 0; i < 1 + RANDOM % 6; i++)); do
        case $((RANDOM % 10)) in
        0 | 1 | 2 | 3 | 4) random_key ;;
        5 | 6 | 7 | 8) random_click ;;
        9) random_drag ;;
        esac
    done
}

# TopScores.txt: fifteen lines, each ending in CR LF (the game replaces the file whole).
check_table() {
    [ "$(wc -l <"$prog/TopScores.txt")" = 15 ] || fail "TopScores.txt does not hold 15 lines"
    [ "$(grep -c $'\r$' "$prog/TopScores.txt")" = 15 ] || fail "TopScores.txt lines do not all end in CR LF"
    [ "$(tail -c 2 "$prog/TopScores.txt" | od -An -tx1 | tr -d ' ')" = 0d0a ] ||
        fail "TopScores.txt does not end in CR LF"
}
# After a burst: the program runs, or ended with status 0 and is started again.
restarts=0
check_after_burst() {
    if ! alive; then
        local status=0
        wait "$quonder" || status=$?
        [ "$status" = 0 ] || fail "the program ended with status $status"
        check_table
        restarts=$((restarts + 1))
        echo "the program ended cleanly (\"Exit\"); started again" | tee -a "$work/input.log"
        start_game
    fi
    check_table
}

# The way back to the menu, as a player would take it, one step at a time: answer a question
# "No", a notice with Space, "One of the controls is not set" with "Ok" and a fresh key in the
# box, and leave a screen with Escape, or with Return (a name typed in) and "Ok".
# The menu is back when it is the topmost window of the program with no dialog showing: after a
# new high score the play screen stays shown beneath the high-score screen, and then the menu.
top_window() { # the id of the topmost visible window named Quonder
    local shown id
    shown=" $(windows | awk '{print $1}' | tr '\n' ' ') "
    for id in $(xwininfo -root -children | awk '$1 ~ /^0x/ {print $1}'); do
        id=$((id))
        [[ $shown == *" $id "* ]] && echo "$id" && return
    done
    return 0
}
menu_back() {
    [ "$(top_window)" = "$menu" ] && [ -z "$(windows | awk '$4 != 470 || $5 != 600')" ]
}
menu_geometry() { windows | awk -v menu="$menu" '$1 == menu'; }
step_back() { # ATTEMPT
    local id x y w h
    # A dialog first: it has the keyboard and holds the screens under it.
    while read -r id x y w h; do
        case ${w}x$h in
        385x129) act mousemove $((x + 280)) $((y + 97)) click 1 && return ;; # "No"
        361x89) act mousemove $((x + 180)) $((y + 20)) click 1 key space && return ;;
        361x153) # "Ok", then the box without a key gets F5, F6, ... (a key no other box holds)
            act mousemove $((x + 185)) $((y + 121)) click 1
            sleep 0.3
            act key Return "F$((5 + $1 % 4))"
            return
            ;;
        esac
    done < <(windows | awk '$4 != 470 || $5 != 600')
    case $(($1 % 3)) in
    0) act key Escape ;;
    1) # "Ok" of every screen but the menu (the play screen, under the high-score screen, ignores it)
        while read -r id x y w h; do
            [ "$id" = "$menu" ] || act mousemove $((x + 240)) $((y + 564)) click 1
        done < <(windows)
        ;;
    2) act key Return Escape ;; # a name in, or a key box of the key configuration screen closed
    esac
}
back_to_menu() {
    local attempt
    for ((attempt = 0; attempt < 30; attempt++)); do
        alive || check_after_burst
        if menu_back; then return; fi
        step_back "$attempt"
        sleep 0.4
    done
    fail "no way back to the menu in 30 steps"
}
# The menu lights the label under the pointer: one of the items always enabled.
labels=("362 New Game" "410 High Scores" "458 Instructions" "506 Options" "554 Exit")
check_menu_lights() {
    local id x y w h label top name
    back_to_menu
    read -r id x y w h < <(menu_geometry)
    # A menu partly off the screen (a screen it took the place of may have been) is dragged back
    # by its background.
    local nx=$((x < 0 ? 0 : x + w > sw ? sw - w : x)) ny=$((y < 0 ? 0 : y + h > sh ? sh - h : y))
    if [ "$nx $ny" != "$x $y" ]; then
        act mousemove $((x + 150)) $((y + 300)) mousedown 1 mousemove $((nx + 150)) $((ny + 300)) mouseup 1
        wait_until 3 "the menu dragged from $x,$y back to $nx,$ny" eval '[ "$(menu_geometry)" = "$id $nx $ny $w $h" ]'
        x=$nx y=$ny
    fi
    label=${labels[RANDOM % ${#labels[@]}]}
    top=${label%% *} name=${label#* }
    act mousemove $((x + 150)) $((y + 300)) # the background first: nothing lit
    act mousemove $((x + 381)) $((y + top + 12))
    lit() { screenshot && [ "$(count_colour $((x + 317)) $((y + top)) 129 25 '#FFFF00')" -gt 40 ]; }
    wait_until 3 "\"$name\" lights up under the pointer on the menu at $x,$y" lit
    checks=$((checks + 1))
}

bursts=0 checks=0
start_game
check_menu_lights
end=$((SECONDS + seconds))
next_check=$((SECONDS + 5))
while [ $SECONDS -lt $end ]; do
    burst
    sleep 0.2
    check_after_burst
    bursts=$((bursts + 1))
    if [ $SECONDS -ge $next_check ]; then
        check_menu_lights
        next_check=$((SECONDS + 5))
    fi
done
check_menu_lights

# The end: "Exit" on the menu ("Yes" should a game be in progress) ends the program with status 0.
read -r _ x y _ < <(menu_geometry)
act mousemove $((x + 381)) $((y + 566)) click 1
sleep 0.5
if has_window_of_size 385x129; then
    read -r qx qy _ < <(geometry_of 385x129)
    act mousemove $((qx + 104)) $((qy + 97)) click 1 # "Yes"
fi
wait_until 10 "the program ends after \"Exit\"" eval '! alive'
status=0
wait "$quonder" || status=$?
[ "$status" = 0 ] || fail "exit status $status after \"Exit\""
check_table
pass "seed $seed: $bursts bursts, the menu back and lit $checks times, $restarts clean ends and restarts"
