#!/usr/bin/env bash
# Renders one SVG to the PNG the game loads: rsvg-convert at the build's
# scale, then squeezed. pngquant cuts it to a palette of at most 256 colours
# with alpha, dithered, and only when the result keeps quality 85 or more
# (visually lossless on flat art, soft edges and gradients); a picture that
# would lose more stays full colour and optipng squeezes it losslessly.
# Without either tool the PNG is kept as rendered.
#
#   tools/art/render_png.sh PIXELS_PER_UNIT IN.svg OUT.png   (sources: 100 px a unit)
set -euo pipefail
ppu=$1 svg=$2 out=$3
zoom=$(awk -v p="$ppu" 'BEGIN { print p / 100 }')
mkdir -p "$(dirname "$out")"
full="$out.full.png"
trap 'rm -f "$full"' EXIT
rsvg-convert --zoom="$zoom" --format=png --output="$full" "$svg"
if command -v pngquant >/dev/null &&
  pngquant --quality=85-100 --strip --force --output "$out" -- "$full"; then
  exit 0
fi
if command -v optipng >/dev/null; then
  optipng -quiet -o2 -strip all -clobber -out "$out" -- "$full"
else
  mv -f "$full" "$out"
fi
