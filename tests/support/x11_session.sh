# Helpers shared by the end-to-end tests and the measuring scripts in bench/ (sourced): a scratch
# folder, a spare uid, a private Xvfb, openbox, waiting, windows' geometry, the game's visible
# windows, a process's CPU and memory, and screenshots. Needs bash with `set -euo pipefail`.

# A scratch folder in $work; everything started through `started` is ended on exit.
work=$(mktemp -d)
pids=()
started() { pids+=("$1"); }
# A copy of the game's folder (the program, TopScores.txt, Images/) in $work/program, as a player's
# own copy would be; sets $prog. Argument: the built program.
copy_program() {
    prog=$work/program
    mkdir "$prog"
    cp "$1" "$prog/quonder"
    cp -r "$(dirname "$1")/TopScores.txt" "$(dirname "$1")/Images" "$prog/"
}
cleanup() {
    local pid
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# A uid of no account, no group and no process, from 61000 up: for a script run as root to run a
# program as a player, with setpriv.
spare_uid() {
    local uid=61000
    while getent passwd "$uid" >/dev/null || getent group "$uid" >/dev/null || pgrep -U "$uid" >/dev/null; do
        uid=$((uid + 1))
    done
    echo "$uid"
}

# A script may define `on_fail` to print what helps to understand a failure.
fail() {
    echo "FAIL: $*" >&2
    if declare -F on_fail >/dev/null; then on_fail >&2; fi
    exit 1
}
pass() { echo "ok: $*"; }

# A display of our own: the first from :$1 to :$2 whose server starts and answers. Sets DISPLAY.
# Scripts running side by side take a lock per display number first, so that they never start two
# servers on one number: a server started with -displayfd (which tells us when it is ready) makes
# no /tmp/.X*-lock for others to see. A server that finds the display taken exits.
# -noreset: a server resets when its last client leaves, and refuses the next one meanwhile.
# QUONDER_XVFB_ARGS: more of the server's arguments, split on spaces ("-extension MIT-SHM" starts
# it without shared memory, as a remote display is; see expect_shared_memory).
start_xvfb() {
    local n pid lock
    for n in $(seq "$1" "$2"); do
        [ -e "/tmp/.X$n-lock" ] && continue
        exec {lock}>>"/tmp/.quonder-e2e-display-$n.lock"
        if ! flock -n "$lock"; then
            exec {lock}>&-
            continue
        fi
        : >"$work/displayfd"
        # shellcheck disable=SC2086 # the extra arguments split on spaces on purpose
        Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp -noreset -br ${QUONDER_XVFB_ARGS:-} -displayfd 3 \
            3>"$work/displayfd" >"$work/xvfb.log" 2>&1 &
        pid=$!
        for _ in $(seq 100); do
            [ -s "$work/displayfd" ] && break
            kill -0 "$pid" 2>/dev/null || break
            sleep 0.05
        done
        if [ -s "$work/displayfd" ] && kill -0 "$pid" 2>/dev/null && DISPLAY=":$n" xwininfo -root >/dev/null 2>&1; then
            started "$pid"
            export DISPLAY=":$n"
            return # the lock stays with this script (and what it starts) until they end
        fi
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
        exec {lock}>&-
    done
    echo "no free display among :$1 to :$2"
    exit 1
}

# A window manager on the display, ready to manage windows: openbox or fluxbox (which keeps its
# settings in a home folder of the scratch folder's).
start_wm() { # openbox | fluxbox
    case $1 in
    openbox) openbox --sm-disable >"$work/wm.log" 2>&1 & ;;
    fluxbox) mkdir -p "$work/wm-home" && HOME=$work/wm-home fluxbox >"$work/wm.log" 2>&1 & ;;
    *) fail "no window manager '$1': openbox or fluxbox" ;;
    esac
    started $!
    for _ in $(seq 100); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
        sleep 0.05
    done
    xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id' || fail "$1 did not start"
    sleep 1 # a window manager announces itself before it is done starting: a window mapped then may never show
}
start_openbox() { start_wm openbox; }

# The game's output ($work/out) holds no report of an X error: the game speaks to the display as
# the desktop's conventions allow.
expect_no_x_error() {
    ! grep -q 'X error' "$work/out" || fail "the game reported X errors: $(grep 'X error' "$work/out" | sort | uniq -c)"
}

