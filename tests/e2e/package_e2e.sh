#!/usr/bin/env bash
# The Debian package as a player gets it: built with cpack, unpacked with dpkg-deb -x into a
# scratch root (never installed), its desktop entries validated, and the unpacked game played
# through the `quonder` command as a user who cannot write to the game's folder, until a result
# enters the table; the result must land in ~/.local/share/quonder/ and the folder stay as it was.
# Usage: package_e2e.sh BUILD_DIR VERSION
set -euo pipefail

build=$1
version=$2
source "$(dirname "$0")/../support/x11_session.sh"
home=$work/home # the player's
# A non-root run makes the unpacked tree read-only for itself: give it back before removing it.
trap 'chmod -R u+w "$work" 2>/dev/null || true; cleanup' EXIT
on_fail() {
    echo "--- program output"
    cat "$work/out" 2>/dev/null || true
    echo "--- results file"
    cat -A "$home/.local/share/quonder/TopScores.txt" 2>/dev/null || true
    [ -f "$work/shot.png" ] && cp "$work/shot.png" /tmp/package_e2e.last.png &&
        echo "--- last screenshot kept in /tmp/package_e2e.last.png"
}

# --- The package ---------------------------------------------------------------------------
cpack --config "$build/CPackConfig.cmake" -B "$work/cpack" >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log"; fail "cpack failed"; }
deb=$work/cpack/quonder_${version}_$(dpkg --print-architecture).deb
[ -f "$deb" ] || fail "no $(basename "$deb"); cpack wrote: $(cd "$work/cpack" && echo *.deb)"
echo "package $(basename "$deb"), $(stat -c %s "$deb") bytes, made in $SECONDS s"
depends=$(dpkg-deb -f "$deb" Depends)
echo "depends: $depends"
depended=$(tr ',' '\n' <<<"$depends" | awk '{print $1}') # the package names, one a line

root=$work/root
dpkg-deb -x "$deb" "$root"
usr=$root/usr
folder=$usr/lib/quonder
for f in quonder TopScores.txt Images/Bouncing/bounce1.jpg Images/Bouncing/bounce9.jpg; do
    [ -f "$folder/$f" ] || fail "the package holds no /usr/lib/quonder/$f"
done
[ "$(readlink "$usr/bin/quonder")" = ../lib/quonder/quonder ] ||
    fail "/usr/bin/quonder is not the link ../lib/quonder/quonder: $(ls -l "$usr/bin/quonder" 2>&1)"

