#!/usr/bin/env bash
# The start-up, frame-cost, memory and size report: builds an optimised copy
# of the game (build-bench) and prints each figure beside the bare SDL
# program's, with the ratios and the targets, as tables ready for a note.
#
#   bench/report.sh                    everything
#   bench/report.sh frames start       only those parts (frames, start,
#                                      memory, autoplay, size)
#   RUNS=9 bench/report.sh             more runs of each comparison (default 5)
#   BUILD_DIR=build bench/report.sh    use another build folder
#   WEB_DIR=build-web bench/report.sh  where a web build's www/ is (for its size)
#
# Each comparison runs as interleaved pairs, engine then bare, RUNS times,
# and reports medians: a machine that is busy for a while slows both sides
# of the pairs it falls on alike, so it cannot turn the verdict.
#
# Figures:
#   frames    one frame of the benchmark scene (500 sprites under tweens,
#             50 particle effects, software renderer), engine vs bare; one
#             frame of the mini game scene with shots in the air
#   start     process start to the first drawn frame, `frosting --headless`
#   memory    peak resident memory: the benchmark scene in each program,
#             600 frames of two scenes headless, and an empty SDL window
#             (what SDL and the graphics driver take before any picture)
#   autoplay  the whole game playing itself in a 1280x720 window (xvfb-run,
#             real time, a few minutes): per scene the frames, the frame
#             intervals over 16.7 ms, the frames over 33 ms of work, the
#             worst frame and the peak resident memory
#   size      the installed game and its parts, and the web download
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${BUILD_DIR:-build-bench}
runs=${RUNS:-5}
web_dir=${WEB_DIR:-build-web}
parts=("$@")
[ ${#parts[@]} -gt 0 ] || parts=(frames start memory autoplay size)
wants() { [[ " ${parts[*]} " == *" $1 "* ]]; }

if wants autoplay && ! command -v xvfb-run >/dev/null; then
  if [ "$(id -u)" -eq 0 ]; then
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends xvfb xauth >/dev/null
  else
    echo "report.sh: the autoplay needs xvfb-run: sudo apt-get install xvfb xauth" >&2
    exit 1
  fi
fi

cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DFROSTING_BENCH=ON -DFROSTING_TESTS=OFF \
  >/dev/null
cmake --build "$dir" >/dev/null
export SDL_AUDIODRIVER=dummy

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2f", a / b; else print "n/a" }'; }
median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
verdict() { awk -v v="$1" -v t="$2" 'BEGIN { print (v <= t) ? "within target" : "OVER TARGET" }'; }
mib() { awk -v k="$1" 'BEGIN { printf "%.1f", k / 1024 }'; }
in_window() { xvfb-run -a -s '-screen 0 1280x720x24' "$@"; }
# Peak resident memory (KiB) from a run's "timing: peak memory" line.
peak_kib() { sed -nE 's/.*peak memory ([0-9]+) KiB.*/\1/p'; }

# paired NAME_A FUNCTION_A NAME_B FUNCTION_B: calls A, B, A, B ... RUNS
# times (each gets the run's number and prints one number) and leaves the medians in
# median_of[NAME_A] and median_of[NAME_B].
declare -A median_of
paired() {
  local a=() b=() i
  for ((i = 0; i < runs; i++)); do
    a+=("$($2 "$i")")
    b+=("$($4 "$i")")
  done
  median_of[$1]=$(printf "%s\n" "${a[@]}" | median)
  median_of[$3]=$(printf "%s\n" "${b[@]}" | median)
}
repeated() {  # NAME FUNCTION: the median of RUNS calls
  local v=() i
  for ((i = 0; i < runs; i++)); do v+=("$($2)"); done
  median_of[$1]=$(printf "%s\n" "${v[@]}" | median)
}

# One benchmark per process, so each one's peak memory is its own.
bench_json() { "$dir/frosting_bench" --benchmark_filter="$1" --benchmark_format=json 2>/dev/null; }
json_number() { grep -E "\"$1\":" | head -n 1 | sed -E 's/.*: *([0-9.eE+-]+).*/\1/'; }
bench_json_file() { bench_json "$1" >"$2"; json_number real_time <"$2"; }
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

if wants frames || wants memory; then
  engine_frame() { bench_json_file BM_EngineFrame "$tmp/engine.$1.json"; }
  bare_frame() { bench_json_file BM_BareFrame "$tmp/bare.$1.json"; }
  paired engine_frame engine_frame bare_frame bare_frame
  peaks() { for f in "$tmp"/$1.*.json; do json_number peakMiB <"$f"; done | median; }
  engine_peak=$(peaks engine) bare_peak=$(peaks bare)
fi

if wants frames; then
  engine_ms=${median_of[engine_frame]} bare_ms=${median_of[bare_frame]}
  frame_ratio=$(ratio "$engine_ms" "$bare_ms")
  minigame_frame() { bench_json BM_MiniGameFrame | tee "$tmp/minigame.json" | json_number real_time; }
  repeated minigame_frame minigame_frame
  echo "== frame cost (ms of real time per frame, median of $runs interleaved pairs)"
  echo
  echo "| what | ms a frame | target |"
  echo "|---|---:|---|"
  printf "| bare SDL program (%.0f particles) | %.3f | |\n" \
    "$(json_number particles <"$tmp/bare.0.json")" "$bare_ms"
  printf "| engine (%.0f particles) | %.3f | |\n" \
    "$(json_number particles <"$tmp/engine.0.json")" "$engine_ms"
  echo "| engine / bare | ${frame_ratio}x | 1.5x: $(verdict "$frame_ratio" 1.5) |"
  printf "| mini game scene (physics, %.0f shots) | %.3f | |\n" \
    "$(json_number shots <"$tmp/minigame.json")" "${median_of[minigame_frame]}"
  echo
fi

if wants start; then
  # scene -> in-process ms, then -> ms from exec (two calls, same figures).
  first_frame() {
    local start out ns
    start=$(date +%s%N)
    out=$("$dir/frosting" --headless --frames 1 --timing ${1:+--scene "$1"} 2>&1 >/dev/null |
      grep "first frame drawn")
    ns=$(echo "$out" | sed -E 's/.*unix ns ([0-9]+).*/\1/')
    echo "$(echo "$out" | sed -E 's/.*drawn ([0-9.]+) ms.*/\1/') $(((ns - start) / 1000))" \
      >>"$tmp/first.$2"
    echo "$(((ns - start) / 1000))"
  }
  bare_first() { "$dir/frosting_bare" 1 2>&1 | sed -nE 's/.*drawn ([0-9.]+) ms.*/\1/p'; }
  menu_first() { first_frame "" menu; }
  test_first() { first_frame "Engine Test Scene" test; }
  paired menu menu_first bare bare_first
  paired test test_first bare_again bare_first
  in_ms() { cut -d' ' -f1 <"$tmp/first.$1" | median; }
  wall_ms() { awk -v u="${median_of[$1]}" 'BEGIN { printf "%.1f", u / 1000 }'; }
  echo "== first frame (process start to first drawn frame, headless, median of $runs interleaved pairs)"
  echo
  echo "| program | from main's statics | from exec | target |"
  echo "|---|---:|---:|---|"
  printf "| 1. Main Menu Scene | %.1f ms | %s ms | 200 ms: %s |\n" "$(in_ms menu)" \
    "$(wall_ms menu)" "$(verdict "$(wall_ms menu)" 200)"
  printf "| Engine Test Scene | %.1f ms | %s ms | 200 ms: %s |\n" "$(in_ms test)" \
    "$(wall_ms test)" "$(verdict "$(wall_ms test)" 200)"
  bare_first_ms=$(printf "%s\n" "${median_of[bare]}" "${median_of[bare_again]}" | median)
  first_ratio=$(ratio "$(in_ms menu)" "$bare_first_ms")
  printf "| bare SDL program | %.1f ms | | |\n" "$bare_first_ms"
  echo "| menu / bare | ${first_ratio}x | | 5x: $(verdict "$first_ratio" 5) |"
  echo
fi

if wants memory; then
  scene_peak() { "$dir/frosting" --headless --frames 600 --timing --scene "$1" 2>&1 >/dev/null | peak_kib; }
  menu_peak() { scene_peak "1. Main Menu Scene"; }
  test_peak() { scene_peak "Engine Test Scene"; }
  repeated menu_peak menu_peak
  repeated test_peak test_peak
  echo "== peak memory (max resident, median of $runs)"
  echo
  echo "| what | peak MiB |"
  echo "|---|---:|"
  printf "| benchmark scene, engine | %.1f |\n" "$engine_peak"
  printf "| benchmark scene, bare SDL program | %.1f (engine / bare: %sx) |\n" "$bare_peak" \
    "$(ratio "$engine_peak" "$bare_peak")"
  echo "| 1. Main Menu Scene, 600 frames headless | $(mib "${median_of[menu_peak]}") |"
  echo "| Engine Test Scene, 600 frames headless | $(mib "${median_of[test_peak]}") |"
  if command -v xvfb-run >/dev/null; then
    window_peak() { in_window "$dir/frosting_bare" --window 120 2>&1 | peak_kib; }
    repeated window_peak window_peak
    echo "| an empty SDL window (xvfb, the graphics driver's own) | $(mib "${median_of[window_peak]}") |"
  fi
  echo
fi

if wants autoplay; then
  in_window "$dir/frosting" --autoplay --timing 2>"$tmp/autoplay.log" >/dev/null ||
    { tail -n 20 "$tmp/autoplay.log" >&2; echo "report.sh: the autoplay failed" >&2; exit 1; }
  floor=$(in_window "$dir/frosting_bare" --window 120 2>&1 | peak_kib)
  echo "== the whole game playing itself in a 1280x720 window (xvfb-run, Mesa's software GL)"
  echo
  echo "| scene | frames | intervals > 16.7 ms | frames > 33 ms of work | worst ms | peak MiB |"
  echo "|---|---:|---:|---:|---:|---:|"
  # The frame report's rows: scene name (with spaces), then six numbers.
  grep -E '^timing: .* [0-9]+ +[0-9]+ +[0-9]+ +[0-9.]+ +[0-9]+ +[0-9.]+$' "$tmp/autoplay.log" |
    sed -E 's/^timing: //' |
    awk '{ peak = $NF; at = $(NF - 1); worst = $(NF - 2); over33 = $(NF - 3); over16 = $(NF - 4);
           frames = $(NF - 5); NF -= 6; sub(/ +$/, "");
           printf "| %s | %d | %d | %d | %.1f | %.1f |\n", $0, frames, over16, over33, worst, peak }' |
    tee "$tmp/rows"
  awk -F'|' -v floor="$floor" '
    { frames += $3; over16 += $4; over33 += $5; if ($7 + 0 > peak) peak = $7 + 0;
      if ($6 + 0 > worst) { worst = $6 + 0; where = $2 } }
    END {
      gsub(/^ +| +$/, "", where);
      share = frames ? 100 * over16 / frames : 0;
      printf "| all | %d | %d (%.2f %%) | %d | %.1f (%s) | %.1f |\n\n", frames, over16, share, over33, worst, where, peak;
      printf "- intervals over 16.7 ms: %.2f %% (target at most 1 %%: %s)\n", share, share <= 1 ? "within target" : "OVER TARGET";
      printf "- frames over 33 ms of work: %d (target none: %s)\n", over33, over33 == 0 ? "within target" : "OVER TARGET";
      printf "- worst frame: %.1f ms, in %s\n", worst, where;
      printf "- peak resident memory: %.1f MiB (target under 80 MiB: %s);", peak, peak < 80 ? "within target" : "OVER TARGET";
      printf " an empty SDL window alone takes %.1f MiB here, so the game holds %.1f MiB above it\n", floor / 1024, peak - floor / 1024 }' \
    "$tmp/rows"
  echo
fi

if wants size; then
  stripped() { local t; t=$(mktemp); strip -o "$t" "$1"; stat -c %s "$t"; rm -f "$t"; }
  kib() { awk -v b="$1" 'BEGIN { printf "%.1f", b / 1024 }'; }
  bytes_in() { if [ -e "$1" ]; then du -sb "$1" | cut -f1; else echo 0; fi; }
  install_root="$tmp/install"
  cmake --install "$dir" --prefix "$install_root/usr" --strip >/dev/null
  share="$install_root/usr/share/frosting"
  game_s=$(stripped "$dir/frosting") bare_s=$(stripped "$dir/frosting_bare")
  pictures=$(bytes_in "$share/art") sounds=$(bytes_in "$share/sounds")
  font=$(stat -L -c %s "$dir/assets/fonts/main.ttf")
  installed=$(du -sb "$install_root" | cut -f1)
  rest=$((installed - game_s - pictures - sounds))
  echo "== size"
  echo
  echo "| part | KiB |"
  echo "|---|---:|"
  echo "| binary, stripped | $(kib "$game_s") (bare SDL program: $(kib "$bare_s"), $(ratio "$game_s" "$bare_s")x) |"
  echo "| pictures ($(find "$share/art" -name '*.png' | wc -l) PNG) | $(kib "$pictures") |"
  echo "| sounds ($(find "$share/sounds" -name '*.ogg' | wc -l) OGG) | $(kib "$sounds") |"
  echo "| scenes, clips, effects, icons, docs | $(kib "$rest") |"
  echo "| installed (the font is Debian's fonts-quicksand, linked) | $(kib "$installed") |"
  echo "| font | $(kib "$font") |"
  total=$((installed + font))
  mb=$(awk -v b="$total" 'BEGIN { printf "%.2f", b / 1e6 }')
  echo "| installed with the font | $(kib "$total") ($mb MB; target under 8 MB: $(verdict "$mb" 8)) |"
  # The web build preloads the assets folder (with the font) as one package.
  data_gz=$(tar -C "$dir" -cf - assets | gzip -9 | wc -c)
  echo "| web: the assets package, gzipped | $(kib "$data_gz") |"
  if [ -f "$web_dir/www/frosting.wasm" ]; then
    code_gz=$(cat "$web_dir/www/frosting.wasm" "$web_dir/www/frosting.js" | gzip -9 | wc -c)
    web_mb=$(awk -v b=$((data_gz + code_gz)) 'BEGIN { printf "%.2f", b / 1e6 }')
    echo "| web: code (wasm and js), gzipped | $(kib "$code_gz") |"
    echo "| web download, gzipped | $(kib $((data_gz + code_gz))) ($web_mb MB; target under 6 MB: $(verdict "$web_mb" 6)) |"
  else
    echo "| web code | not built here ($web_dir/www: tools/web.sh) |"
  fi
  echo
fi
