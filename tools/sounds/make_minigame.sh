#!/usr/bin/env bash
# The slingshot mini game's clips: minigame/*. Usage: make_minigame.sh OUT_DIR WORK_DIR
# Soft and round like the rest of the kit; every clip ends in silence.
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh"

OUT_DIR=$(realpath -m "$1")
WORK=$(realpath -m "$2")/minigame
mkdir -p "$WORK"
cd "$WORK"

# --- twang: the rubber band lets go. A low plucked band whose pitch drops
# as it slackens, with a quick breath of air as the projectile leaves.
tone twang_band.wav 0.42 0.002 0.06 \
  sine:220/120:0.55:30 sine:440/240:0.22:42 sine:660/360:0.1:50 sine:110/70:0.3:26
gen twang_air.wav synth 0.3 pinknoise
sx twang_air.wav twang_air_b.wav sinc 700-2600 fade q 0.01 0.3 0.24
arrange twang_a.wav twang_band.wav@0*0.9 twang_air_b.wav@0.02*0.35
sx twang_a.wav twang.wav highpass 40 lowpass 3500 pad 0 0.03
encode twang.wav minigame/twang "$PEAK_EFFECT"

# --- splat: a cream puff lands on the cake. A soft wet "splut": a short
# band of noise that falls, over a round low thump, with a little bubble
# pop on top.
gen splat_noise.wav synth 0.32 brownnoise
sx splat_noise.wav splat_wet.wav sinc 250-1800 bend 0,-600,0.25 fade q 0.005 0.32 0.22
tone splat_thump.wav 0.22 0.002 0.05 sine:160/70:0.8:30
tone splat_bubble.wav 0.1 0.002 0.03 sine:500/1100:0.5:40
arrange splat_a.wav splat_thump.wav@0*0.8 splat_wet.wav@0*0.7 splat_bubble.wav@0.12*0.3
sx splat_a.wav splat.wav highpass 40 lowpass 3000 pad 0 0.03
encode splat.wav minigame/splat "$PEAK_EFFECT"
