#!/usr/bin/env bash
# Installs what is missing, builds the game (and nothing of its tests or benchmarks) and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
# A first start configures the game alone (the preset "game"); a build folder that the test
# command made keeps its tests and benchmarks.
if [ -f build/CMakeCache.txt ]; then
    cmake -S . -B build >/dev/null
else
    cmake --preset game >/dev/null
fi
cmake --build build -j"$(nproc)" --target quonder_program
exec build/bin/quonder
