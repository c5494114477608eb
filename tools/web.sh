#!/usr/bin/env bash
# Builds Frosting for the web into build-web/ with Debian's emscripten.
#
#   tools/web.sh            build (libraries once into the cache, then the game)
#   tools/web.sh --serve    build, then serve build-web/www on http://localhost:8765
#   tools/web.sh --test     build, then play it in headless Chromium (web/test/run.mjs)
#   tools/web.sh --bench    build, then time the engine benchmark scene in Chromium
#   tools/web.sh --libs     build only the libraries
#   tools/web.sh --deps     only install the Debian packages and fetch the sources
#                           (CI does this first, as apt and dpkg run one at a time)
#   tools/web.sh --sdl-preset  keep the answers of SDL's configure checks
#
# The libraries (SDL2 and its image, mixer and ttf parts, Box2D, freetype,
# spdlog with fmt, and the header-only json and CLI11) come from Debian's
# source packages and are built once into FROSTING_WEB_CACHE (default
# ~/.cache/frosting-web), outside the clone, so later runs and other clones
# reuse them. They build side by side; SDL's slow configure checks are answered
# from web/sdl2-checks.cmake while it matches emcc and SDL.
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$PWD

MODE=build
case "${1:-}" in
  "") ;;
  --serve) MODE=serve ;;
  --test) MODE=test ;;
  --bench) MODE=bench ;;
  --libs) MODE=libs ;;
  --deps) MODE=deps ;;
  --sdl-preset) MODE=sdl-preset ;;
  -h | --help) sed -n 2,18p "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
  *) echo "web.sh: unknown option $1 (try --help)" >&2; exit 2 ;;
esac

CACHE=${FROSTING_WEB_CACHE:-$HOME/.cache/frosting-web}
SRC=$CACHE/src
PREFIX=$CACHE/prefix
LIBBUILD=$CACHE/build
BUILD=${FROSTING_WEB_BUILD:-$ROOT/build-web}
PORT=${FROSTING_WEB_PORT:-8765}
JOBS=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
# Debian's emscripten runs on the machine's node, which does not look in
# Debian's own module folder unless told.
export NODE_PATH=/usr/share/nodejs

log() { printf 'web.sh: %s\n' "$*" >&2; }

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

# --- Debian packages -------------------------------------------------------

need_packages() {
  local missing=() p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  log "installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  as_root apt-get update -qq
  as_root apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# apt-get source needs deb-src entries: a copy of the machine's Debian
# entries with the source type, in a file of our own.
ensure_deb_src() {
  if grep -rqsE '^(Types:.*deb-src|deb-src )' /etc/apt/sources.list /etc/apt/sources.list.d/; then
    return 0
  fi
  local from=/etc/apt/sources.list.d/debian.sources
  [ -f "$from" ] || { log "no deb-src entries and no $from to copy them from"; exit 1; }
  log "adding deb-src entries (/etc/apt/sources.list.d/frosting-src.sources)"
  sed 's/^Types: deb$/Types: deb-src/' "$from" | as_root tee /etc/apt/sources.list.d/frosting-src.sources >/dev/null
  as_root apt-get update -qq
}

# --- Libraries ---------------------------------------------------------------

# NAME SOURCE-PACKAGE UNPACKED-FOLDER-GLOB, one library a line.
LIBS="
sdl2 libsdl2 libsdl2-2*
freetype freetype freetype-2*
sdl2-image libsdl2-image libsdl2-image-2*
sdl2-mixer libsdl2-mixer libsdl2-mixer-2*
sdl2-ttf libsdl2-ttf libsdl2-ttf-2*
box2d box2d box2d-2*
fmt fmtlib fmtlib-*
spdlog spdlog spdlog-*
json nlohmann-json3 nlohmann-json3-*
cli11 cli11 cli11-*
zlib zlib zlib-*
png libpng1.6 libpng1.6-*
"

# Each library's CMake options. A change of them rebuilds that library.
lib_options() {
  case $1 in
    # Only video, events and audio: the rest of SDL is left out.
    sdl2) echo -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_JOYSTICK=OFF \
      -DSDL_HAPTIC=OFF -DSDL_SENSOR=OFF -DSDL_POWER=OFF -DSDL_HIDAPI=OFF ;;
    # With the zlib built here: its own copy of zlib would clash with it.
    freetype) echo -DFT_REQUIRE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
      -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON ;;
    # stb's decoders inside the libraries: no libpng, libvorbis or others to build.
    sdl2-image) echo -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_VENDORED=OFF \
      -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF \
      -DSDL2IMAGE_WEBP=OFF ;;
    sdl2-mixer) echo -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_VENDORED=OFF \
      -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF \
      -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_CMD=OFF ;;
    sdl2-ttf) echo -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF ;;
    box2d) echo -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF ;;
    fmt) echo -DFMT_DOC=OFF -DFMT_TEST=OFF ;;
    spdlog) echo -DSPDLOG_FMT_EXTERNAL=ON -DSPDLOG_BUILD_EXAMPLE=OFF -DSPDLOG_BUILD_TESTS=OFF ;;
    json) echo -DJSON_BuildTests=OFF ;;
    cli11) echo -DCLI11_BUILD_TESTS=OFF -DCLI11_BUILD_EXAMPLES=OFF -DCLI11_BUILD_DOCS=OFF ;;
    # The game reads its pictures a row at a time through libpng itself.
    zlib) echo --static ;;
    png) echo -DPNG_SHARED=OFF -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF -DPNG_HARDWARE_OPTIMIZATIONS=OFF \
      -DSKIP_INSTALL_PROGRAMS=ON -DSKIP_INSTALL_FILES=ON ;;
  esac
}

