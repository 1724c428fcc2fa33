#!/usr/bin/env bash
# Installs what is missing, builds the game (and nothing of its tests or benchmarks) and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
# A first start configures without tests and benchmarks; a build folder that has them keeps them.
first=()
[ -f build/CMakeCache.txt ] || first=(-DQUONDER_TESTS=OFF -DQUONDER_BENCH=OFF)
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo "${first[@]}" >/dev/null
cmake --build build -j"$(nproc)" --target quonder_program
exec build/bin/quonder
