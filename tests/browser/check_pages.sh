#!/usr/bin/env bash
# Renders pages of the tool in headless Chromium and checks pixels of the
# picture: a known wall's colour at its midpoint, a sprite's fill near its
# centre, and the background. Usage: check_pages.sh MAKE_PAGES_PROGRAM
set -euo pipefail
make_pages=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$make_pages" "$work"

render() {  # page.html -> page.png
  timeout 60 chromium --headless --no-sandbox --disable-gpu --disable-quic --no-first-run \
    --disable-background-networking --disable-component-update --disable-sync \
    --user-data-dir="$work/profile-$(basename "$1")" --hide-scrollbars --window-size=1400,1400 \
    --screenshot="${1%.html}.png" "file://$1" >/dev/null 2>&1
}

failures=0
checks=0
expect() {  # png x y r g b tolerance what
  local got
  got=$(convert "$1" -format "%[fx:int(255*p{$2,$3}.r)] %[fx:int(255*p{$2,$3}.g)] %[fx:int(255*p{$2,$3}.b)]" info:)
  checks=$((checks + 1))
  if ! awk -v got="$got" -v r="$4" -v g="$5" -v b="$6" -v t="$7" 'BEGIN {
      split(got, c, " ");
      d = (c[1]-r)^2 + (c[2]-g)^2 + (c[3]-b)^2;
      exit (d <= t*t*3) ? 0 : 1 }'; then
    echo "FAIL: $8 at ($2,$3) in $(basename "$1"): got $got, expected $4 $5 $6"
    failures=$((failures + 1))
  fi
}

for page in normal white; do
  render "$work/$page.html"
  [ -s "$work/$page.png" ] || { echo "FAIL: Chromium rendered no picture of $page.html"; exit 1; }
done

# The body's margin of 8 pixels stands before every drawing coordinate.
# Wall 0 runs from x 1331.18 to 1351.66 at y 1300.46, 2 wide: its midpoint.
expect "$work/normal.png" 1349 1308 200 0 0 40 "wall colour 2 (normal)"
expect "$work/white.png" 1349 1308 144 144 144 40 "wall colour 2 (black on white)"
# The sprite's triangle around its centre (1331, 1351), fill 0.8 opaque.
expect "$work/normal.png" 1339 1359 102 134 154 30 "sprite fill over black"
expect "$work/white.png" 1339 1359 153 185 204 30 "sprite fill over white"
# The background, far from every line.
expect "$work/normal.png" 3 3 0 0 0 5 "black background"
expect "$work/white.png" 3 3 255 255 255 5 "white background"
expect "$work/normal.png" 700 700 0 0 0 5 "nothing drawn"

echo "$((checks - failures)) passed, $failures failed"
[ "$failures" -eq 0 ]
