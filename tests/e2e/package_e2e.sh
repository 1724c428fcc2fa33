#!/usr/bin/env bash
# The Debian package as a player and a distribution get it: built with cpack and checked with
# lintian (no error, no warning); its layout, version, size, licence, hardening and desktop entries
# checked; made again, later, from a copy of the sources in another folder, and byte for byte the
# same; the game unpacked with dpkg-deb -x and played until a result enters the table, as a
# player who cannot write to its folder; then installed with dpkg into a scratch root (never the
# machine's own /usr), played there as root, upgraded, removed and purged. Every result must land
# in the player's ~/.local/share/quonder/, and the game's own tree stay as the package made it.
# Usage: package_e2e.sh SOURCE_DIR BUILD_DIR VERSION
set -euo pipefail

source_dir=$1
build=$2
version=$3
source "$(dirname "$0")/../support/x11_session.sh"
# A non-root run makes the unpacked tree read-only for itself: give it back before removing it.
trap 'chmod -R u+w "$work" 2>/dev/null || true; cleanup' EXIT
on_fail() {
    echo "--- program output"
    cat "$work/out" 2>/dev/null || true
    [ -f "$work/shot.png" ] && cp "$work/shot.png" /tmp/package_e2e.last.png &&
        echo "--- last screenshot kept in /tmp/package_e2e.last.png"
}

