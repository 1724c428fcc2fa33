#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: once in a normal build,
# once under AddressSanitizer and UndefinedBehaviorSanitizer (end-to-end tests included).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
jobs=$(nproc)

echo "== build and test"
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$jobs"
ctest --test-dir build --output-on-failure -j"$jobs"

echo "== build and test with sanitizers"
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DQUONDER_SANITIZE=ON >/dev/null
cmake --build build-asan -j"$jobs"
# The end-to-end tests too: a leak the game does not own (tests/lsan.supp) is left out, any other
# ends the sanitized game with a failing status.
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    LSAN_OPTIONS=suppressions="$PWD/tests/lsan.supp":print_suppressions=0 \
    ctest --test-dir build-asan --output-on-failure -j"$jobs"

echo "== fuzz the top-scores reader"
CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUONDER_FUZZ=ON \
    -DQUONDER_BENCH=OFF >/dev/null
cmake --build build-fuzz -j"$jobs" --target top_scores_fuzz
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
