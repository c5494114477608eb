#!/usr/bin/env bash
# Builds the Debian package of the game (build-package/frosting_*.deb) from
# the tree: a release build, installed under /usr by CPack, its library
# dependencies read off the binary. With --lint it also runs lintian.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/deps.sh
dir=build-package
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFROSTING_INSTALL_BINDIR=games -DFROSTING_BENCH=OFF -DFROSTING_TESTS=OFF >/dev/null
cmake --build "$dir" -j6
(cd "$dir" && cpack -G DEB >/dev/null)
deb=$(ls "$dir"/frosting_*.deb)
echo "$deb ($(du -k "$deb" | cut -f1) KiB)"
if [ "${1:-}" = "--lint" ]; then
  command -v lintian >/dev/null || { echo "lintian is not installed: apt-get install lintian" >&2; exit 1; }
  lintian --no-tag-display-limit "$deb"
fi
