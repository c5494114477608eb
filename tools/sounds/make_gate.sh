#!/usr/bin/env bash
# The parents' gate: gate/*. Usage: make_gate.sh OUT_DIR WORK_DIR
# Quiet, grown-up sounds: the gate is for parents, so nothing in it should
# sound like a reward a child would tap for.
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh"

readonly PEAK_GATE=-8
OUT_DIR=$(realpath -m "$1")
WORK=$(realpath -m "$2")/gate
mkdir -p "$WORK"
cd "$WORK"

# --- open: the gate slides up. A soft low two-note rise.
tone open_1.wav 0.16 0.01 0.04 sine:392:0.6:14 sine:784:0.1:24
tone open_2.wav 0.22 0.01 0.08 sine:523.25:0.6:12 sine:1046.5:0.1:22
arrange open_a.wav open_1.wav@0*0.7 open_2.wav@0.1*0.7
sx open_a.wav open.wav lowpass 3000 pad 0 0.03
encode open.wav gate/open "$PEAK_GATE"

# --- key: one digit pressed. A short muted wooden tap.
tone key_a.wav 0.07 0.001 0.015 sine:1100/700:0.6:60 triangle:550/420:0.25:45
sx key_a.wav key.wav lowpass 3500 pad 0 0.02
encode key.wav gate/key "$PEAK_GATE"

# --- wrong: the answer was not right. A low soft "mm-mm", never a buzzer.
tone wrong_1.wav 0.14 0.012 0.04 sine:233.08:0.7:12
tone wrong_2.wav 0.2 0.012 0.07 sine:196:0.7:12
arrange wrong_a.wav wrong_1.wav@0*0.8 wrong_2.wav@0.16*0.8
sx wrong_a.wav wrong.wav lowpass 1500 pad 0 0.03
encode wrong.wav gate/wrong "$PEAK_GATE"

# --- pass: the gate opens for a grown-up. A small, plain unlock click and note.
genc 2 pass_click_a.wav synth 0.05 whitenoise sine 900/500 \
  synth 0.05 exp amod 20 0 0 0 30 exp amod 20 0 0 0 30 \
  remix 1v0.3,2v0.5 fade 0.001 0.05 0.01
sx pass_click_a.wav pass_click.wav sinc 300-5000
tone pass_note.wav 0.35 0.005 0.1 sine:659.25:0.6:16 sine:1318.5:0.1:26
arrange pass_a.wav pass_click.wav@0*0.6 pass_note.wav@0.06*0.6
sx pass_a.wav pass.wav pad 0 0.03 reverb 10 50 20 100 0 0
encode pass.wav gate/pass "$PEAK_GATE"
