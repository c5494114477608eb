#!/usr/bin/env bash
# The start-up and frame-cost report: builds an optimised copy of the game
# (build-bench) and prints each figure beside the bare SDL program's, with the
# ratios and the targets.
#
#   bench/report.sh            everything
#   BUILD_DIR=build bench/report.sh   use another build folder
#
# Figures:
#   frame cost   one frame of the benchmark scene (500 sprites under tweens,
#                50 particle effects, software renderer), engine vs bare;
#                one frame of the mini game scene with shots in the air
#   first frame  process start to the first drawn frame, `frosting --headless`
#   peak memory  getrusage max RSS: the benchmark scene in each program, and
#                600 frames of two of the game's scenes
#   binary size  as built and stripped, and the assets folder
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${BUILD_DIR:-build-bench}
runs=${RUNS:-5}

cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DFROSTING_BENCH=ON >/dev/null
cmake --build "$dir" --target frosting frosting_bench frosting_bare -- -j4 >/dev/null
export SDL_AUDIODRIVER=dummy

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2f", a / b; else print "n/a" }'; }
median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
verdict() { awk -v v="$1" -v t="$2" 'BEGIN { print (v <= t) ? "within target" : "OVER TARGET" }'; }

echo "== frame cost (Google Benchmark, ms of real time per frame; each in a process of its own)"
# One benchmark per process, so each one's peak memory is its own.
bench_json() { "$dir/frosting_bench" --benchmark_filter="$1" --benchmark_format=json 2>/dev/null; }
json_number() { grep -E "\"$1\":" | head -n 1 | sed -E 's/.*: *([0-9.eE+-]+).*/\1/'; }
bare_json=$(bench_json BM_BareFrame)
engine_json=$(bench_json BM_EngineFrame)
bare_ms=$(echo "$bare_json" | json_number real_time)
engine_ms=$(echo "$engine_json" | json_number real_time)
bare_peak=$(echo "$bare_json" | json_number peakMiB)
engine_peak=$(echo "$engine_json" | json_number peakMiB)
frame_ratio=$(ratio "$engine_ms" "$bare_ms")
printf "  bare SDL program  %8.3f ms   (%.0f particles)\n" "$bare_ms" \
  "$(echo "$bare_json" | json_number particles)"
printf "  engine            %8.3f ms   (%.0f particles)\n" "$engine_ms" \
  "$(echo "$engine_json" | json_number particles)"
echo "  engine / bare     ${frame_ratio}x   (target 1.5x: $(verdict "$frame_ratio" 1.5))"
minigame_json=$(bench_json BM_MiniGameFrame)
printf "  mini game scene   %8.3f ms   (physics running, %.0f shots)\n" \
  "$(echo "$minigame_json" | json_number real_time)" "$(echo "$minigame_json" | json_number shots)"

echo "== first frame (process start to first drawn frame, median of $runs, headless)"
first_frame() {  # scene -> "in-process-ms wall-ms"
  local start out ns
  start=$(date +%s%N)
  out=$("$dir/frosting" --headless --frames 1 --timing ${1:+--scene "$1"} 2>&1 >/dev/null |
    grep "first frame drawn")
  ns=$(echo "$out" | sed -E 's/.*unix ns ([0-9]+).*/\1/')
  echo "$(echo "$out" | sed -E 's/.*drawn ([0-9.]+) ms.*/\1/') $(((ns - start) / 1000)) "
}
for scene in "" "Engine Test Scene"; do
  inproc=() wall=()
  for ((i = 0; i < runs; i++)); do
    read -r a b < <(first_frame "$scene")
    inproc+=("$a") wall+=("$b")
  done
  in_ms=$(printf "%s\n" "${inproc[@]}" | median)
  wall_ms=$(printf "%s\n" "${wall[@]}" | median | awk '{ printf "%.1f", $1 / 1000 }')
  printf "  %-26s %7.1f ms from main's statics, %7.1f ms from exec   (target 200 ms: %s)\n" \
    "${scene:-1. Main Menu Scene}" "$in_ms" "$wall_ms" "$(verdict "$wall_ms" 200)"
done
bare_first=()
for ((i = 0; i < runs; i++)); do
  bare_first+=("$("$dir/frosting_bare" 1 2>&1 | sed -nE 's/.*drawn ([0-9.]+) ms.*/\1/p')")
done
printf "  %-26s %7.1f ms from main's statics\n" "bare SDL program" \
  "$(printf "%s\n" "${bare_first[@]}" | median)"

echo "== peak memory (max RSS)"
printf "  %-26s %7.1f MiB engine, %7.1f MiB bare   (engine / bare: %sx)\n" "benchmark scene" \
  "$engine_peak" "$bare_peak" "$(ratio "$engine_peak" "$bare_peak")"
for scene in "1. Main Menu Scene" "Engine Test Scene"; do
  kib=$("$dir/frosting" --headless --frames 600 --timing --scene "$scene" 2>&1 >/dev/null |
    sed -nE 's/.*peak memory ([0-9]+) KiB.*/\1/p')
  printf "  %-26s %7.1f MiB after 600 frames of frosting --headless\n" "$scene" \
    "$(awk -v k="$kib" 'BEGIN { print k / 1024 }')"
done

echo "== binary size"
stripped() { local t; t=$(mktemp); strip -o "$t" "$1"; stat -c %s "$t"; rm -f "$t"; }
game_b=$(stat -c %s "$dir/frosting") game_s=$(stripped "$dir/frosting")
bare_b=$(stat -c %s "$dir/frosting_bare") bare_s=$(stripped "$dir/frosting_bare")
printf "  %-26s %7.1f KiB as built, %7.1f KiB stripped\n" "frosting" \
  "$(awk -v b="$game_b" 'BEGIN { print b / 1024 }')" "$(awk -v b="$game_s" 'BEGIN { print b / 1024 }')"
printf "  %-26s %7.1f KiB as built, %7.1f KiB stripped   (stripped frosting / bare: %sx)\n" \
  "bare SDL program" "$(awk -v b="$bare_b" 'BEGIN { print b / 1024 }')" \
  "$(awk -v b="$bare_s" 'BEGIN { print b / 1024 }')" "$(ratio "$game_s" "$bare_s")"
printf "  %-26s %7.1f MiB\n" "assets folder" \
  "$(du -sb "$dir/assets" | awk '{ print $1 / 1048576 }')"
