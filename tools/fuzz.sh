#!/usr/bin/env bash
# Runs one libFuzzer target for a while under AddressSanitizer and
# UndefinedBehaviorSanitizer:
#
#   tools/fuzz.sh TARGET [SECONDS]     (default 60 s)
#   tools/fuzz.sh --all [SECONDS]      every target in turn
#
# Targets: SceneFileFuzz, SettingsFileFuzz, ProtocolLineFuzz, PathFuzz,
# PngHeaderFuzz, PictureFileFuzz. The corpus grows in build-fuzz/corpus/TARGET,
# seeded from the shipped files and fuzz/seeds; a crash leaves its input in
# build-fuzz/crashes/ and fails the run. For a long run give it hours:
# `tools/fuzz.sh SceneFileFuzz 14400`.
set -euo pipefail
cd "$(dirname "$0")/.."
ALL=(SceneFileFuzz SettingsFileFuzz ProtocolLineFuzz PathFuzz PngHeaderFuzz PictureFileFuzz)
target="${1:?usage: tools/fuzz.sh TARGET|--all [SECONDS]}"
seconds="${2:-60}"
tools/deps.sh
command -v clang++ >/dev/null && [ -d /usr/lib/llvm-14/lib/clang ] || {
  if [ "$(id -u)" -eq 0 ]; then
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends clang libfuzzer-14-dev >/dev/null
  else
    echo "Fuzzing needs clang: sudo apt-get install clang libfuzzer-14-dev" >&2; exit 1
  fi
}
dir=build-fuzz
CC=clang CXX=clang++ cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DFROSTING_FUZZ=ON -DFROSTING_TESTS=OFF -DFROSTING_BENCH=OFF >/dev/null
targets=("$target")
[ "$target" = "--all" ] && targets=("${ALL[@]}")
cmake --build "$dir" --target "${targets[@]}"

seed() {  # seed corpus of one target: shipped files and our own seeds
  local t="$1" corpus="$dir/corpus/$1"
  mkdir -p "$corpus"
  case "$t" in
    SceneFileFuzz) cp -n content/scenes/*.json content/scenes/dev/*.json content/prefabs/*.json "$corpus"/ ;;
    SettingsFileFuzz) cp -n fuzz/seeds/settings/* "$corpus"/ ;;
    ProtocolLineFuzz) cp -n fuzz/seeds/protocol/* "$corpus"/ ;;
    PathFuzz) cp -n fuzz/seeds/path/* "$corpus"/ ;;
    PngHeaderFuzz)
      mapfile -t pngs < <(find "$dir/assets/art" -name '*.png' | sort)
      cp -n "${pngs[@]:0:40}" "$corpus"/ ;;
    PictureFileFuzz)  # the smallest pictures, after the byte that picks the scale
      find "$dir/assets/art" -name '*.png' -size -16k -printf '%s %p\n' | sort -n | head -40 |
        while read -r _ png; do
          [ -e "$corpus/$(basename "$png")" ] || { printf '\x04'; cat "$png"; } >"$corpus/$(basename "$png")"
        done ;;
  esac
}

export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export SDL_AUDIODRIVER=dummy
mkdir -p "$dir/crashes"
for t in "${targets[@]}"; do
  seed "$t"
  echo "fuzzing $t for $seconds s"
  status=0
  "$dir/$t" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=4096 -max_len=65536 \
    -artifact_prefix="$dir/crashes/$t-" -print_final_stats=1 "$dir/corpus/$t" \
    >"$dir/$t.log" 2>&1 || status=$?
  grep -E "^(stat::number_of_executed_units|stat::peak_rss_mb|==[0-9]+==ERROR|SUMMARY)" \
    "$dir/$t.log" || true
  [ "$status" -eq 0 ] || { echo "$t found a fault (see $dir/$t.log and $dir/crashes/)" >&2; exit 1; }
done
