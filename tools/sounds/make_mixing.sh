#!/usr/bin/env bash
# The mixing scene's own clips: mixing/*. Usage: make_mixing.sh [OUT_DIR]
# (default content/sounds). The flour and sugar pour loops, the egg's knock
# on the bowl and its crack, the milk pour loop and the lid's pop. The whisk
# loop, the chime and the fanfare are the shared ones.
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh"
OUT_DIR=$(realpath -m "${1:-$SOUNDS_TOOLS/../../content/sounds}")
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
cd "$WORK"

# --- flour_pour: flour sliding off a shovel: a soft, dry hiss with a slow
# swell, no pitch. 3 s.
readonly FLOUR_LEN=$((RATE * 3))
loop_noise flour_pour.wav "$FLOUR_LEN" \
  synth 3.8 pinknoise sinc 300-2400 tremolo 1 25 tremolo 3 12 lowpass 2000
encode_loop flour_pour.wav mixing/flour_pour "$PEAK_LOOP" "$LOOP_QUALITY"

# --- sugar_pour: sugar running off a spoon: a fine, bright trickle of grains
# over a light hiss. 2 s.
readonly SUGAR_LEN=$((RATE * 2))
loop_noise sugar_hiss.wav "$SUGAR_LEN" \
  synth 2.8 whitenoise sinc 2500-7000 tremolo 2 30 lowpass 7500
parts=()
# Grains: tiny ticks at uneven times, well inside the loop.
for grain in 0.07:4200 0.15:5200 0.22:3900 0.31:4800 0.38:5600 0.46:4400 0.55:5000 \
  0.63:4100 0.71:5400 0.80:4600 0.88:3800 0.97:5100 1.05:4300 1.13:5700 1.22:4000 \
  1.30:4900 1.39:5300 1.47:4200 1.56:4700 1.64:5500 1.73:3900 1.81:5000; do
  at=${grain%%:*}
  f=${grain#*:}
  tone "grain_$at.wav" 0.012 0.001 0.006 "sine:$f:0.6:60"
  parts+=("grain_$at.wav@$at*0.25")
done
arrange sugar_grains.wav "${parts[@]}"
sx sugar_grains.wav sugar_grains_long.wav pad 0 2
sx sugar_grains_long.wav sugar_grains_fit.wav trim 0 "$(samples "$SUGAR_LEN")"
mix sugar_pour.wav sugar_hiss.wav 0.45 sugar_grains_fit.wav 0.8
encode_loop sugar_pour.wav mixing/sugar_pour "$PEAK_LOOP" "$LOOP_QUALITY"

# --- milk_pour: milk glugging out of a carton: a fuller, lower stream than
# the batter's, with regular glugs (4 per second: whole cycles in the loop).
readonly MILK_LEN=$((RATE * 2))
loop_noise milk_stream.wav "$MILK_LEN" \
  synth 2.8 pinknoise synth 2.8 brownnoise mix sinc 120-1800 tremolo 4 45
loop_tonal milk_glug.wav "$MILK_LEN" 1 \
  synth 6 sine 220 synth 6 sine amod 4 100 lowpass 600
mix milk_pour.wav milk_stream.wav 0.8 milk_glug.wav 0.25
encode_loop milk_pour.wav mixing/milk_pour "$PEAK_LOOP" "$LOOP_QUALITY"

# --- egg_knock: an egg tapped on the bowl's rim: a hollow, woody "tok" with
# a little ring of the bowl.
tone knock_a.wav 0.16 0.001 0.03 \
  sine:950/700:0.55:55 triangle:470/380:0.3:45 sine:2100:0.1:80
tone knock_ring.wav 0.4 0.002 0.1 sine:1320:0.3:35 sine:1980:0.1:50
arrange knock.wav knock_a.wav@0 knock_ring.wav@0*0.25
sx knock.wav egg_knock.wav lowpass 5000 pad 0 0.03
encode egg_knock.wav mixing/egg_knock "$PEAK_EFFECT"

# --- egg_crack: the shell breaks: a short crackle of small clicks, then a
# soft wet plop as the egg drops.
parts=()
for click in 0.000:2600 0.018:3400 0.031:2200 0.047:3000 0.066:2500 0.082:3600; do
  at=${click%%:*}
  f=${click#*:}
  tone "crack_$at.wav" 0.02 0.0005 0.008 "triangle:$f/$(calc "$f * 0.6"):0.5:70"
  parts+=("crack_$at.wav@$at")
done
gen crackle_noise.wav synth 0.1 whitenoise sinc 1800-6000 fade q 0.002 0.1 0.06
tone plop.wav 0.18 0.004 0.05 sine:420/160:0.7:40 sine:840/300:0.15:60
arrange crack.wav "${parts[@]}" crackle_noise.wav@0*0.35 plop.wav@0.16*0.8
sx crack.wav egg_crack.wav lowpass 7000 pad 0 0.03
encode egg_crack.wav mixing/egg_crack "$PEAK_EFFECT"

# --- lid_pop: a cork coming out of the flavour bottle: a round "pok" that
# rises, with a small puff of air.
tone pop_body.wav 0.14 0.001 0.03 sine:300/900:0.7:45 sine:600/1800:0.12:65
gen pop_air.wav synth 0.12 pinknoise sinc 800-3500 fade q 0.002 0.12 0.09
arrange lid.wav pop_body.wav@0 pop_air.wav@0.01*0.3
sx lid.wav lid_pop.wav lowpass 5000 pad 0 0.03
encode lid_pop.wav mixing/lid_pop "$PEAK_EFFECT"
