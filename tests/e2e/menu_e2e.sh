#!/usr/bin/env bash
# The game's menu under Xvfb: the real program, run from a temporary copy of its folder, driven
# with xdotool and checked through window geometry and screenshots.
# Usage: menu_e2e.sh QUONDER [openbox]   (openbox: under that window manager)
set -euo pipefail

exe=$1
wm=${2:-}
source "$(dirname "$0")/../support/x11_session.sh"
on_fail() {
    echo "--- program output"
    cat "$work/out" 2>/dev/null || true
    echo "--- display ${DISPLAY:-none}: $(xwininfo -root 2>&1 | grep -c Width) answers; server log:"
    cat "$work/xvfb.log" 2>/dev/null || true
}

# The program's folder, as the build lays it out, copied so that nothing the test does touches
# the build's; what it holds is remembered to check that the program writes nothing there.
copy_program "$exe"
cp "$prog/TopScores.txt" "$work/TopScores.before"
folder_listing() { (cd "$prog" && find . -printf '%p %s %m\n' | sort); }
folder_listing >"$work/listing.before"

start_xvfb 160 199
echo "display $DISPLAY${wm:+ under $wm}"
expect_shared_memory
if [ "$wm" = openbox ]; then start_openbox; fi

: >"$work/out"
(cd / && exec "$prog/quonder") >"$work/out" 2>&1 &
quonder=$!
started "$quonder"
wait_until 10 "the menu window on the screen" has_window_of_size 470x600
menu=$(window_of_size 470x600)

# The menu: 470 by 600, no border, in the middle of the screen; under openbox, the program asks
# for no decoration and gets none.
read -r sw sh < <(screen_size)
x=$(((sw - 470) / 2)) y=$(((sh - 600) / 2))
wait_until 5 "the menu at the centre ($x, $y)" is_at 470x600 "$x" "$y"
expect_geometry 470x600 "$x" "$y"
[ "$(xdotool search --onlyvisible --name '^Quonder$' | wc -l)" = 1 ] || fail "more than one window"
if [ "$wm" = openbox ]; then
    xprop -id "$menu" _MOTIF_WM_HINTS | grep -q '= 0x2, 0x0, 0x0' || fail "decorations not turned off"
    xprop -id "$menu" _NET_FRAME_EXTENTS | grep -q '= 0, 0, 0, 0' || fail "openbox framed the menu"
fi
pass "menu window: 470x600 at $x,$y of ${sw}x$sh, no border"

# Where the items are on the screen: left, top, width, height.
item() { # NAME
    case $1 in
    continue) echo "$((x + 317)) $((y + 314)) 129 25" ;;
    newgame) echo "$((x + 317)) $((y + 362)) 129 25" ;;
    exit) echo "$((x + 317)) $((y + 554)) 129 25" ;;
    esac
}
point_at() { # NAME: moves the pointer to the item's middle
    local l t w h
    read -r l t w h < <(item "$1")
    xdotool mousemove $((l + w / 2)) $((t + h / 2))
}
background() { xdotool mousemove $((x + 150)) $((y + 300)); } # the blobs, left of the panel
yellow='#FFFF00' white='#FFFFFF'
yellow_in() { screenshot && count_colour $(item "$1") "$yellow"; }
yellow_on_menu() { screenshot && count_colour "$x" "$y" 470 600 "$yellow"; }
is_lit() { [ "$(yellow_in "$1")" -gt 40 ]; }
nothing_lit() { [ "$(yellow_on_menu)" = 0 ]; }

# Closing: "Exit" ends the program with status 0 and leaves its folder as it was.
click_exit() {
    point_at exit
    xdotool click 1
    wait_until 5 "the program ends after \"Exit\"" eval '! kill -0 "$quonder" 2>/dev/null'
    local status=0
    wait "$quonder" || status=$?
    [ "$status" = 0 ] || fail "exit status $status after \"Exit\""
    [ -z "$(window_of_size 470x600)" ] || fail "the menu is still on the screen"
    cmp -s "$work/TopScores.before" "$prog/TopScores.txt" || fail "TopScores.txt changed"
    folder_listing | diff "$work/listing.before" - || fail "the program's folder changed"
    pass "\"Exit\": status 0, TopScores.txt and the folder unchanged"
}

