#!/usr/bin/env bash
# Checks the committed clips under content/sounds/:
#  1. the scripts remake them byte for byte (into a temporary folder);
#  2. every clip decodes as mono 44.1 kHz Vorbis and the set stays small;
#  3. the loops and the theme repeat without a click (seam_check.py), and the
#     seam check itself still rejects a loop that does click.
# Usage: tools/sounds/check.sh   (exit status 0 when all is well)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
committed=$(realpath "$here/../../content/sounds")
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

echo "== remaking every clip"
"$here/make_all.sh" "$tmp/remade" 2>"$tmp/make.log" || {
  cat "$tmp/make.log" >&2
  fail "make_all.sh failed"
}
(cd "$committed" && find . -name '*.ogg' | sort | xargs md5sum) >"$tmp/committed.md5"
(cd "$tmp/remade" && find . -name '*.ogg' | sort | xargs md5sum) >"$tmp/remade.md5"
if diff "$tmp/committed.md5" "$tmp/remade.md5" >"$tmp/md5.diff"; then
  echo "identical: $(wc -l <"$tmp/committed.md5") clips"
else
  cat "$tmp/md5.diff" >&2
  fail "remade clips differ from the committed ones"
fi

echo "== format and size"
max_bytes=$((1200 * 1024))
total=0
while read -r clip; do
  info=$(soxi "$clip" 2>&1) || {
    fail "$clip does not decode"
    continue
  }
  grep -q 'Channels       : 1' <<<"$info" || fail "$clip is not mono"
  grep -q 'Sample Rate    : 44100' <<<"$info" || fail "$clip is not 44.1 kHz"
  grep -q 'Sample Encoding: Vorbis' <<<"$info" || fail "$clip is not Vorbis"
  sox -V1 "$clip" -n 2>/dev/null || fail "$clip fails to decode to the end"
  total=$((total + $(stat -c %s "$clip")))
done < <(find "$committed" -name '*.ogg' | sort)
echo "total size: $total bytes (limit $max_bytes)"
((total <= max_bytes)) || fail "content/sounds is larger than $max_bytes bytes"

echo "== seams"
python3 "$here/seam_check.py" "$committed"/loops/*.ogg "$committed"/mixing/*_pour.ogg \
  "$committed"/shaping/*.ogg || fail "a loop clicks"
python3 "$here/seam_check.py" --bar 2.4 "$committed/music/theme.ogg" || fail "the theme clicks"

# A sine that stops half-way through a cycle jumps at its seam; a check
# that let it pass would be measuring nothing.
sox -R -V1 -n -r 44100 -c 1 "$tmp/clicking_loop.wav" synth 1 sine 220.5 gain -3
if python3 "$here/seam_check.py" "$tmp/clicking_loop.wav" >/dev/null; then
  fail "seam_check.py passed a loop that clicks"
else
  echo "seam check rejects a clicking loop: ok"
fi

if ((failures)); then
  echo "$failures check(s) failed" >&2
  exit 1
fi
echo "all sound checks passed"
