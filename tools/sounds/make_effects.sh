#!/usr/bin/env bash
# One-shot effects: ui/*. Usage: make_effects.sh OUT_DIR WORK_DIR
# Soft, rounded sounds: sines and gentle partials, quick attacks without
# clicks, nothing shrill. Every clip ends in silence.
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh"

# Steady tones sound louder than struck ones at the same peak, so they sit a
# few dB lower to match the rest by ear-loudness (RMS).
readonly PEAK_STEADY=-7
OUT_DIR=$(realpath -m "$1")
WORK=$(realpath -m "$2")/effects
mkdir -p "$WORK"
cd "$WORK"

# bell OUT FREQ DUR [DECAY_DB]: a small struck bell (inharmonic partials that
# die away faster the higher they are).
bell() {
  local out=$1 f=$2 dur=$3 db=${4:-30}
  tone "$out" "$dur" 0.002 0.03 \
    "sine:$f:0.62:$db" \
    "sine:$(calc "$f * 2.756"):0.22:$(calc "$db * 1.8")" \
    "sine:$(calc "$f * 5.404"):0.08:$(calc "$db * 3")"
}

# brass OUT FREQ DUR: a soft horn note (filtered sawtooth, a little swell).
brass() {
  local out=$1 f=$2 dur=$3
  tone "$out.raw.wav" "$dur" 0.025 0.08 \
    "sawtooth:$f:0.35:8" "sine:$f:0.4:6" "sine:$(calc "$f * 2"):0.12:12"
  sx "$out.raw.wav" "$out" lowpass 2400 lowpass 3200
}

# --- click: picking something up or touching a control. A woody "tok".
tone click_a.wav 0.085 0.001 0.012 \
  sine:1500/820:0.62:50 sine:3050/1700:0.14:75 triangle:760/600:0.2:40
sx click_a.wav click.wav lowpass 6000
encode click.wav ui/click "$PEAK_EFFECT"

# --- pop: a round bubble pop, rising.
tone pop_a.wav 0.13 0.002 0.02 \
  sine:360/1150:0.72:42 sine:720/2300:0.12:60
sx pop_a.wav pop.wav lowpass 5000 pad 0 0.02
encode pop.wav ui/pop "$PEAK_EFFECT"

# --- chime: a task is done. Three bells up a major triad.
bell chime_1.wav 1046.5 0.75
bell chime_2.wav 1318.5 0.75
bell chime_3.wav 1568.0 0.80 26
arrange chime_a.wav chime_1.wav@0*0.5 chime_2.wav@0.11*0.5 chime_3.wav@0.22*0.55
sx chime_a.wav chime.wav pad 0 0.05 reverb 20 50 40 100 0 0 fade 0 1.07 0.08
encode chime.wav ui/chime "$PEAK_EFFECT"

# --- fanfare: the scene is done. Horns run up G-C-E-G, then a full C chord
# with a bell on top and a soft drum underneath.
brass fan_g4.wav 392.0 0.17
brass fan_c5.wav 523.25 0.17
brass fan_e5.wav 659.25 0.17
brass fan_g5.wav 783.99 0.19
for f in 523.25 659.25 783.99 1046.5; do brass "fan_chord_$f.wav" "$f" 1.45; done
bell fan_bell.wav 2093.0 1.3 24
tone fan_drum.wav 0.5 0.003 0.05 sine:140/95:0.8:30 sine:280/190:0.15:50
arrange fan_a.wav \
  fan_g4.wav@0*0.3 fan_c5.wav@0.13*0.3 fan_e5.wav@0.26*0.3 fan_g5.wav@0.39*0.3 \
  fan_chord_523.25.wav@0.55*0.22 fan_chord_659.25.wav@0.55*0.2 \
  fan_chord_783.99.wav@0.55*0.2 fan_chord_1046.5.wav@0.55*0.16 \
  fan_bell.wav@0.55*0.18 fan_drum.wav@0.55*0.3
sx fan_a.wav fan_b.wav tremolo 5.5 12
sx fan_b.wav fanfare.wav pad 0 0.1 reverb 25 50 50 100 0 0 fade 0 2.1 0.12
encode fanfare.wav ui/fanfare "$PEAK_EFFECT"

# --- puff: a soft breath of air with a little body, for appearing and
# vanishing things.
genc 2 puff_a.wav synth 0.45 pinknoise sine 170/85 \
  synth 0.45 exp amod 2.222 0 0 0 20 exp amod 2.222 0 0 0 35 \
  remix 1v0.8,2v0.3 fade q 0.015 0.45 0.05
sx puff_a.wav puff.wav highpass 120 lowpass 1800 lowpass 2500 reverb 15 50 30 100 0 0
encode puff.wav ui/puff "$PEAK_EFFECT"

