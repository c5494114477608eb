# shellcheck shell=bash disable=SC2034 # the settings below are for the scripts that source this
# Shared helpers for the sound scripts: one sample format, the encoder,
# small synthesis helpers and the loop makers. Sourced, never run.
#
# Every intermediate file is 32-bit float mono WAV at 44.1 kHz, so nothing is
# quantised (and nothing dithered) before the Vorbis encoder. sox runs with -R
# so its noise generators repeat; oggenc gets a fixed stream serial, so the
# same script always writes the same bytes.

set -euo pipefail

SOUNDS_TOOLS=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
readonly SOUNDS_TOOLS
readonly RATE=44100
# Vorbis quality: the clips play on a phone's speaker, where 2 (about 43
# kbit/s for the mono music) sounds no different from more. Loops are short
# and smooth, where coding errors at the seam show most, so they get more bits.
readonly VORBIS_QUALITY=2
readonly LOOP_QUALITY=4
# Raw format of every intermediate file.
readonly FMT=(-r "$RATE" -c 1 -b 32 -e floating-point)

# Peak levels the clips are normalised to (dBFS). Music sits under effects.
readonly PEAK_EFFECT=-3
readonly PEAK_CHEER=-3
readonly PEAK_LOOP=-4
readonly PEAK_MUSIC=-6

# sox with repeatable noise and only real errors on the terminal.
# -V2 keeps warnings such as clipping visible.
sx() { sox -R -V2 "$@"; }

# gen OUT.wav EFFECTS...: synthesise from nothing.
gen() {
  local out=$1
  shift
  sx -n "${FMT[@]}" "$out" "$@"
}

# genc CHANNELS OUT.wav EFFECTS...: synthesise CHANNELS voices (one synth
# wave each) that the recipe must remix down to one.
genc() {
  local channels=$1 out=$2
  shift 2
  sx -r "$RATE" -c "$channels" -n "${FMT[@]}" "$out" "$@"
}

# seconds for a sample count, as sox reads it ("1234s").
samples() { printf '%ss' "$1"; }

# encode IN.wav CLIP PEAK [QUALITY]: normalise IN to PEAK dBFS and write
# $OUT_DIR/CLIP.ogg. The stream serial comes from the clip name, so each clip
# has its own and it never changes.
encode() {
  local in=$1 clip=$2 peak=$3 quality=${4:-$VORBIS_QUALITY}
  local dest="$OUT_DIR/$clip.ogg"
  local norm="$WORK/norm_${clip//\//_}.wav"
  mkdir -p "$(dirname "$dest")"
  sx "$in" "${FMT[@]}" "$norm" gain -n "$peak"
  local serial
  serial=$(printf '%s' "$clip" | cksum | cut -d' ' -f1)
  local log="$norm.log"
  if ! oggenc -Q -q "$quality" -s $((serial % 2147483647)) \
    -o "$dest" "$norm" 2>"$log"; then
    cat "$log" >&2
    return 1
  fi
  # oggenc notes the WAV "fact" chunk it skips; that is not news.
  grep -v 'Skipping chunk' "$log" >&2 || true
  rm -f "$norm" "$log"
}

# encode_loop IN.wav CLIP PEAK QUALITY [SEAM_CHECK_ARGS...]: encode a
# seamless loop.
# Vorbis codes the end and the start of a clip independently, so its small
# coding errors can still meet as a faint tick where the loop repeats. A
# rotated loop is the same loop, so this tries starting points 10 ms apart
# and keeps the first whose decoded seam passes seam_check.py.
encode_loop() {
  local in=$1 clip=$2 peak=$3 quality=$4
  shift 4
  local len shift_by rotated="$WORK/rot_${clip//\//_}.wav"
  len=$(soxi -s "$in")
  for shift_by in 0 441 882 1323 1764 2205 2646 3087 3528 3969 4410 4851; do
    if ((shift_by == 0)); then
      cp "$in" "$rotated"
    else
      sx "$in" "$rotated.a.wav" trim "$(samples "$shift_by")"
      sx "$in" "$rotated.b.wav" trim 0 "$(samples "$shift_by")"
      sx "$rotated.a.wav" "$rotated.b.wav" "$rotated"
      rm -f "$rotated".{a,b}.wav
    fi
    [[ $(soxi -s "$rotated") == "$len" ]] || return 1
    encode "$rotated" "$clip" "$peak" "$quality"
    if python3 "$SOUNDS_TOOLS/seam_check.py" "$@" "$OUT_DIR/$clip.ogg" >/dev/null; then
      ((shift_by == 0)) || echo "$clip: loop starts ${shift_by} samples in" >&2
      rm -f "$rotated"
      return 0
    fi
  done
  echo "encode_loop: no starting point of $clip loops cleanly" >&2
  return 1
}

