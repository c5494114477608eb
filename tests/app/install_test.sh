#!/usr/bin/env bash
# Installs the game into a temporary prefix and starts the installed copy
# headless for a few frames from an unrelated folder: the installed game
# must find its assets beside its executable and write nothing into its
# install folder.
set -euo pipefail
build="$1"
prefix=$(mktemp -d "${TMPDIR:-/tmp}/frosting-install.XXXXXX")
elsewhere=$(mktemp -d "${TMPDIR:-/tmp}/frosting-cwd.XXXXXX")
trap 'rm -rf "$prefix" "$elsewhere"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
before=$(find "$prefix" | sort | md5sum)
cd "$elsewhere"
SDL_AUDIODRIVER=dummy timeout 60 "$prefix/bin/frosting" --headless --frames 30 --prefs "$elsewhere/prefs"
after=$(find "$prefix" | sort | md5sum)
[ "$before" = "$after" ] || { echo "the installed game wrote into its install folder" >&2; exit 1; }
for f in share/applications/frosting.desktop share/metainfo/io.frosting.Frosting.metainfo.xml \
         share/icons/hicolor/256x256/apps/frosting.png share/frosting/scenes/main_menu.json; do
  [ -e "$prefix/$f" ] || { echo "missing after install: $f" >&2; exit 1; }
done
echo "installed game started from $prefix"
