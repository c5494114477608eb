#!/usr/bin/env bash
# Plays the whole game with --autoplay, from the main menu through every
# scene and back to the menu, on each screen shape a phone or tablet has
# (small sizes of the same shapes keep the software drawing quick), and
# fails unless every round is complete.
#
#   whole_game_test.sh GAME [WxH ...]
set -euo pipefail
game="$1"
shift
sizes=("$@")
[ ${#sizes[@]} -gt 0 ] || sizes=(780x360 640x480 640x360)
log=$(mktemp "${TMPDIR:-/tmp}/frosting-whole-game.XXXXXX")
trap 'rm -f "$log"' EXIT
for size in "${sizes[@]}"; do
  if ! SDL_AUDIODRIVER=dummy timeout 900 "$game" --headless --autoplay --size "$size" >"$log" 2>&1; then
    echo "whole game at $size: the game failed; the end of its log:" >&2
    tail -n 40 "$log" >&2
    exit 1
  fi
  if ! grep -q "autoplay: the round is complete" "$log"; then
    echo "whole game at $size: the round did not reach the final scene; the end of its log:" >&2
    grep "autoplay:" "$log" | tail -n 20 >&2
    exit 1
  fi
  if grep -q -E "runtime error:|ERROR: AddressSanitizer" "$log"; then
    echo "whole game at $size: sanitizer report" >&2
    exit 1
  fi
  echo "whole game at $size: $(grep -c "autoplay: playing" "$log") scenes played (loading screens counted), back at the menu"
done