# --- The package ---------------------------------------------------------------------------
cpack --config "$build/CPackConfig.cmake" -B "$work/cpack" >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log"; fail "cpack failed"; }
deb=$work/cpack/quonder_${version}_$(dpkg --print-architecture).deb
[ -f "$deb" ] || fail "no $(basename "$deb"); cpack wrote: $(cd "$work/cpack" && echo *.deb)"
echo "package $(basename "$deb"), $(stat -c %s "$deb") bytes, made in $SECONDS s"
again=$work/again
mkdir -p "$again/source"
tar -C "$source_dir" --exclude=./.git --exclude-tag-all=CMakeCache.txt -cf - . | tar -C "$again/source" -xf -
configured=()
for var in CMAKE_BUILD_TYPE CMAKE_C_COMPILER CMAKE_CXX_COMPILER CMAKE_C_FLAGS CMAKE_CXX_FLAGS \
    CMAKE_EXE_LINKER_FLAGS QUONDER_STATIC_CXX_RUNTIME; do
    configured+=("-D$var=$(sed -n "s/^$var:[A-Z]*=//p" "$build/CMakeCache.txt")")
done
deb_again=$again/cpack/$(basename "$deb")
{ cmake -S "$again/source" -B "$again/build" "${configured[@]}" -DQUONDER_TESTS=OFF -DQUONDER_BENCH=OFF &&
    cmake --build "$again/build" -j"$(nproc)" &&
    cpack --config "$again/build/CPackConfig.cmake" -B "$again/cpack"; } >"$again/log" 2>&1 &
again_pid=$!
started "$again_pid"
depends=$(dpkg-deb -f "$deb" Depends)
echo "depends: $depends"
depended=$(tr ',' '\n' <<<"$depends" | awk '{print $1}') # the package names, one a line

root=$work/root
dpkg-deb -x "$deb" "$root"
usr=$root/usr
program=$usr/games/quonder
data=$usr/share/games/quonder
[ -f "$program" ] && [ ! -L "$program" ] || fail "/usr/games/quonder is not the program: $(ls -l "$program" 2>&1)"
for f in TopScores.txt Images/Bouncing/bounce1.jpg Images/Bouncing/bounce9.jpg; do
    [ -f "$data/$f" ] || fail "the package holds no /usr/share/games/quonder/$f"
done
others=$(cd "$root" && find . -type f -o -type l | grep -v -e '^\./usr/share/' -e '^\./usr/games/quonder$' || true)
[ -z "$others" ] || fail "files outside /usr/share and /usr/games/quonder: $others"

# Installed-Size counts each file once (KiB, each file rounded up, as dpkg does).
files_kib=$(cd "$root" && find . -type f -printf '%s\n' | awk '{k += int(($1 + 1023) / 1024)} END {print k}')
installed_kib=$(dpkg-deb -f "$deb" Installed-Size)
[ $((installed_kib * 100)) -le $((files_kib * 105)) ] && [ $((installed_kib * 100)) -ge $((files_kib * 95)) ] ||
    fail "Installed-Size $installed_kib KiB for $files_kib KiB of files"

# Hardened, stripped, without the compiler's notes.
elf=$(readelf -W -h -l -d -S --dyn-syms "$program")
grep -q 'Type: *DYN' <<<"$elf" || fail "the program is not position-independent"
grep -q GNU_RELRO <<<"$elf" || fail "the program has no read-only relocations"
grep -Eq 'BIND_NOW|FLAGS_1.* NOW' <<<"$elf" || fail "the program's relocations are not bound at start"
grep -q '__stack_chk_fail' <<<"$elf" || fail "the program has no stack protection"
grep -Eq '__[a-z]+_chk@' <<<"$elf" || fail "the program has no checked (fortified) calls"
! grep -Eq ' \.(comment|symtab) ' <<<"$elf" || fail "the program keeps .comment or its symbols"
pass "package: /usr/games/quonder, data in /usr/share/games/quonder, Installed-Size $installed_kib KiB for $files_kib KiB, hardened and stripped"

# Every library the game links to comes from a package that it depends on.
for soname in $(readelf -d "$program" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p'); do
    # ldd names the dynamic loader by its path ("/lib64/ld-linux-x86-64.so.2 (0x...)"), every
    # other library as "soname => path (0x...)".
    lib=$(ldd "$program" | awk -v n="$soname" '$1 == n && $3 ~ /^\// {print $3}
        $1 ~ /^\// && substr($1, length($1) - length(n)) == "/" n {print $1}')
    [ -n "$lib" ] || fail "the game needs $soname, which this machine lacks"
    owner=$(dpkg -S "$(readlink -f "$lib")" 2>/dev/null || dpkg -S "$lib" 2>/dev/null || true)
    owner=${owner%%:*}
    [ -n "$owner" ] || continue # a library of no package (the test machine's own) says nothing
    grep -Fxq "$owner" <<<"$depended" || fail "$soname comes from $owner, which Depends lacks"
done
pass "Depends covers the libraries the game links to"

# --- The desktop's entries -----------------------------------------------------------------
desktop=("$usr"/share/applications/*.desktop)
metainfo=("$usr"/share/metainfo/*.metainfo.xml)
[ ${#desktop[@]} = 1 ] && [ -f "${desktop[0]}" ] || fail "not one desktop entry: ${desktop[*]}"
[ ${#metainfo[@]} = 1 ] && [ -f "${metainfo[0]}" ] || fail "not one AppStream entry: ${metainfo[*]}"
desktop-file-validate "${desktop[0]}" || fail "desktop-file-validate refuses $(basename "${desktop[0]}")"
appstreamcli validate --pedantic --no-net "${metainfo[0]}" >"$work/appstream.log" 2>&1 ||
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
grep -Fq '<project_license>MIT AND OFL-1.1</project_license>' "${metainfo[0]}" || fail "the metainfo names no licence"
# Compressed as gzip -9n makes it: no name, no time, the most compression (RFC 1952's header).
man=$usr/share/man/man6/quonder.6.gz
doc=$usr/share/doc/quonder
for gz in "$man" "$doc/changelog.gz"; do
    [ "$(od -An -tx1 -N10 "$gz" | tr -d ' ')" = 1f8b0800000000000203 ] ||
        fail "$(basename "$gz") is not compressed with gzip -9n: $(od -An -tx1 -N10 "$gz")"
done
[ -z "$(zcat "$man" | groff -man -ww -z 2>&1)" ] || fail "the manual page has faults: $(zcat "$man" | groff -man -ww -z 2>&1)"
head -1 "$doc/copyright" | grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
    fail "the copyright file is not in Debian's machine-readable format"
for licence in MIT OFL-1.1; do
    grep -qx "License: $licence" "$doc/copyright" || fail "the copyright file names no $licence"
done
pass "desktop entry, AppStream entry, icons at every size, manual page, changelog and copyright are there and valid"

# One version: the package's, the manual page's, the newest release's and the changelog's; the
# manual page and the newest release have one date.
th=$(zcat "$man" | grep '^\.TH')
release=$(sed -n 's/.*<release version="\([^"]*\)" date="\([^"]*\)".*/\1 \2/p' "${metainfo[0]}" | head -1)
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "the package's version is $(dpkg-deb -f "$deb" Version)"
[ "$release" = "$version ${release#* }" ] || fail "the newest release is $release, not $version"
[ "$th" = ".TH QUONDER 6 ${release#* } \"Quonder $version\" \"Games\"" ] ||
    fail "the manual page's '$th' against the newest release $release"
zcat "$doc/changelog.gz" | head -1 | grep -q "^quonder ($version) " || fail "the changelog's newest entry is not $version"
pass "version $version in the package, the manual page, the metainfo and the changelog"

# lintian: no error, no warning. Of the rest, only what is known and meant (see the README):
# TopScores.txt, the initial table, looks like documentation by its name; stray words in the
# program's binary data read as misspellings.
lintian -I -E --pedantic "$deb" >"$work/lintian.log" 2>/dev/null || true
cat "$work/lintian.log"
unexpected=$(grep -v -e '^I: quonder: package-contains-documentation-outside-usr-share-doc \[usr/share/games/quonder/TopScores.txt\]$' \
    -e '^I: quonder: spelling-error-in-binary .* \[usr/games/quonder\]$' -e '^N: ' "$work/lintian.log" || true)
[ -z "$unexpected" ] || fail "lintian: $unexpected"
pass "lintian: no error, no warning, no tag but the known ones"


# --- The same package again ----------------------------------------------------------------
# From a copy of the sources in another folder, configured as the build under test (the game
# alone) in another build folder, and packed a minute or more later: the same bytes, or else the
# package carries a path or a time of its making. The second build runs while the game is played
# below; the two packages are compared after.
same_package_again() {
    wait "$again_pid" || { cat "$again/log"; fail "the package could not be made again"; }
    if ! cmp -s "$deb" "$deb_again"; then
        # What differs: the archive's member headers, then each member, and in a tar member the
        # listing (modes, owners, times, sizes; its first lines) and the files' bytes.
        mkdir "$again/a" "$again/b"
        (cd "$again/a" && ar x "$deb") && (cd "$again/b" && ar x "$deb_again")
        echo "--- the members' headers, first and again:" >&2
        diff <(ar tv "$deb") <(ar tv "$deb_again") >&2 || true
        differing=
        for member in $(ar t "$deb"); do
            cmp -s "$again/a/$member" "$again/b/$member" && continue
            differing+=" $member"
            [[ $member == *.tar* ]] || continue
            echo "--- $member, first and again:" >&2
            diff <(tar tvf "$again/a/$member") <(tar tvf "$again/b/$member") | head -n 20 >&2 || true
            mkdir "$again/a/${member%%.*}" "$again/b/${member%%.*}"
            tar -xf "$again/a/$member" -C "$again/a/${member%%.*}"
            tar -xf "$again/b/$member" -C "$again/b/${member%%.*}"
            (cd "$again" && diff -rq "a/${member%%.*}" "b/${member%%.*}") >&2 || true
        done
        [ -n "$differing" ] || differing=" its members' headers"
        fail "the package made again, from the sources copied to another folder, differs in$differing"
    fi
    pass "made again from a copy of the sources in another folder, another build folder, $SECONDS s in: the same $(stat -c %s "$deb") bytes"
}


# --- The game played ------------------------------------------------------------------------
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

# One game played to a result through the `quonder` command on the PATH of a tree, from its
# start to "Exit"; the result must be first in the player's file. Sets $class, the class of the
# menu's window.
# Usage: play_a_result USR HOME NAME [COMMAND PREFIX (setpriv ...)]
play_a_result() {
    local usr=$1 home=$2 name=$3
    shift 3
    : >"$work/out"
    (cd / && exec "$@" env -i HOME="$home" DISPLAY="$DISPLAY" PATH="$usr/games:/usr/bin:/bin" quonder) \
        >"$work/out" 2>&1 &
    quonder=$!
    started "$quonder"
    find_centred_menu
    class=$(xprop -id "$menu" WM_CLASS | sed -n 's/.*= "\([^"]*\)", "\([^"]*\)"$/\2/p')

    # Games of hard drops until one ends on the name entry. Until the score moves, the pieces go to
    # the five middle columns in turn, each beside the last, where runs soon form across, down and
    # diagonally; then all down the middle column, which ends the game soonest. A game that ends
    # without a score (the game-over notice) is followed by the next; a level-complete notice is
    # answered with Space.
    local ending= games=0 drops scored score0 game windows status deadline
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
                # game over without a place in the table: the menu (in a while, on a busy machine)
                within 5 is_visible "$menu" && break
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

    xdotool type --delay 50 "$name"
    xdotool key Return
    leave_high_scores "$x" "$y" "$menu"
    click_at $((x + 381)) $((y + 566)) # "Exit"
    wait_until 5 "the program ends after \"Exit\"" eval '! alive'
    status=0
    wait "$quonder" || status=$?
    [ "$status" = 0 ] || fail "exit status $status after \"Exit\""

    local results=$home/.local/share/quonder/TopScores.txt
    [ -f "$results" ] || fail "no $results; the home folder holds: $(cd "$home" && find . | tr '\n' ' ')"
    head -1 "$results" | grep -Eq "^\"$name\",[1-9][0-9]*,[1-9][0-9]*"$'\r$' ||
        fail "the first result is not the new one: $(head -1 "$results" | cat -A)"
    [ "$(wc -l <"$results")" = 15 ] || fail "$results does not hold 15 lines"
}

# --- The unpacked game, played by a player who cannot write to its tree -----------------------
home=$work/home # the player's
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
tree_listing() { (cd "$1" && find . -printf '%p %s %m %U\n' | sort && find . -type f -exec sha256sum {} + | sort); }
tree_listing "$root" >"$work/listing.before"

start_xvfb 280 299
echo "display $DISPLAY, player uid ${uid:-$(id -u)}"
play_a_result "$usr" "$home" "Deb Player" "${as_player[@]}"
# The launcher names the window's class, so that docks tie the window to it.
[ -n "$class" ] && grep -qx "StartupWMClass=$class" "${desktop[0]}" ||
    fail "the window's class '$class' against the launcher's $(grep StartupWMClass "${desktop[0]}" || echo nothing)"
tree_listing "$root" | diff "$work/listing.before" - >&2 || fail "the unpacked tree changed"
pass "the unpacked game, as a player: \"$(head -1 "$home/.local/share/quonder/TopScores.txt" | tr -d '\r')\" kept in ~/.local/share/quonder/, its tree untouched, its window of class $class"

# --- Installed with dpkg into a scratch root: a result as root, upgrade, remove, purge ----------
if [ "$(id -u)" != 0 ]; then
    echo "skipped: installing with dpkg (into a scratch root) needs root"
    exit 0
fi
inst=$work/inst admin=$work/dpkg roothome=$work/roothome
mkdir -p "$inst" "$admin/info" "$admin/updates" "$admin/triggers" "$roothome"
touch "$admin/status" "$admin/available"
scratch_dpkg() { dpkg --instdir="$inst" --admindir="$admin" --force-depends "$@" >>"$work/dpkg.log" 2>&1 ||
    { cat "$work/dpkg.log"; fail "dpkg $*"; }; }
scratch_dpkg -i "$deb"
scratch_dpkg --verify quonder
tree_listing "$inst" >"$work/listing.before"
play_a_result "$inst/usr" "$roothome" "Root Player"
results=$roothome/.local/share/quonder/TopScores.txt
cp "$results" "$work/results.root"
tree_listing "$inst" | diff "$work/listing.before" - >&2 || fail "the installed tree changed when root played"
[ -z "$(dpkg --instdir="$inst" --admindir="$admin" --verify quonder)" ] || fail "dpkg --verify: $(dpkg --instdir="$inst" --admindir="$admin" --verify quonder)"
pass "installed: a result as root kept in root's ~/.local/share/quonder/; dpkg --verify finds nothing changed"

# The same build with a higher version.
mkdir "$work/next"
dpkg-deb -R "$deb" "$work/next/tree"
sed -i "s/^Version: .*/Version: $version+1/" "$work/next/tree/DEBIAN/control"
dpkg-deb --root-owner-group -b "$work/next/tree" "$work/next/quonder.deb" >/dev/null
scratch_dpkg -i "$work/next/quonder.deb"
[ "$(dpkg-query --admindir="$admin" -W -f='${Version}' quonder)" = "$version+1" ] || fail "the upgrade did not take"
cmp -s "$results" "$work/results.root" || fail "the upgrade changed the player's results"
[ -z "$(dpkg --instdir="$inst" --admindir="$admin" --verify quonder)" ] || fail "dpkg --verify after the upgrade"
scratch_dpkg -r quonder
cmp -s "$results" "$work/results.root" || fail "removing the game changed the player's results"
scratch_dpkg -P quonder
cmp -s "$results" "$work/results.root" || fail "purging the game changed the player's results"
left=$(cd "$inst" && find . -mindepth 1)
[ -z "$left" ] || fail "left under the scratch root after purge: $left"
pass "upgraded to $version+1, removed and purged: the player's results kept, nothing left behind"

same_package_again
