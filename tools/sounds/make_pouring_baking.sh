#!/usr/bin/env bash
# The baking scene's own effects: baking/*.
# Usage: tools/sounds/make_pouring_baking.sh [OUT_DIR]   (default content/sounds)
# The rest of the pouring and baking sounds (the pour and hum loops, the oven's ding, the
# chime, the click) are the shared ones.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=lib.sh
source "$here/lib.sh"
OUT_DIR=$(realpath -m "${1:-$here/../../content/sounds}")
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
mkdir -p "$OUT_DIR/baking"
cd "$WORK"

# --- baking/door_open: the latch lets go (a small click), the door swings
# out on a soft breath of air.
tone latch_a.wav 0.06 0.001 0.012 sine:1900/1100:0.5:60 triangle:900/700:0.3:50
gen swing_a.wav synth 0.45 pinknoise
sx swing_a.wav swing_b.wav sinc 300-1400 bend 0,500,0.3 fade h 0.15 0.45 0.25 lowpass 2000
arrange open_a.wav latch_a.wav@0*0.8 swing_b.wav@0.04*0.6
sx open_a.wav door_open.wav pad 0 0.03
encode door_open.wav baking/door_open "$PEAK_EFFECT"

# --- baking/door_close: the door swings in and shuts with a soft, padded
# thump and the latch clicking home.
gen shut_a.wav synth 0.3 pinknoise
sx shut_a.wav shut_b.wav sinc 300-1200 fade h 0.2 0.3 0.06 lowpass 1600
tone thump_a.wav 0.22 0.002 0.08 sine:140/80:0.7:30 sine:280/160:0.2:40
tone latch_b.wav 0.06 0.001 0.012 sine:2100/1300:0.5:60 triangle:1000/800:0.3:50
arrange close_a.wav shut_b.wav@0*0.5 thump_a.wav@0.2*0.8 latch_b.wav@0.23*0.6
sx close_a.wav door_close.wav lowpass 5000 pad 0 0.03
encode door_close.wav baking/door_close "$PEAK_EFFECT"

# --- baking/dial_tick: the timer dial clicks onto a mark. A small, bright
# plastic tick.
tone tick_a.wav 0.05 0.0005 0.01 sine:2600/1800:0.5:70 triangle:1300/1000:0.3:60
sx tick_a.wav dial_tick.wav lowpass 7000 pad 0 0.02
encode dial_tick.wav baking/dial_tick "$PEAK_EFFECT"