# Binds the keysym $1 (eacute, say) to a keycode the keyboard map leaves empty, and prints that
# keycode, for `xdotool key KEYCODE`. Call it before the program under test starts. xdotool types a
# keysym missing from the map by binding it to a spare keycode for the keystroke and restoring the
# map at once: a program that reads the key after the restore sees no symbol, and no character.
bind_spare_key() {
    local name code
    xkbcomp -xkb "$DISPLAY" "$work/keymap.xkb" 2>/dev/null || fail "cannot read the keyboard map"
    # The highest keycode named <Innn> that no key of the symbols section uses.
    read -r name code < <(awk '
        /^xkb_keycodes/ { section = "codes" } /^xkb_symbols/ { section = "symbols" } /^};/ { section = "" }
        section == "codes" && match($0, /<I[0-9]+> *= *[0-9]+;/) {
            split(substr($0, RSTART, RLENGTH), f, /[<>=; ]+/); codes[f[2]] = f[3] }
        section == "symbols" && match($0, /key +<[A-Za-z0-9+-]+>/) {
            n = substr($0, RSTART, RLENGTH); sub(/key +</, "", n); sub(/>/, "", n); used[n] = 1 }
        END { best = 0; for (n in codes) if (!(n in used) && codes[n] + 0 > best) { best = codes[n] + 0; bn = n }
              if (best) print bn, best }' "$work/keymap.xkb")
    [ -n "${code:-}" ] || fail "no spare keycode in the keyboard map"
    awk -v key="    key <$name> { [ $1 ] };" '
        /^xkb_symbols/ { inside = 1 } inside && /^};/ { print key; inside = 0 } { print }' \
        "$work/keymap.xkb" >"$work/keymap.new.xkb"
    xkbcomp -w 0 "$work/keymap.new.xkb" "$DISPLAY" 2>/dev/null || fail "cannot load the keyboard map"
    # xkbcomp sends the map and ends without waiting for the server to handle it: a busy server
    # can answer the next client's read first, with the old map. So the map is read until it
    # holds the key.
    wait_until 10 "keycode $code did not take $1" map_binds "$name" "$1"
    echo "$code"
}
map_binds() { xkbcomp -xkb "$DISPLAY" - 2>/dev/null | grep -Eq "key <$1> *\{ *\[ *$2 *\]"; } # KEYNAME KEYSYM

# Whether "$@" succeeds within $1 seconds (tried every 50 ms); unlike wait_until, no failure.
within() {
    local seconds=$1 i
    shift
    for ((i = 0; i < seconds * 20; i++)); do
        "$@" && return 0
        sleep 0.05
    done
    return 1
}

# "Ok" on the high-score screen whose top-left corner is at X Y, after Enter in the name box:
# clicked until the menu ($3) shows, since "Ok" stays greyed, and takes no click, until the game
# has handled Enter, which a busy machine may take a while to do.
leave_high_scores() { # X Y MENU
    local try
    for try in 1 2 3 4 5; do
        click_at $(($1 + 176 + 64)) $(($2 + 552 + 12))
        within 3 is_visible "$3" && return
    done
    fail "the menu after \"Ok\" (waited 15 s)"
}

# Runs "$@" every 50 ms until it succeeds, for at most $1 seconds; fails with $2 otherwise.
wait_until() {
    local seconds=$1 what=$2 i
    shift 2
    for ((i = 0; i < seconds * 20; i++)); do
        "$@" && return 0
        sleep 0.05
    done
    fail "$what (waited $seconds s)"
}

# The screen's size: "WIDTH HEIGHT".
screen_size() { xwininfo -root | awk '/Width:/{w=$2} /Height:/{h=$2} END{print w, h}'; }

# The id of the visible X window named Quonder whose size is $1 (WIDTHxHEIGHT); none: empty.
window_of_size() {
    local id
    for id in $(xdotool search --onlyvisible --name '^Quonder$' 2>/dev/null); do
        if [ "$(xwininfo -id "$id" | awk '/Width:/{w=$2} /Height:/{h=$2} END{print w "x" h}')" = "$1" ]; then
            echo "$id"
            return
        fi
    done
}
has_window_of_size() { [ -n "$(window_of_size "$1")" ]; }

# Geometry of the X window named Quonder whose size is $1 (WIDTHxHEIGHT): "X Y BORDER".
geometry_of() {
    local id
    id=$(window_of_size "$1")
    [ -n "$id" ] || fail "no window of size $1"
    xwininfo -id "$id" | awk '/Absolute upper-left X/{x=$4} /Absolute upper-left Y/{y=$4}
                              /Border width/{b=$3} END{print x, y, b}'
}
expect_geometry() { # SIZE X Y
    local g
    g=$(geometry_of "$1")
    [ "$g" = "$2 $3 0" ] || fail "window $1 at '$g', expected '$2 $3 0' (x y border)"
}
is_at() { [ "$(geometry_of "$1")" = "$2 $3 0" ]; } # SIZE X Y
# The top-left corner of the window $1 (an id) on the screen: "X Y".
origin_of() { xwininfo -id "$1" | awk '/Absolute upper-left X/{x=$4} /Absolute upper-left Y/{y=$4} END{print x, y}'; }