# Every library the game links to comes from a package that it depends on.
for soname in $(readelf -d "$folder/quonder" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p'); do
    # ldd names the dynamic loader by its path ("/lib64/ld-linux-x86-64.so.2 (0x...)"), every
    # other library as "soname => path (0x...)".
    lib=$(ldd "$folder/quonder" | awk -v n="$soname" '$1 == n && $3 ~ /^\// {print $3}
        $1 ~ /^\// && substr($1, length($1) - length(n)) == "/" n {print $1}')
    [ -n "$lib" ] || fail "the game needs $soname, which this machine lacks"
    owner=$(dpkg -S "$(readlink -f "$lib")" 2>/dev/null || dpkg -S "$lib" 2>/dev/null || true)
    owner=${owner%%:*}
    [ -n "$owner" ] || continue # a library of no package (the test machine's own) says nothing
    grep -Fxq "$owner" <<<"$depended" || fail "$soname comes from $owner, which Depends lacks"
done
pass "package: /usr/lib/quonder laid out, /usr/bin/quonder links to it, Depends covers the libraries"

# --- The desktop's entries -----------------------------------------------------------------
desktop=("$usr"/share/applications/*.desktop)
metainfo=("$usr"/share/metainfo/*.metainfo.xml)
[ ${#desktop[@]} = 1 ] && [ -f "${desktop[0]}" ] || fail "not one desktop entry: ${desktop[*]}"
[ ${#metainfo[@]} = 1 ] && [ -f "${metainfo[0]}" ] || fail "not one AppStream entry: ${metainfo[*]}"
desktop-file-validate "${desktop[0]}" || fail "desktop-file-validate refuses $(basename "${desktop[0]}")"
appstreamcli validate --no-net "${metainfo[0]}" >"$work/appstream.log" 2>&1 ||
    { cat "$work/appstream.log"; fail "appstreamcli refuses $(basename "${metainfo[0]}")"; }
grep -qx 'Exec=quonder' "${desktop[0]}" || fail "the desktop entry does not start quonder"
grep -qx 'Categories=Game;BlocksGame;' "${desktop[0]}" || fail "the desktop entry is not in Game;BlocksGame"
icon=$(sed -n 's/^Icon=//p' "${desktop[0]}")
for size in 16 32 48 64 128 256; do
    png=$usr/share/icons/hicolor/${size}x$size/apps/$icon.png
    [ -f "$png" ] || fail "no icon $png"
    # Its size, an alpha channel, and a clear corner.
    got=$(identify -format '%w %h %[channels] %[fx:p{0,0}.a]' "$png")
    [ "$got" = "$size $size srgba 0" ] || fail "icon $size: '$got', expected '$size $size srgba 0'"
done
man=$usr/share/man/man6/quonder.6
[ -f "$man" ] || fail "no manual page quonder.6"
[ -z "$(groff -man -ww -z "$man" 2>&1)" ] || fail "the manual page has faults: $(groff -man -ww -z "$man" 2>&1)"
pass "desktop entry, AppStream entry, icons at every size and the manual page are there and valid"

# --- The unpacked game, played by a player who cannot write to its folder ---------------------
mkdir "$home"
chmod 755 "$work"
if [ "$(id -u)" = 0 ]; then
    # A spare uid for the player; root owns the unpacked tree.
    uid=$(spare_uid)
    chown "$uid:$uid" "$home"
    as_player=(setpriv --reuid="$uid" --regid="$uid" --clear-groups)
else
    chmod -R a-w "$root"
    as_player=()
fi
folder_listing() { (cd "$root" && find . -printf '%p %s %m %U\n' | sort && find . -type f -exec sha256sum {} + | sort); }
folder_listing >"$work/listing.before"

start_xvfb 280 299
echo "display $DISPLAY, player uid ${uid:-$(id -u)}"
: >"$work/out"
(cd / && exec "${as_player[@]}" env -i HOME="$home" DISPLAY="$DISPLAY" PATH="$usr/bin:/usr/bin:/bin" quonder) \
    >"$work/out" 2>&1 &
quonder=$!
started "$quonder"
find_centred_menu

other_screen() { visible_of_size 470x600 | grep -vx "$menu" | head -1 || true; }
has_other_screen() { [ -n "$(other_screen)" ]; }
alive() { kill -0 "$quonder" 2>/dev/null; }
# The visible Quonder windows, "ID WIDTHxHEIGHT" a line, in two processes whatever their number.
visible_windows() {
    local tree id
    tree=$(xwininfo -root -tree)
    for id in $(xdotool search --onlyvisible --name '^Quonder$' 2>/dev/null); do
        awk -v hex="$(printf '0x%x' "$id")" -v id="$id" '$1 == hex {
            for (i = 2; i <= NF; i++) if ($i ~ /^[0-9]+x[0-9]+[+-]/) { split($i, s, /[+-]/); print id, s[1]; exit } }' <<<"$tree"
    done
}

# The score label of the play screen as the screen shows it, as a checksum of its pixels.
score_pixels() { import -window root -crop "113x17+$((x + 344))+$((y + 560))" +repage rgb:- | cksum; }

# Games of hard drops until one ends on the name entry. Until the score moves, the pieces go to
# the five middle columns in turn, each beside the last, where runs soon form across, down and
# diagonally; then all down the middle column, which ends the game soonest. A game that ends
# without a score (the game-over notice) is followed by the next; a level-complete notice is
# answered with Space.
ending=
games=0
deadline=$((SECONDS + 90))
while [ -z "$ending" ] && [ $SECONDS -lt $deadline ]; do
    click_at $((x + 381)) $((y + 374)) # "New Game"
    wait_until 5 "the play screen after \"New Game\"" has_other_screen
    game=$(other_screen)
    games=$((games + 1))
    sleep 0.3
    score0=$(score_pixels)
    drops=0
    scored=
    while [ $SECONDS -lt $deadline ]; do
        alive || fail "the program ended during the game"
        windows=$(visible_windows)
        if grep -q ' 361x89$' <<<"$windows"; then
            xdotool key space
            wait_until 5 "the notice closes on Space" eval '! has_window_of_size 361x89'
            sleep 0.5
            is_visible "$menu" && break # game over without a place in the table
            continue
        fi
        if [ -n "$(awk '$2 == "470x600" {print $1}' <<<"$windows" | grep -vx "$game" | grep -vx "$menu")" ]; then
            ending=names
            break
        fi
        [ -z "$scored" ] && [ "$(score_pixels)" != "$score0" ] && scored=1 && echo "the score moved after $drops drops, at $SECONDS s"
        if [ "$(xdotool getwindowfocus)" = "$game" ]; then
            case $scored$((drops % 5)) in
            0) xdotool key Left Left shift+Down ;;
            1) xdotool key Left shift+Down ;;
            3) xdotool key Right shift+Down ;;
            4) xdotool key Right Right shift+Down ;;
            *) xdotool key shift+Down ;;
            esac
            drops=$((drops + 1))
        fi
        sleep 1
    done
done
[ "$ending" = names ] || fail "no game entered the table within 90 s ($games games)"
echo "game $games entered the table after $drops drops, at $SECONDS s"

xdotool type --delay 50 'Deb Player'
xdotool key Return
sleep 0.5
click_at $((x + 176 + 64)) $((y + 552 + 12)) # "Ok"
wait_until 5 "the menu after \"Ok\"" is_visible "$menu"
click_at $((x + 381)) $((y + 566)) # "Exit"
wait_until 5 "the program ends after \"Exit\"" eval '! alive'
status=0
wait "$quonder" || status=$?
[ "$status" = 0 ] || fail "exit status $status after \"Exit\""

results=$home/.local/share/quonder/TopScores.txt
[ -f "$results" ] || fail "no $results; the home folder holds: $(cd "$home" && find . | tr '\n' ' ')"
head -1 "$results" | grep -Eq $'^"Deb Player",[1-9][0-9]*,[1-9][0-9]*\r$' ||
    fail "the first result is not the new one: $(head -1 "$results" | cat -A)"
[ "$(wc -l <"$results")" = 15 ] || fail "$results does not hold 15 lines"
folder_listing | diff "$work/listing.before" - >&2 || fail "the unpacked tree changed"
pass "the unpacked game, as a player: \"$(head -1 "$results" | tr -d '\r')\" kept in ~/.local/share/quonder/, its folder untouched"