lib_names() { awk 'NF { print $1 }' <<<"$LIBS"; }
lib_field() { awk -v n="$1" -v f="$2" '$1 == n { print $f }' <<<"$LIBS"; }
lib_stamp() { echo "$PREFIX/.built-$1"; }
# Built, and with the options asked for now.
lib_built() { [ -f "$(lib_stamp "$1")" ] && [ "$(cat "$(lib_stamp "$1")")" = "$(lib_options "$1")" ]; }
lib_dir() { find "$SRC" -maxdepth 1 -mindepth 1 -type d -name "$(lib_field "$1" 3)" 2>/dev/null | head -1; }

# Each source package on its own, newest version first: a mirror may list a
# security update's source and not serve it, and then the release's own
# version is taken.
fetch_one_by_one() {
  local pkg version
  for pkg in "$@"; do
    for version in $(apt-cache showsrc "$pkg" | sed -n 's/^Version: //p' | sort -u | sort -r -V); do
      apt-get source -qq --download-only "$pkg=$version" >/dev/null 2>&1 && continue 2
    done
    log "cannot fetch the source of $pkg"
    return 1
  done
}

# The sources of every library still to build, in one apt-get call (it and
# dpkg-source share the folder, so never side by side).
fetch_sources() {
  mkdir -p "$SRC"
  local name pkgs=()
  for name in $(lib_names); do
    lib_built "$name" || [ -n "$(lib_dir "$name")" ] || pkgs+=("$(lib_field "$name" 2)")
  done
  [ ${#pkgs[@]} -eq 0 ] && return 0
  ensure_deb_src
  log "fetching the sources of ${pkgs[*]}"
  (cd "$SRC" && { apt-get source -qq --download-only "${pkgs[@]}" >/dev/null 2>&1 || fetch_one_by_one "${pkgs[@]}"; } &&
    for dsc in *.dsc; do
      [ -e "$dsc.unpacked" ] && continue
      dpkg-source -x --no-check "$dsc" >/dev/null && touch "$dsc.unpacked"
    done)
  for name in $(lib_names); do
    lib_built "$name" || [ -n "$(lib_dir "$name")" ] || { log "cannot unpack the source of $name"; exit 1; }
  done
}

# SDL's configure runs some 160 compiler checks, each an emcc link of about a
# second. Their answers depend only on emcc and on SDL's own CMake files, so
# they are kept in web/sdl2-checks.cmake under a key of exactly those; with
# another emcc or SDL the key differs and every check runs as usual.
SDL_PRESET=$ROOT/web/sdl2-checks.cmake
sdl_checks_key() {
  { emcc --version | head -1; cat "$1/CMakeLists.txt" "$1"/cmake/*.cmake; } | sha256sum | cut -c1-16
}
sdl_preset_matches() {
  [ -f "$SDL_PRESET" ] && [ "$(sed -n 's/^# key: //p' "$SDL_PRESET")" = "$(sdl_checks_key "$1")" ]
}
write_sdl_preset() {
  local dir cache=$LIBBUILD/sdl2/CMakeCache.txt
  dir=$(lib_dir sdl2)
  [ -f "$cache" ] && [ -n "$dir" ] || { log "build the libraries first (no SDL configure to keep)"; exit 1; }
  {
    echo "# key: $(sdl_checks_key "$dir")"
    echo "# The answers of SDL's compiler checks under emcc, read by tools/web.sh while the"
    echo "# key (of emcc's version and SDL's CMake files) matches. Written by tools/web.sh"
    echo "# --sdl-preset from a configure that ran them all."
    sed -nE 's/^(HAVE_[A-Za-z0-9_]+|LIBC_IS_GLIBC|STDC_HEADERS):INTERNAL=(.*)$/set(\1 "\2" CACHE INTERNAL "")/p' "$cache"
  } >"$SDL_PRESET"
  log "wrote $SDL_PRESET"
}

# build_lib NAME: configures, builds and installs one library into the prefix.
build_lib() {
  local name=$1 dir extra=() started=$SECONDS note=
  lib_built "$name" && return 0
  dir=$(lib_dir "$name")
  if [ "$name" = sdl2 ]; then
    if sdl_preset_matches "$dir"; then
      extra=("-C$SDL_PRESET") note=" (its checks' answers from web/sdl2-checks.cmake)"
    else
      note=" (all its checks ran: tools/web.sh --sdl-preset keeps their answers)"
    fi
  fi
  # shellcheck disable=SC2046 # the options are words
  if ! {
    rm -rf "$LIBBUILD/$name" &&
      if [ "$name" = zlib ]; then
        # Debian's zlib source leaves out files its CMake build names; its
        # own configure builds it, in a copy of the source.
        cp -r "$dir" "$LIBBUILD/$name" &&
          (cd "$LIBBUILD/$name" && emconfigure ./configure $(lib_options zlib) --prefix="$PREFIX" &&
            emmake make -j "$JOBS" libz.a && emmake make install)
      else
        emcmake cmake -S "$dir" -B "$LIBBUILD/$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
          -DCMAKE_INSTALL_PREFIX="$PREFIX" -DCMAKE_PREFIX_PATH="$PREFIX" -DCMAKE_FIND_ROOT_PATH="$PREFIX" \
          -DBUILD_SHARED_LIBS=OFF "${extra[@]}" $(lib_options "$name") &&
          cmake --build "$LIBBUILD/$name" -j "$JOBS" &&
          cmake --install "$LIBBUILD/$name"
      fi
  } >"$LIBBUILD/$name.log" 2>&1; then
    tail -30 "$LIBBUILD/$name.log" >&2
    log "$name failed to build (log: $LIBBUILD/$name.log)"
    return 1
  fi
  lib_options "$name" >"$(lib_stamp "$name")"
  log "built $name in $((SECONDS - started)) s$note"
}

# build_group CHAIN...: the chains side by side, the libraries of one chain
# ("fmt+spdlog") one after another; fails when any failed, once all ended.
build_group() {
  local chain pids=() failed=0 pid
  for chain in "$@"; do
    (for name in ${chain//+/ }; do build_lib "$name" || exit 1; done) &
    pids+=($!)
  done
  for pid in "${pids[@]}"; do wait "$pid" || failed=1; done
  [ "$failed" -eq 0 ] || exit 1
}

# SDL2_image, _mixer and _ttf install no pkg-config file from a CMake build;
# the game finds them through one, so write it (static: their own needs too).
write_pc() {
  local name=$1 libs=$2 pc=$PREFIX/lib/pkgconfig/$1.pc
  [ -f "$pc" ] && return 0
  cat >"$pc" <<EOF
prefix=$PREFIX
libdir=\${prefix}/lib
includedir=\${prefix}/include

Name: $name
Description: $name for the web, built from Debian's source
Version: 2
Requires: sdl2
Libs: -L\${libdir} $libs
Cflags: -I\${includedir}/SDL2
EOF
}

build_libs() {
  mkdir -p "$SRC" "$PREFIX" "$LIBBUILD"
  export PKG_CONFIG_LIBDIR=$PREFIX/lib/pkgconfig:$PREFIX/share/pkgconfig
  fetch_sources
  local started=$SECONDS
  # SDL's parts need SDL (and its fonts freetype); freetype and libpng need
  # zlib; the others need nothing.
  build_group sdl2 zlib+freetype+png box2d fmt+spdlog json cli11
  build_group sdl2-image sdl2-mixer sdl2-ttf
  write_pc SDL2_image -lSDL2_image
  write_pc SDL2_mixer -lSDL2_mixer
  write_pc SDL2_ttf "-lSDL2_ttf -lfreetype -lz"
  [ $((SECONDS - started)) -lt 2 ] || log "libraries ready in $((SECONDS - started)) s"
}

# --- The game ------------------------------------------------------------------

build_game() {
  export PKG_CONFIG_LIBDIR=$PREFIX/lib/pkgconfig:$PREFIX/share/pkgconfig
  if [ ! -f "$BUILD/build.ninja" ]; then
    emcmake cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DCMAKE_PREFIX_PATH="$PREFIX" -DCMAKE_FIND_ROOT_PATH="$PREFIX" \
      -DFROSTING_TESTS=OFF -DFROSTING_BENCH=OFF -DFROSTING_PRECOMPILE=OFF >&2
  fi
  cmake --build "$BUILD" -j "$JOBS" --target frosting_web >&2
  log "built $BUILD/www/index.html"
}

# --- Main ------------------------------------------------------------------------

PACKAGES=(emscripten dpkg-dev cmake ninja-build pkg-config librsvg2-bin pngquant optipng fonts-quicksand)
case "$MODE" in
  test | bench | deps) PACKAGES+=(chromium) ;;
  sdl-preset) write_sdl_preset; exit 0 ;;
esac
need_packages "${PACKAGES[@]}"
if [ "$MODE" = deps ]; then
  fetch_sources
  exit 0
fi
build_libs
[ "$MODE" = libs ] && exit 0
build_game

case "$MODE" in
  serve)
    log "serving on http://localhost:$PORT/ (Ctrl-C ends it)"
    exec python3 -m http.server "$PORT" --bind 127.0.0.1 --directory "$BUILD/www"
    ;;
  test)
    exec node "$ROOT/web/test/run.mjs" "$BUILD/www" "${FROSTING_WEB_SHOTS:-$BUILD/shots}"
    ;;
  bench)
    cmake --build "$BUILD" -j "$JOBS" --target frosting_bench_page >&2
    exec node "$ROOT/web/test/bench.mjs" "$BUILD/www"
    ;;
esac