if [ "$wm" = openbox ]; then
    click_exit
    exit 0
fi

# Label buttons: the text of the item under the pointer turns yellow, every glyph pixel that was
# white; moving over the background turns it white again.
screenshot
rest_white=$(count_colour $(item newgame) "$white")
[ "$rest_white" -gt 40 ] || fail "\"New Game\" is not white at rest ($rest_white white pixels)"
[ "$(count_colour "$x" "$y" 470 600 "$yellow")" = 0 ] || fail "something is yellow at start"
point_at newgame
wait_until 3 "\"New Game\" turns yellow" is_lit newgame
lit=$(count_colour $(item newgame) "$yellow")
[ "$lit" = "$rest_white" ] || fail "\"New Game\": $lit yellow pixels, $rest_white white at rest"
[ "$(count_colour "$x" "$y" 470 600 "$yellow")" = "$lit" ] || fail "yellow outside \"New Game\""
background
wait_until 3 "the background turns \"New Game\" white" nothing_lit
[ "$(count_colour $(item newgame) "$white")" = "$rest_white" ] || fail "\"New Game\" not white again"
pass "hover: \"New Game\" yellow ($lit pixels), white again over the background"

# The greyed "Continue Game" does not light up: the pointer over it acts on the background, so
# coming from a lit "New Game" turns that one white.
point_at newgame
wait_until 3 "\"New Game\" turns yellow" is_lit newgame
point_at continue
wait_until 3 "the pointer over \"Continue Game\" turns \"New Game\" white" nothing_lit
pass "the greyed \"Continue Game\" stays unlit"

# Keys do nothing on the menu: the menu has the keyboard, and the screen stays as it was.
[ "$(xdotool getwindowfocus)" = "$menu" ] || fail "the menu does not have the keyboard"
background
sleep 0.2
screenshot
cp "$work/shot.png" "$work/before_keys.png"
xdotool key Left Right Up Down Escape Return space Tab a p F1 alt+F4
sleep 0.5
screenshot
diff_pixels=$(compare -metric AE "$work/before_keys.png" "$work/shot.png" null: 2>&1 || true)
[ "$diff_pixels" = 0 ] || fail "keys changed $diff_pixels pixels"
kill -0 "$quonder" 2>/dev/null || fail "the program ended on a key"
expect_geometry 470x600 "$x" "$y"
pass "keys change nothing"

# Dragging: a press of any button on the background, or on the greyed "Continue Game", moves the
# window with the pointer until the release; a press on an enabled item does not.
convert "$work/shot.png" -crop "470x600+$x+$y" +repage "$work/menu.png"
# FROM_X FROM_Y (relative to the menu) BUTTON DX DY
drag() {
    local fx=$((x + $1)) fy=$((y + $2)) button=$3 dx=$4 dy=$5
    xdotool mousemove "$fx" "$fy" mousedown "$button" \
        mousemove $((fx + dx / 3)) $((fy + dy / 3)) mousemove $((fx + dx / 2)) $((fy + dy * 2 / 3)) \
        mousemove $((fx + dx)) $((fy + dy)) mouseup "$button"
}
while read -r fx fy button dx dy what; do
    drag "$fx" "$fy" "$button" "$dx" "$dy"
    wait_until 3 "a drag ($what) moves the menu by $dx,$dy to $((x + dx)),$((y + dy))" \
        is_at 470x600 $((x + dx)) $((y + dy))
    x=$((x + dx)) y=$((y + dy))
done <<'EOF'
150 300 1 -200 -150 left button
60 40 3 300 120 right button
400 250 2 -40 200 middle button
380 326 1 -100 -200 left button on "Continue Game"
EOF
sleep 0.3
expect_geometry 470x600 "$x" "$y"
drag 380 374 1 -120 -90 # on "New Game"
sleep 0.5
expect_geometry 470x600 "$x" "$y"
background
sleep 0.3
screenshot
convert "$work/shot.png" -crop "470x600+$x+$y" +repage "$work/moved.png"
moved=$(compare -metric AE "$work/menu.png" "$work/moved.png" null: 2>&1 || true)
[ "$moved" = 0 ] || fail "the dragged menu shows $moved pixels unlike before"
pass "drags with buttons 1, 3, 2 and on the greyed item move the menu by the pointer's distance"

click_exit