# --- whoosh: air swept past. Band-limited noise whose band rises and
# falls (bend moves the whole band), swelling in and out.
gen whoosh_a.wav synth 0.6 pinknoise
sx whoosh_a.wav whoosh.wav sinc 400-1600 bend 0,700,0.26 0,-500,0.28 \
  fade h 0.26 0.6 0.32 lowpass 3000
encode whoosh.wav ui/whoosh "$PEAK_EFFECT"

# --- error_boop: "not here". Two soft round notes stepping down; friendly,
# never a buzzer.
tone boop_1.wav 0.2 0.018 0.04 sine:329.63:0.7:10 sine:659.25:0.12:20 sine:988.9:0.04:30
tone boop_2.wav 0.3 0.018 0.08 sine:261.63/246.94:0.7:14 sine:523.25/493.88:0.12:24 \
  sine:784.9/740.8:0.04:34
arrange boop_a.wav boop_1.wav@0*0.8 boop_2.wav@0.19*0.8
sx boop_a.wav error_boop.wav lowpass 2500 pad 0 0.03
encode error_boop.wav ui/error_boop "$PEAK_STEADY"

# --- scan_beep: the checkout scanner reads a price tag. A clean "bip".
tone scan_beep_a.wav 0.15 0.004 0.025 sine:1760:0.75:4 sine:3520:0.08:10
sx scan_beep_a.wav scan_beep.wav pad 0 0.02
encode scan_beep.wav ui/scan_beep "$PEAK_STEADY"

# --- cash: the register drawer ("ka-chunk") and its bell ("ding-ding").
genc 2 cash_kachunk_a.wav synth 0.09 whitenoise sine 130/70 \
  synth 0.09 exp amod 11.11 0 0 0 30 exp amod 11.11 0 0 0 25 \
  remix 1v0.35,2v0.6 fade 0.001 0.09 0.02
sx cash_kachunk_a.wav cash_kachunk.wav sinc 90-4500
bell cash_ding1.wav 2093.0 1.1 26
bell cash_ding2.wav 2637.0 1.05 26
arrange cash_a.wav cash_kachunk.wav@0*0.6 cash_ding1.wav@0.07*0.45 cash_ding2.wav@0.17*0.4
sx cash_a.wav cash.wav pad 0 0.05 reverb 15 50 30 100 0 0 fade 0 1.27 0.1
encode cash.wav ui/cash "$PEAK_EFFECT"

# --- keypad: one key on the card reader's PIN pad (a two-tone keypad note).
tone keypad_a.wav 0.13 0.003 0.03 sine:770:0.45:6 sine:1336:0.4:8
sx keypad_a.wav keypad.wav lowpass 4000 pad 0 0.02
encode keypad.wav ui/keypad "$PEAK_STEADY"

# --- ding: the oven is done. One warm, long bell.
tone ding_a.wav 1.5 0.002 0.05 sine:880:0.6:32 sine:1760:0.12:50 sine:2640:0.05:70 \
  sine:2425.3:0.08:60
sx ding_a.wav ding.wav reverb 20 50 40 100 0 0
encode ding.wav ui/ding "$PEAK_EFFECT"

# --- sparkle: a twinkle of tiny bells running up a pentatonic scale, for
# decorating and magic moments.
parts=()
t=0
for f in 2093.0 2349.3 2637.0 3136.0 3520.0 4186.0; do
  bell "sparkle_$f.wav" "$f" 0.4 34
  parts+=("sparkle_$f.wav@$t*0.22")
  t=$(calc "$t + 0.06")
done
arrange sparkle_a.wav "${parts[@]}"
sx sparkle_a.wav sparkle.wav pad 0 0.1 reverb 30 50 60 100 0 0 fade 0 0.8 0.1
encode sparkle.wav ui/sparkle "$PEAK_EFFECT"

# --- bite: a soft crunchy "munch" for eating the cake.
for i in 1 2 3; do
  genc 2 "bite_$i.wav" synth 0.06 whitenoise sine 190/120 \
    synth 0.06 exp amod 16.67 0 0 0 22 exp amod 16.67 0 0 0 18 \
    remix 1v0.5,2v0.45 fade 0.002 0.06 0.015
done
arrange bite_a.wav bite_1.wav@0*0.8 bite_2.wav@0.07*0.6 bite_3.wav@0.15*0.5
sx bite_a.wav bite.wav sinc 100-3500 pad 0 0.03
encode bite.wav ui/bite "$PEAK_EFFECT"

# --- boing: the slingshot lets go. A springy wobble that falls in pitch.
gen boing_a.wav synth 0.55 sine 14 synth 0.55 sine fmod 330/150
tone boing_env.wav 0.55 0.004 0.06 sine:1:1:24
sx -m -T boing_a.wav boing_env.wav "${FMT[@]}" boing_b.wav
sx boing_b.wav boing.wav lowpass 2500
encode boing.wav ui/boing "$PEAK_EFFECT"
