#!/usr/bin/env bash
# Builds Frosting for the web into build-web/ with Debian's emscripten.
#
#   tools/web.sh            build (libraries once into the cache, then the game)
#   tools/web.sh --serve    build, then serve build-web/www on http://localhost:8765
#   tools/web.sh --test     build, then play it in headless Chromium (web/test/run.mjs)
#   tools/web.sh --bench    build, then time the engine benchmark scene in Chromium
#   tools/web.sh --libs     build only the libraries
#
# The libraries (SDL2 and its image, mixer and ttf parts, Box2D, freetype,
# spdlog with fmt, and the header-only json and CLI11) come from Debian's
# source packages and are built once into FROSTING_WEB_CACHE (default
# ~/.cache/frosting-web), outside the clone, so later runs and other clones
# reuse them. Configuring SDL alone takes minutes because of emcc's slow checks.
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
  -h | --help) sed -n 2,14p "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
  *) echo "web.sh: unknown option $1 (try --help)" >&2; exit 2 ;;
esac

CACHE=${FROSTING_WEB_CACHE:-$HOME/.cache/frosting-web}
SRC=$CACHE/src
PREFIX=$CACHE/prefix
LIBBUILD=$CACHE/build
BUILD=${FROSTING_WEB_BUILD:-$ROOT/build-web}
PORT=${FROSTING_WEB_PORT:-8765}
JOBS=${CMAKE_BUILD_PARALLEL_LEVEL:-5}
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

# Source package -> the folder dpkg-source unpacks it into (found by glob).
fetch_source() {
  local pkg=$1 dir
  dir=$(find "$SRC" -maxdepth 1 -mindepth 1 -type d -name "$2" 2>/dev/null | head -1)
  if [ -z "$dir" ]; then
    ensure_deb_src
    (cd "$SRC" && apt-get source -qq --download-only "$pkg" >/dev/null &&
      for dsc in *.dsc; do
        [ -e "$dsc.unpacked" ] && continue
        dpkg-source -x --no-check "$dsc" >/dev/null && touch "$dsc.unpacked"
      done)
    dir=$(find "$SRC" -maxdepth 1 -mindepth 1 -type d -name "$2" | head -1)
  fi
  [ -n "$dir" ] || { log "cannot unpack the source of $pkg"; exit 1; }
  echo "$dir"
}

# build_lib NAME SOURCE-PACKAGE DIR-GLOB [cmake options...]; skipped when built.
build_lib() {
  local name=$1 pkg=$2 glob=$3
  shift 3
  [ -f "$PREFIX/.built-$name" ] && return 0
  local dir
  dir=$(fetch_source "$pkg" "$glob")
  log "building $name for the web (log: $LIBBUILD/$name.log)"
  mkdir -p "$LIBBUILD"
  if ! {
    emcmake cmake -S "$dir" -B "$LIBBUILD/$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DCMAKE_INSTALL_PREFIX="$PREFIX" -DCMAKE_PREFIX_PATH="$PREFIX" -DCMAKE_FIND_ROOT_PATH="$PREFIX" \
      -DBUILD_SHARED_LIBS=OFF "$@" &&
      cmake --build "$LIBBUILD/$name" -j "$JOBS" &&
      cmake --install "$LIBBUILD/$name"
  } >"$LIBBUILD/$name.log" 2>&1; then
    tail -30 "$LIBBUILD/$name.log" >&2
    log "$name failed to build"
    exit 1
  fi
  touch "$PREFIX/.built-$name"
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
  mkdir -p "$SRC" "$PREFIX"
  export PKG_CONFIG_LIBDIR=$PREFIX/lib/pkgconfig:$PREFIX/share/pkgconfig
  build_lib sdl2 libsdl2 'libsdl2-2*' -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
  build_lib freetype freetype 'freetype-2*' -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON \
    -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
  # stb's decoders inside the libraries: no libpng, libvorbis or others to build.
  build_lib sdl2-image libsdl2-image 'libsdl2-image-2*' -DSDL2IMAGE_SAMPLES=OFF \
    -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_BACKEND_STB=ON \
    -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF
  build_lib sdl2-mixer libsdl2-mixer 'libsdl2-mixer-2*' -DSDL2MIXER_SAMPLES=OFF \
    -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_VORBIS=STB \
    -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF \
    -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_CMD=OFF
  build_lib sdl2-ttf libsdl2-ttf 'libsdl2-ttf-2*' -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF \
    -DSDL2TTF_HARFBUZZ=OFF
  write_pc SDL2_image -lSDL2_image
  write_pc SDL2_mixer -lSDL2_mixer
  write_pc SDL2_ttf "-lSDL2_ttf -lfreetype"
  build_lib box2d box2d 'box2d-2*' -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF \
    -DBOX2D_BUILD_DOCS=OFF
  build_lib fmt fmtlib 'fmtlib-*' -DFMT_DOC=OFF -DFMT_TEST=OFF
  build_lib spdlog spdlog 'spdlog-*' -DSPDLOG_FMT_EXTERNAL=ON -DSPDLOG_BUILD_EXAMPLE=OFF \
    -DSPDLOG_BUILD_TESTS=OFF
  build_lib json nlohmann-json3 'nlohmann-json3-*' -DJSON_BuildTests=OFF
  build_lib cli11 cli11 'cli11-*' -DCLI11_BUILD_TESTS=OFF -DCLI11_BUILD_EXAMPLES=OFF \
    -DCLI11_BUILD_DOCS=OFF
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

need_packages emscripten dpkg-dev cmake ninja-build pkg-config librsvg2-bin fonts-quicksand
build_libs
[ "$MODE" = libs ] && exit 0
build_game

case "$MODE" in
  serve)
    log "serving on http://localhost:$PORT/ (Ctrl-C ends it)"
    exec python3 -m http.server "$PORT" --bind 127.0.0.1 --directory "$BUILD/www"
    ;;
  test)
    need_packages chromium
    exec node "$ROOT/web/test/run.mjs" "$BUILD/www" "${FROSTING_WEB_SHOTS:-$BUILD/shots}"
    ;;
  bench)
    need_packages chromium
    cmake --build "$BUILD" -j "$JOBS" --target frosting_bench_page >&2
    exec node "$ROOT/web/test/bench.mjs" "$BUILD/www"
    ;;
esac
