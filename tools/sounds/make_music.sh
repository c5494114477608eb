#!/usr/bin/env bash
# Background theme: music/theme. Usage: make_music.sh OUT_DIR WORK_DIR
# theme_notes.py writes the score; each distinct note is synthesised once,
# every voice is laid out on its own track, the tracks are mixed, given a
# small room, and whatever rings past the end of bar 16 is folded onto the
# start so the loop runs on without a seam.
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh"
OUT_DIR=$(realpath -m "$1")
WORK=$(realpath -m "$2")/music
mkdir -p "$WORK"
cd "$WORK"

readonly BAR_SECONDS=2.4
readonly LOOP_LEN=$((16 * 105840)) # 16 bars of 2.4 s, in samples

hz() { calc "440 * 2 ^ (($1 - 69) / 12)"; }

# render VOICE MIDI LENGTH_SAMPLES OUT.wav: one note of one instrument.
render() {
  local voice=$1 midi=$2 len=$3 out=$4 f
  f=$(hz "$midi")
  case $voice in
  marimba) # warm struck bar: fundamental and its quick, bright 4th partial
    tone "$out" 1.4 0.004 0.05 "sine:$f:0.62:38" "sine:$(calc "$f * 3.93"):0.2:90" \
      "sine:$(calc "$f * 2"):0.06:60" ;;
  bell) # glockenspiel doubling, an octave up
    tone "$out" 1.2 0.002 0.05 "sine:$f:0.5:40" "sine:$(calc "$f * 2.756"):0.15:80" ;;
  pad) # soft held chord tone that swells in and lets go gently
    local dur
    dur=$(calc "$len / $RATE + 0.5")
    tone "$out.raw.wav" "$dur" 0.3 0.5 "triangle:$f:0.35:8" "sine:$f:0.4:6" \
      "sine:$(calc "$f * 2"):0.1:12"
    sx "$out.raw.wav" "$out" lowpass 1600
    rm -f "$out.raw.wav" ;;
  bass) # round plucked bass; the upper harmonics carry it on small speakers
    tone "$out" 1.0 0.008 0.06 "sine:$f:0.6:24" "sine:$(calc "$f * 2"):0.3:30" \
      "sine:$(calc "$f * 3"):0.12:40" ;;
  harp) # light broken chords
    tone "$out" 0.8 0.003 0.05 "sine:$f:0.5:40" "sine:$(calc "$f * 2"):0.2:55" \
      "sine:$(calc "$f * 3"):0.08:70" ;;
  shaker)
    gen "$out.raw.wav" synth 0.05 whitenoise synth 0.05 exp amod 20 0 0 0 20 \
      fade 0.004 0.05 0.015
    sx "$out.raw.wav" "$out" sinc 4000-11000
    rm -f "$out.raw.wav" ;;
  *)
    echo "unknown voice $voice" >&2
    return 1 ;;
  esac
}

# Level of each voice in the mix (kept low enough that no track clips).
declare -A GAIN=([marimba]=0.42 [bell]=0.18 [pad]=0.12 [bass]=0.34 [harp]=0.2 [shaker]=0.25)

declare -A parts
python3 "$SOUNDS_TOOLS/theme_notes.py" >score.txt
while read -r voice midi start len velocity; do
  note="note_${voice}_${midi}_${len}.wav"
  [[ -f $note ]] || render "$voice" "$midi" "$len" "$note"
  parts[$voice]+=" $note@$(samples "$start")*$(calc "${GAIN[$voice]} * $velocity / 100")"
done <score.txt

tracks=()
for voice in marimba bell pad bass harp shaker; do
  # shellcheck disable=SC2086 # the part list is space-separated on purpose
  arrange "track_$voice.wav" ${parts[$voice]}
  tracks+=("track_$voice.wav" 1)
done
mix mixed.wav "${tracks[@]}"
sx mixed.wav room.wav pad 0 2 reverb 35 60 70 100 8 0
wrap_tail room.wav theme.wav "$LOOP_LEN"
encode_loop theme.wav music/theme "$PEAK_MUSIC" "$VORBIS_QUALITY" --bar "$BAR_SECONDS"
