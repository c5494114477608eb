#!/usr/bin/env bash
# Activity loops: loops/*. Usage: make_loops.sh OUT_DIR WORK_DIR
# Each loop is a whole number of samples in which every tone and every
# wobble completes whole cycles; the noisy parts are cross-faded across the
# seam (see loop_noise in lib.sh). The game repeats them while a drag pours,
# whisks or bakes.
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh"
OUT_DIR=$(realpath -m "$1")
WORK=$(realpath -m "$2")/loops
mkdir -p "$WORK"
cd "$WORK"

# --- pour: batter or milk running out of a jug: a soft splashy stream, a
# low body, and now and then a bubble. 3 s.
readonly POUR_LEN=$((RATE * 3))
loop_noise pour_stream.wav "$POUR_LEN" \
  synth 3.8 pinknoise synth 3.8 brownnoise mix \
  sinc 180-2600 tremolo 2 35 tremolo 5 20
parts=()
# Bubbles sit well inside the loop, away from its seam.
for bubble in 0.35:520 0.63:700 0.81:610 1.14:820 1.43:560 1.69:760 \
  1.96:650 2.21:880 2.47:590; do
  at=${bubble%%:*}
  f=${bubble#*:}
  tone "bubble_$at.wav" 0.06 0.003 0.015 "sine:$f/$(calc "$f * 1.7"):0.7:30"
  parts+=("bubble_$at.wav@$at*0.35")
done
arrange pour_bubbles.wav "${parts[@]}"
sx pour_bubbles.wav pour_bubbles_long.wav pad 0 3
sx pour_bubbles_long.wav pour_bubbles_fit.wav trim 0 "$(samples "$POUR_LEN")"
mix pour.wav pour_stream.wav 0.75 pour_bubbles_fit.wav 0.6
encode_loop pour.wav loops/pour "$PEAK_LOOP" "$LOOP_QUALITY"

# --- whisk: a hand mixer: a motor whir (200 Hz), the beaters' beat
# (12.5 Hz), and the swish of batter. 2 s.
readonly WHISK_LEN=$((RATE * 2))
loop_tonal whisk_motor.wav "$WHISK_LEN" 3 \
  synth 6 sawtooth 200 sine 400 sine 100 remix 1v0.5,2v0.2,3v0.3 \
  lowpass 1400 tremolo 12.5 30 tremolo 0.5 10
loop_noise whisk_swish.wav "$WHISK_LEN" \
  synth 2.8 pinknoise sinc 1200-5000 tremolo 6.25 70
mix whisk.wav whisk_motor.wav 0.6 whisk_swish.wav 0.45
encode_loop whisk.wav loops/whisk "$PEAK_LOOP" "$LOOP_QUALITY"

# --- hum: a microwave oven running: a soft mains buzz (120 Hz and its
# lower harmonics, so a phone's small speaker still carries it), the
# turntable's slow sway, and the fan's airy rush. 2 s.
readonly HUM_LEN=$((RATE * 2))
loop_tonal hum_tone.wav "$HUM_LEN" 3 \
  synth 6 sawtooth 120 sine 240 sine 360 remix 1v0.4,2v0.35,3v0.2 \
  lowpass 900 lowpass 1200 tremolo 1 12
loop_noise hum_fan.wav "$HUM_LEN" \
  synth 2.8 pinknoise synth 2.8 brownnoise mix sinc 150-3500 tremolo 0.5 15
mix hum.wav hum_tone.wav 0.55 hum_fan.wav 0.45
encode_loop hum.wav loops/hum "$PEAK_LOOP" "$LOOP_QUALITY"
