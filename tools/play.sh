#!/usr/bin/env bash
# Builds Frosting and starts it. Extra arguments go to the game (see --help).
set -euo pipefail
cd "$(dirname "$0")/.."
tools/deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFROSTING_BENCH=OFF >/dev/null
cmake --build build --target frosting
exec ./build/frosting "$@"
