#!/usr/bin/env bash
# Builds Frosting and runs every test. With --sanitize the build uses
# AddressSanitizer and UndefinedBehaviorSanitizer (in its own folder).
set -euo pipefail
cd "$(dirname "$0")/.."
tools/deps.sh
dir=build BUILD_ARGS=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
if [ "${1:-}" = "--sanitize" ]; then
  dir=build-asan
  BUILD_ARGS=(-DCMAKE_BUILD_TYPE=Debug -DFROSTING_SANITIZE=ON -DFROSTING_BENCH=OFF)
  export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
  export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
fi
cmake -S . -B "$dir" -G Ninja "${BUILD_ARGS[@]}" >/dev/null
cmake --build "$dir"
export SDL_AUDIODRIVER=dummy
ctest --test-dir "$dir" --output-on-failure -j "$(nproc)"
