#!/usr/bin/env bash
# The cake shaping scene's loops: shaping/knife and shaping/cream.
# Usage: tools/sounds/make_shaping.sh [OUT_DIR [WORK_DIR]]
#   OUT_DIR defaults to content/sounds; WORK_DIR (as make_all.sh passes it)
#   to a temporary folder of its own.
# Both are noise recipes, cross-faded across the seam (loop_noise in lib.sh);
# the game repeats them while the child rubs the knife over the cake.
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh"
OUT_DIR=$(realpath -m "${1:-$SOUNDS_TOOLS/../../content/sounds}")
if [ $# -ge 2 ]; then
  WORK=$(realpath -m "$2")/shaping
  mkdir -p "$WORK"
else
  WORK=$(mktemp -d)
  trap 'rm -rf "$WORK"' EXIT
fi
cd "$WORK"

# --- knife: a big knife sawing through soft sponge: a dry, airy scrape that
# swells with each stroke (two strokes a second, back and forth) over a
# faint crumbly rustle. 2 s.
readonly KNIFE_LEN=$((RATE * 2))
loop_noise knife_scrape.wav "$KNIFE_LEN" \
  synth 2.8 pinknoise gain -6 sinc 900-4200 tremolo 2 85 tremolo 4 25
loop_noise knife_crumbs.wav "$KNIFE_LEN" \
  synth 2.8 whitenoise gain -6 sinc 2500-7000 tremolo 11 60 tremolo 2 50
mix knife.wav knife_scrape.wav 0.8 knife_crumbs.wav 0.2
encode_loop knife.wav shaping/knife "$PEAK_LOOP" "$LOOP_QUALITY"

# --- cream: a spatula smoothing whipped cream: a soft, wet swish with a
# rounded low body, slower than the knife (one stroke a second). 2 s.
readonly CREAM_LEN=$((RATE * 2))
loop_noise cream_swish.wav "$CREAM_LEN" \
  synth 2.8 pinknoise synth 2.8 brownnoise mix gain -6 sinc 120-1800 tremolo 1 80 tremolo 3 20
loop_tonal cream_body.wav "$CREAM_LEN" 2 \
  synth 6 sine 90 sine 135 remix 1v0.6,2v0.4 tremolo 1 90
mix cream.wav cream_swish.wav 0.8 cream_body.wav 0.2
encode_loop cream.wav shaping/cream "$PEAK_LOOP" "$LOOP_QUALITY"
