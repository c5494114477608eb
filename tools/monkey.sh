#!/usr/bin/env bash
# Shakes a scene with the monkey under AddressSanitizer and
# UndefinedBehaviorSanitizer: seeded random presses, drags, holds, releases
# and Escape for N frames; fails on a crash, a sanitizer report or a command
# the game answered with an error. --finish then lets the autoplay player
# finish the scene, to show the touches did not soft-lock it.
#
#   tools/monkey.sh [--scene NAME] [--frames N] [--seed S] [--seeds K] [--finish]
#   tools/monkey.sh --all --events N [--seed S] [--seeds K] [--no-draw] [--build DIR]
#
# --seeds K runs seeds S, S+1, ..., S+K-1 one after another. --all plays every
# scene of the game in its order, each for its share of N events, and lets the
# autoplay finish each one; it reports events, faults and any scene that could
# not be finished. --no-draw skips drawing, which is most of a frame's cost,
# for long runs on the game's logic (a million events take minutes, not hours).
# --build DIR uses another configured build (build/, the normal one) instead
# of the sanitizer build build-asan/. Runs side by side share one build step.
set -euo pipefail
cd "$(dirname "$0")/.."

scene="Engine Test Scene" frames=2000 seed=1 seeds=1 all=0 dir=build-asan extra=()
while [ $# -gt 0 ]; do
  case "$1" in
    --scene) scene="$2"; shift 2 ;;
    --frames) frames="$2"; shift 2 ;;
    --seed) seed="$2"; shift 2 ;;
    --seeds) seeds="$2"; shift 2 ;;
    --finish) extra+=(--finish); shift ;;
    --all) all=1; shift ;;
    --events) extra+=(--events "$2"); shift 2 ;;
    --no-draw) extra+=(--no-draw); shift ;;
    --build) dir="${2%/}"; shift 2 ;;
    -h|--help) sed -n '2,17p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "monkey.sh: unknown option '$1' (see --help)" >&2; exit 2 ;;
  esac
done

if [ "$dir" = build-asan ]; then
  configure=(cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DFROSTING_SANITIZE=ON
    -DFROSTING_BENCH=OFF)
elif [ -f "$dir/CMakeCache.txt" ]; then
  configure=(true)
else
  echo "monkey.sh: '$dir' is not a configured build (run tools/test.sh first)" >&2
  exit 2
fi
# One build at a time in a folder; the runs waiting behind it find it done.
mkdir -p "$dir"
(
  flock 9
  "${configure[@]}" >/dev/null
  cmake --build "$dir" --target frosting_monkey assets -- -j4 >/dev/null
) 9>"$dir/.monkey-build.lock"

export SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

status=0
for ((i = 0; i < seeds; i++)); do
  s=$((seed + i))
  log=$(mktemp)
  what=(--scene "$scene" --frames "$frames")
  [ "$all" -eq 1 ] && what=(--all) && scene="every scene"
  if ! "$dir/frosting_monkey" "${what[@]}" --seed "$s" "${extra[@]}" 2>"$log"; then
    status=1
    echo "monkey: seed $s FAILED on \"$scene\"; its standard error:" >&2
    tail -n 60 "$log" >&2
  elif grep -q -E "runtime error:|ERROR: AddressSanitizer|ERROR: LeakSanitizer" "$log"; then
    status=1
    echo "monkey: seed $s: sanitizer report on \"$scene\":" >&2
    grep -A 30 -E "runtime error:|ERROR: (Address|Leak)Sanitizer" "$log" >&2
  fi
  rm -f "$log"
done
exit $status
