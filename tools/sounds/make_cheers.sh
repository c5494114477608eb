#!/usr/bin/env bash
# Spoken cheers: cheers/*. Usage: make_cheers.sh OUT_DIR WORK_DIR
# espeak-ng speaks each line in a bright female voice, high and a little
# slow; sox then lifts the whole voice three semitones (formants too, which
# is what makes it sound young rather than just high), trims the silence,
# adds presence and a small warm room.
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh"
OUT_DIR=$(realpath -m "$1")
WORK=$(realpath -m "$2")/cheers
mkdir -p "$WORK"
cd "$WORK"

readonly VOICE=en-us+anika

# cheer NAME WORDS_PER_MINUTE TEXT
cheer() {
  local name=$1 speed=$2 text=$3
  espeak-ng -v "$VOICE" -p 78 -s "$speed" -a 160 -w "$name.espeak.wav" "$text"
  sx "$name.espeak.wav" "${FMT[@]}" "$name.trim.wav" \
    silence 1 0.005 -45d reverse silence 1 0.005 -45d reverse
  sx "$name.trim.wav" "$name.lifted.wav" \
    pitch 300 rate -v "$RATE" highpass 140 equalizer 3200 1.2q 3 \
    pad 0.01 0.18 reverb 18 50 45 100 0 0
  # A separate pass: after pitch, sox cannot place a fade from the end.
  sx "$name.lifted.wav" "$name.wav" fade q 0.005 -0 0.12
  encode "$name.wav" "cheers/$name" "$PEAK_CHEER"
}

cheer yay 115 "Yay!"
cheer great_job 135 "Great job!"
cheer well_done 130 "Well done!"
cheer wow 110 "Wow!"
cheer super 125 "Super!"
cheer yummy 125 "Yummy!"