# Screenshots of the whole screen into $work/shot.png, and what they show.
screenshot() { import -window root "$work/shot.png"; }
pixel() { convert "$work/shot.png" -crop "1x1+$1+$2" -depth 8 txt:- | grep -o '#[0-9A-F]\{6\}' | head -1; }
expect_pixel() { # X Y #RRGGBB WHAT
    local got
    got=$(pixel "$1" "$2")
    [ "$got" = "$3" ] || fail "pixel $1,$2 ($4) is $got, expected $3"
}
# The number of pixels of colour $5 (#RRGGBB) in the rectangle X Y WIDTH HEIGHT of the screenshot.
count_colour() {
    convert "$work/shot.png" -crop "$3x$4+$1+$2" +repage -fill black +opaque "$5" -fill white -opaque "$5" \
        -format '%[fx:round(mean*w*h)]' info:
}

# The game's windows: the visible ones of a size, by id; whether one is visible; a click.
visible_of_size() { # SIZE
    local id
    for id in $(xdotool search --onlyvisible --name '^Quonder$' 2>/dev/null); do
        [ "$(xwininfo -id "$id" | awk '/Width:/{w=$2} /Height:/{h=$2} END{print w "x" h}')" = "$1" ] && echo "$id"
    done
    return 0
}
is_visible() { xdotool search --onlyvisible --name '^Quonder$' 2>/dev/null | grep -qx "$1"; } # ID
click_at() { xdotool mousemove "$1" "$2" click 1; }                                         # screen X Y

# A process's use of the machine, from /proc: CPU ticks (user + system), nanoseconds on the CPU,
# context switches, and resident memory now and at its peak.
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }                  # PID
cpu_ns() { awk '{print $1}' "/proc/$1/schedstat"; }                       # PID
switches() { awk '/ctxt_switches/{n += $2} END{print n}' "/proc/$1/status"; } # PID
memory() { awk '/^VmRSS|^VmHWM/{printf "%s %.1f MB  ", $1, $2 / 1024} END{print ""}' "/proc/$1/status"; } # PID

# For a failure's report: the game's output ($work/out), its windows and its TopScores.txt ($prog).
describe_game() {
    echo "--- program output"
    cat "$work/out" 2>/dev/null || true
    echo "--- windows named Quonder:"
    for id in $(xdotool search --name '^Quonder$' 2>/dev/null); do
        xwininfo -id "$id" | awk -v id="$id" '/Map State/{m=$3} /Width:/{w=$2} /Height:/{h=$2}
            /Absolute upper-left X/{x=$4} /Absolute upper-left Y/{y=$4} END{print id, w "x" h, "at", x, y, m}'
    done
    echo "--- TopScores.txt"
    cat -A "$prog/TopScores.txt" 2>/dev/null || true
}

# Ends the game as a player would, from the menu at X Y: "Exit", and "Yes" to the question that a
# game in progress brings; the program must end with status 0.
exit_game() { # X Y PID
    xdotool mousemove $(($1 + 381)) $(($2 + 566)) click 1
    sleep 0.5
    if has_window_of_size 385x129; then
        local qx qy
        read -r qx qy _ < <(geometry_of 385x129)
        xdotool mousemove $((qx + 24 + 80)) $((qy + 85 + 12)) click 1 # "Yes"
    fi
    wait_until 5 "the program ends after \"Exit\"" eval "! kill -0 $3 2>/dev/null"
    local status=0
    wait "$3" || status=$?
    [ "$status" -eq 0 ] || { cat "$work/out" 2>/dev/null || true; fail "exit status $status after \"Exit\""; }
}

# Waits for the game's menu, centred on the screen as the game opens it: sets $menu (its id) and
# $x $y (its place).
find_centred_menu() {
    local sw sh
    wait_until 10 "the menu window on the screen" has_window_of_size 470x600
    menu=$(window_of_size 470x600)
    read -r sw sh < <(screen_size)
    x=$(((sw - 470) / 2)) y=$(((sh - 600) / 2))
    wait_until 5 "the menu at the centre ($x, $y)" is_at 470x600 "$x" "$y"
}

# The game puts its frames on the screen through memory shared with the X server (MIT-SHM) where
# the server offers it, and through SDL's window surface where it does not (a remote display).
# Fails unless the display's server offers it exactly when QUONDER_XVFB_ARGS did not turn it off,
# so that a test cannot run the other way than the one it is meant for; prints which it is.
expect_shared_memory() {
    local offered=yes wanted=yes
    xdpyinfo -queryExtensions | grep '^ *MIT-SHM ' >/dev/null || offered=no # all read: no SIGPIPE
    [[ " ${QUONDER_XVFB_ARGS:-} " == *" -extension MIT-SHM "* ]] && wanted=no
    [ "$offered" = "$wanted" ] || fail "the X server offers MIT-SHM: $offered, expected $wanted"
    echo "MIT-SHM: $offered"
}

# Whether the pictures $1 and $2 are the same, pixel for pixel.
same_image() { [ "$(compare -metric AE "$1" "$2" null: 2>&1 || true)" = 0 ]; }
