#!/usr/bin/env python3
# The table of measure_startup.sh: median, min and max of each figure for each program, and each
# median as a ratio to the floor's, to each reference's and to the best peer's; then the game
# against its targets.
# Usage: startup_table.py RESULTS_FILE (lines of startup_probe.py) FLOOR_NAME GAME_NAME [REFERENCE...]
#   REFERENCE: a program measured beside the others that is no peer (the SDL floor).
import json
import statistics
import sys

FIGURES = [("start to mapped", "mapped_ms", "ms", 1),
           ("start to first painted frame", "painted_ms", "ms", 1),
           ("resident memory on the first screen", "first_screen_kib", "MiB", 1024),
           ("resident memory in a game (2 s in)", "in_game_kib", "MiB", 1024)]
TARGETS = [("start to first painted frame: median under 50 ms", "painted_ms", lambda m, floor: m < 50),
           ("start to first painted frame: at most 2.5 x the floor's", "painted_ms",
            lambda m, floor: floor is not None and m <= 2.5 * floor),
           ("resident memory on the menu: under 13 MiB", "first_screen_kib", lambda m, floor: m < 13 * 1024),
           ("resident memory in a game: under 16 MiB", "in_game_kib", lambda m, floor: m < 16 * 1024)]


def main():
    results_file, floor, game, references = sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4:]
    runs = {}
    with open(results_file) as f:
        for line in f:
            r = json.loads(line)
            runs.setdefault(r["program"], []).append(r)
    programs = list(runs)
    peers = [p for p in programs if p not in (floor, game, *references)]
    rounds = min(len(v) for v in runs.values())

    def median(program, key):
        values = [r[key] for r in runs.get(program, []) if r[key] is not None]
        return statistics.median(values) if values else None

    print(f"{rounds} rounds, programs interleaved, each start on a fresh Xvfb; "
          f"peers: {', '.join(peers) if peers else 'none installed'}")
    for title, key, unit, scale in FIGURES:
        print(f"\n{title} ({unit})")
        columns = "".join(f" {'x ' + r:>12}" for r in references)
        print(f"  {'program':12} {'median':>8} {'min':>8} {'max':>8} {'x floor':>8}{columns} {'x best peer':>12}")
        medians = {p: median(p, key) for p in programs}
        peer_medians = [medians[p] for p in peers if medians[p] is not None]
        best_peer = min(peer_medians) if peer_medians else None
        for p in programs:
            values = [r[key] for r in runs[p] if r[key] is not None]
            if not values:
                print(f"  {p:12} {'n/a':>8}")
                continue
            m = medians[p]
            to_floor = f"{m / medians[floor]:.2f}" if medians.get(floor) else "n/a"
            to_references = "".join(f" {m / medians[r]:12.2f}" if medians.get(r) else f" {'n/a':>12}"
                                    for r in references)
            to_peer = f"{m / best_peer:.2f}" if best_peer else "n/a"
            print(f"  {p:12} {m / scale:8.1f} {min(values) / scale:8.1f} {max(values) / scale:8.1f} "
                  f"{to_floor:>8}{to_references} {to_peer:>12}")
    print(f"\n{game} against its targets (medians)")
    for title, key, met in TARGETS:
        m = median(game, key)
        verdict = "n/a" if m is None else ("met" if met(m, median(floor, key)) else "MISSED")
        print(f"  {title}: {verdict}")


main()
