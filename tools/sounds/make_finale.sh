#!/usr/bin/env bash
# The decoration and final scenes' own clips. Usage: make_finale.sh OUT_DIR WORK_DIR
#  - cheers/hooray: a little crowd of children shouting "Hooray!" with soft
#    claps, when the cake is eaten;
#  - ui/slide: a soft paper swish, a panel of the decoration bar sliding out.
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh"
OUT_DIR=$(realpath -m "$1")
WORK=$(realpath -m "$2")/finale
mkdir -p "$WORK"
cd "$WORK"

# --- hooray: three children, each a little higher, faster and later than
# the one before, so they sound like a room and not one voice.
voice() {
  local name=$1 pitch=$2 speed=$3 lift=$4
  espeak-ng -v en-us+anika -p "$pitch" -s "$speed" -a 100 -w "$name.espeak.wav" "Hooray!"
  sx "$name.espeak.wav" "${FMT[@]}" "$name.trim.wav" \
    silence 1 0.005 -45d reverse silence 1 0.005 -45d reverse
  sx "$name.trim.wav" "$name.wav" pitch "$lift" rate -v "$RATE" highpass 150
}
voice kid_1 74 120 300
voice kid_2 82 132 420
voice kid_3 70 112 360

# A clap: a short burst of band-passed noise that dies fast.
gen clap.wav synth 0.09 pinknoise fade 0.001 0.09 0.08 sinc 700-5000
arrange claps.wav clap.wav@0*0.7 clap.wav@0.24*0.6 clap.wav@0.47*0.65 \
  clap.wav@0.71*0.55 clap.wav@0.93*0.5
arrange crowd.wav kid_1.wav@0*0.4 kid_2.wav@0.06*0.3 kid_3.wav@0.11*0.33 claps.wav@0.3*0.25
sx crowd.wav crowd_room.wav equalizer 3000 1.2q 2 pad 0 0.2 reverb 22 50 50 100 0 0
# A separate pass: sox places a fade from the end only on a known length.
sx crowd_room.wav hooray.wav fade q 0.005 -0 0.2
encode hooray.wav cheers/hooray "$PEAK_CHEER"

# --- slide: brown noise swept up and down through a band, like paper on wood.
gen slide_a.wav synth 0.5 brownnoise synth 0.5 sine amod 1 0 0 0 \
  fade h 0.12 0.5 0.28
sx slide_a.wav slide.wav sinc 300-2600 equalizer 1200 1q 3 pad 0 0.04
encode slide.wav ui/slide "$PEAK_EFFECT"
