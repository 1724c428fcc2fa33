#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test (the package's among them): once
# in a normal build, once under AddressSanitizer and UndefinedBehaviorSanitizer (end-to-end tests
# included), then fuzzes the top-scores reader. The builds are the presets of CMakePresets.json.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh test
jobs=$(nproc)

echo "== build and test"
cmake --preset normal >/dev/null
cmake --build --preset normal -j"$jobs"
ctest --preset normal -j"$jobs"

echo "== build and test with sanitizers"
# The end-to-end tests too: a leak the game does not own (tests/lsan.supp) is left out, any other
# ends the sanitized game with a failing status. The package's test runs in the normal build only.
cmake --preset sanitize >/dev/null
cmake --build --preset sanitize -j"$jobs"
ctest --preset sanitize -j"$jobs"

echo "== fuzz the top-scores reader"
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j"$jobs"
corpus=$(mktemp -d)
trap 'rm -rf "$corpus"' EXIT
cp tests/highscores/fuzz_corpus/* "$corpus"
if ! build-fuzz/tests/highscores/top_scores_fuzz -max_total_time=30 -artifact_prefix=build-fuzz/ "$corpus" \
    >build-fuzz/fuzz.log 2>&1; then
    tail -n 40 build-fuzz/fuzz.log
    echo "The top-scores reader failed under the fuzzer; the input is in build-fuzz/ (crash-*)."
    exit 1
fi
tail -n 1 build-fuzz/fuzz.log
