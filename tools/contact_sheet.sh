#!/usr/bin/env bash
# Renders every sprite under content/art the way the build does (the art
# scale of engine/platform/ArtScale.h, squeezed) and lays them out on one page with their names, so the whole kit can
# be judged side by side. Also prints the total PNG size against the budget.
#
#   tools/contact_sheet.sh            -> build/contact-sheet.png
#   tools/contact_sheet.sh GROUP...   -> only those groups (e.g. chef buttons)
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
art="$root/content/art"
out_dir="$root/build"
out="$out_dir/contact-sheet.png"
budget_bytes=$((3 * 1024 * 1024))

command -v rsvg-convert >/dev/null || { echo "rsvg-convert missing (librsvg2-bin)" >&2; exit 1; }
command -v montage >/dev/null || { echo "montage missing (imagemagick)" >&2; exit 1; }

ppu=$(sed -nE 's/.*kArtPixelsPerUnit = ([0-9]+).*/\1/p' "$root/engine/platform/ArtScale.h")
mkdir -p "$out_dir"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

if [ $# -gt 0 ]; then
  groups=("$@")
else
  mapfile -t groups < <(find "$art" -mindepth 1 -maxdepth 1 -type d -printf '%f\n' | sort)
fi

args=()
total=0
count=0
for group in "${groups[@]}"; do
  [ -d "$art/$group" ] || { echo "no sprite group: $group" >&2; exit 1; }
  while IFS= read -r svg; do
    name="${svg#"$art"/}"
    name="${name%.svg}"
    png="$work/$(echo "$name" | tr / _).png"
    "$root/tools/art/render_png.sh" "$ppu" "$svg" "$png"
    size=$(stat -c %s "$png")
    total=$((total + size))
    count=$((count + 1))
    args+=(-label "$name" "$png")
  done < <(find "$art/$group" -name '*.svg' | sort)
done

[ "$count" -gt 0 ] || { echo "no sprites found" >&2; exit 1; }

font=$(fc-match -f '%{file}' 'Quicksand:bold' 2>/dev/null || true)
font_args=()
[ -n "$font" ] && font_args=(-font "$font")

montage "${args[@]}" "${font_args[@]}" -pointsize 15 -fill '#5b3a4b' \
  -background '#f6eef3' -tile 10x -geometry '200x200>+12+12' "$out"

echo "$count sprites, $((total / 1024)) KiB as PNG at $ppu px/unit (budget $((budget_bytes / 1024)) KiB)"
echo "wrote $out"
if [ "$total" -gt "$budget_bytes" ]; then
  echo "over the art budget" >&2
  exit 1
fi
