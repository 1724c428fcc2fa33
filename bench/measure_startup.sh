#!/usr/bin/env bash
# Compares the game's start with the floor (bench/floor_window.c: a bare Xlib window with one
# picture) and with whichever of xwelltris and ltris are installed: ROUNDS starts of each,
# interleaved, each on a fresh Xvfb. Prints start to mapped, start to first painted frame, resident
# memory on the first screen and in a game, as median/min/max and as ratios to the floor and the
# best peer, and the game against its targets.
# Usage: bench/measure_startup.sh [--install-peers] [BUILD_DIR (default build)] [ROUNDS (default 5)]
#   --install-peers: first installs xwelltris and ltris with apt-get (needs root or sudo).
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
if [ "${1:-}" = --install-peers ]; then
    shift
    sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends xwelltris ltris >/dev/null
fi
build=$(cd "${1:-$root/build}" && pwd)
rounds=${2:-5}
source "$root/tests/support/x11_session.sh"

for floor in floor_window sdl_floor; do
    [ -x "$build/bench/$floor" ] || fail "not built: $build/bench/$floor (cmake --build build --target $floor)"
done
copy_program "$build/bin/quonder"

# Every program runs as a player would: not as root (libX11, for one, keeps no per-user caches for
# root), but as a spare uid of no account and no process, with a home of its own that lasts the
# whole run, as a player's does from one start to the next.
player_home=$work/home
mkdir "$player_home"
as_player=(env HOME="$player_home")
if [ "$(id -u)" = 0 ]; then
    uid=$(spare_uid)
    chmod 755 "$work"
    chown "$uid:$uid" "$player_home"
    as_player=(setpriv --reuid="$uid" --regid="$uid" --clear-groups "${as_player[@]}")
fi

# name kind command: the game first, the two floors, then the peers found.
programs=("quonder GAME $prog/quonder" "floor OTHER $build/bench/floor_window" "sdl_floor OTHER $build/bench/sdl_floor")
for peer in xwelltris ltris; do
    path=$(PATH="$PATH:/usr/games" command -v "$peer" || true)
    [ -n "$path" ] && programs+=("$peer OTHER $path")
done

# One start on a display of its own, in a subshell that sources the session library again: its
# own scratch folder and Xvfb, both gone when the subshell ends.
one_start() { # NAME KIND COMMAND...
    (
        source "$root/tests/support/x11_session.sh"
        start_xvfb 320 359 >/dev/null
        python3 "$root/bench/startup_probe.py" "$1" "$reference_dir/$1.json" "$2" "${as_player[@]}" "${@:3}"
    )
}

# shellcheck disable=SC2031 # one_start sources the library again in its subshell only
{
    reference_dir=$work/references
    results=$work/results
}
mkdir "$reference_dir"
echo "== a first, uncounted start of each (their settled pictures are what the next starts wait for)"
for p in "${programs[@]}"; do
    # shellcheck disable=SC2086 # the entry splits into name, kind and command on purpose
    one_start $p >/dev/null || fail "first start of ${p%% *}"
    echo "${p%% *}: ok"
done
echo "== $rounds rounds (load average before: $(cut -d' ' -f1-3 /proc/loadavg))"
for ((round = 1; round <= rounds; round++)); do
    for p in "${programs[@]}"; do
        # shellcheck disable=SC2086
        one_start $p >>"$results" || fail "start of ${p%% *} in round $round"
    done
    echo "round $round: $(tail -n "${#programs[@]}" "$results" | python3 -c 'import json, sys
print(", ".join("%s %.1f ms" % (r["program"], r["painted_ms"]) for r in map(json.loads, sys.stdin)))')"
done
echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
echo
python3 "$root/bench/startup_table.py" "$results" floor quonder sdl_floor