# loop_tonal OUT.wav LEN_SAMPLES CHANNELS EFFECTS...: a loop of exactly LEN samples
# from a periodic recipe (every frequency and modulation a whole number of
# cycles in LEN). Rendered three times over and the middle copy kept, so
# filters have settled and the seam is the signal meeting itself.
loop_tonal() {
  local out=$1 len=$2 channels=$3
  shift 3
  local tmp="$out.long.wav"
  genc "$channels" "$tmp" "$@"
  sx "$tmp" "$out" trim "$(samples "$len")" "$(samples "$len")"
  rm -f "$tmp"
}

# loop_noise OUT.wav LEN_SAMPLES EFFECTS...: a loop of exactly LEN samples
# from a recipe with noise in it. The recipe is rendered 0.5 s longer than the
# loop plus a 0.25 s overlap (the first 0.5 s lets filters settle and is
# dropped); the overlap past the end is cross-faded, equal power, into the
# start, so the end runs on into the beginning. The recipe must be at least
# LEN + 0.75 s long.
loop_noise() {
  local out=$1 len=$2
  shift 2
  local pre=$((RATE / 2)) xf=$((RATE / 4))
  local tmp="$out.long.wav"
  gen "$tmp" "$@"
  sx "$tmp" "$out.body.wav" trim "$(samples $((pre + xf)))" "$(samples $((len - xf)))"
  sx "$tmp" "$out.head.wav" trim "$(samples "$pre")" "$(samples "$xf")" \
    fade q "$(samples "$xf")"
  sx "$tmp" "$out.tail.wav" trim "$(samples $((pre + len)))" "$(samples "$xf")" \
    fade q 0 "$(samples "$xf")" "$(samples "$xf")"
  sx -m -v 1 "$out.head.wav" -v 1 "$out.tail.wav" "$out.join.wav"
  sx "$out.join.wav" "$out.body.wav" "$out"
  rm -f "$tmp" "$out".{body,head,tail,join}.wav
}

# mix OUT.wav IN1.wav W1 IN2.wav W2 ...: sum inputs with linear weights.
mix() {
  local out=$1
  shift
  local args=()
  while (($#)); do
    args+=(-v "$2" "$1")
    shift 2
  done
  sx -m "${args[@]}" "${FMT[@]}" "$out"
}

# wrap_tail IN.wav OUT.wav LEN_SAMPLES: keep the first LEN samples and lay
# everything after them over the start, so notes ringing past the end of a
# loop ring on into its beginning.
wrap_tail() {
  local in=$1 out=$2 len=$3
  sx "$in" "$out.main.wav" trim 0 "$(samples "$len")"
  sx "$in" "$out.tail.wav" trim "$(samples "$len")"
  sx -m -v 1 "$out.main.wav" -v 1 "$out.tail.wav" "$out.sum.wav"
  # The tail is shorter than the loop; keep the loop's exact length.
  sx "$out.sum.wav" "$out" trim 0 "$(samples "$len")"
  rm -f "$out".{main,tail,sum}.wav
}

# calc EXPR: floating-point arithmetic for recipes.
calc() { awk "BEGIN { printf \"%.6f\", $1 }"; }

# tone OUT.wav DUR ATTACK RELEASE PART...: additive synthesis. Each PART is
# WAVE:FREQ:WEIGHT:DECAY, a sox synth wave and frequency (FROM/TO sweeps
# exponentially), its weight in the mix, and how many dB it decays over DUR
# (an exponential decay, like a struck or plucked thing).
tone() {
  local out=$1 dur=$2 attack=$3 release=$4
  shift 4
  local waves=() envs=() remix="" i=1 part wave freq weight db
  local cycle
  cycle=$(calc "1 / $dur")
  for part; do
    IFS=: read -r wave freq weight db <<<"$part"
    waves+=("$wave" "$freq")
    envs+=(exp amod "$cycle" 0 0 0 "$(calc "$db / 2")")
    remix+="${i}v$weight,"
    i=$((i + 1))
  done
  genc $# "$out" synth "$dur" "${waves[@]}" \
    synth "$dur" "${envs[@]}" remix "${remix%,}" fade "$attack" "$dur" "$release"
}

# arrange OUT.wav FILE@TIME[*WEIGHT]...: lay clips on one timeline (TIME is
# any sox time: 0.25 seconds or 11025s samples).
arrange() {
  local out=$1
  shift
  local args=() item file rest offset weight
  for item; do
    file=${item%%@*}
    rest=${item#*@}
    offset=${rest%%\**}
    weight=1
    [[ $rest == *\** ]] && weight=${rest#*\*}
    args+=(-v "$weight" "|sox -R -V2 $file -p pad $offset")
  done
  sx -m "${args[@]}" "${FMT[@]}" "$out"
}
