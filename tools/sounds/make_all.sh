#!/usr/bin/env bash
# Remakes every clip under content/sounds/ (or under OUT_DIR if given).
# Usage: tools/sounds/make_all.sh [OUT_DIR]
# Same scripts, same tools, same bytes: nothing here depends on the time,
# the machine or a random seed that is not pinned.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
out=$(realpath -m "${1:-$here/../../content/sounds}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

for tool in sox soxi espeak-ng oggenc python3; do
  command -v "$tool" >/dev/null || {
    echo "make_all.sh: needs $tool (Debian: sox, espeak-ng, vorbis-tools, python3)" >&2
    exit 1
  }
done

mkdir -p "$out"
# The groups are independent; make them side by side.
pids=()
for part in effects loops cheers music gate minigame finale mixing pouring_baking shaping; do
  "$here/make_$part.sh" "$out" "$work" &
  pids+=($!)
done
status=0
for pid in "${pids[@]}"; do
  wait "$pid" || status=1
done
exit $status
