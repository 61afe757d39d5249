#!/usr/bin/env bash
# The extra-parameters screen in the real window under a virtual X display:
# xdotool opens it with a space, steps the choice to 4, types an X offset,
# steps both offsets with the arrows and leaves with Enter; the page of the
# two-map run then shows the comparison map moved by those offsets.
# Usage: extra_parameters_test.sh <mapplan> <render_grid> <square_maps>
set -uo pipefail
tool=$1
render=$2
maps=$3
here=$(cd "$(dirname "$0")" && pwd)
source "$here/xsession.sh"

source "$here/checks.sh"

xsession_start || exit 1
work=$XSESSION_DIR
# The tool works in its own folder: the maps go beside it.
cp "$tool" "$work/mapplan" || exit 1
"$maps" "$work" || exit 1

# The screen as it must stand before Enter: choice 4, X 501, Y 2.
pad() { printf '%-62s\n' "$1"; }
{
  pad "        -= EXTRA PARAMETERS =-"
  for _ in 2 3 4 5; do pad ""; done
  pad "  Offset X on 2nd map  - <left> <right>"
  pad " 501"
  pad ""
  pad "  Offset Y on 2nd map  -  <up>  <down>"
  pad " 2"
  pad ""
  pad ""
  pad "Attempt auto offset based on player X Y Z [ ]"
  pad "Attempt to auot-scale the map             [ ]"
  pad "Auto offset and apply manual tuning       [ ]"
  pad "No auto-sizing, just offset it !          [x]"
  pad "Black on white - NEW! -                   [ ]"
  pad "Black on white WITH autosize - NEW! -     [ ]"
  pad "Actually, just ignore this screen !       [ ]"
  pad ""
  pad "    <space> move around     <enter> select item"
  pad ""
  pad ""
  pad ""
  pad "  Press <x> or <y> for manual offset input !"
} >"$work/screen.txt"
"$render" "$work/screen.txt" "$work/screen-expected.ppm" || { fail "render the expected screen"; exit 1; }

(cd "$work" && exec ./mapplan) 2>"$work/stderr" &
pid=$!
xsession_track "$pid"
win=$(xsession_wait_window '^Untitled$' 10) || { cat "$work/stderr" >&2; exit 1; }
xsession_focus "$win" || exit 1

xdotool type --delay 30 "main"
xdotool key Return
xdotool type --delay 30 "other"
xdotool key Return space             # the space ends the wait: the screen opens
sleep 0.5
xdotool key --delay 50 space space space
xdotool key x
xdotool type --delay 50 "500"
xdotool key Return
xdotool key --delay 50 Right Up Up

# Automatic display shows the spinning screen about 30 times a second.
shown=no
for ((i = 0; i < 10; i++)); do
  if xsession_shot "$win" "$work/screen-shot.ppm" &&
    xsession_same_picture "$work/screen-expected.ppm" "$work/screen-shot.ppm" 2>/dev/null; then
    shown=yes
    break
  fi
  sleep 0.5
done
[ "$shown" = yes ] || xsession_same_picture "$work/screen-expected.ppm" "$work/screen-shot.ppm"
check "screenshot of the screen before Enter" yes "$shown"

xdotool key Return
rc=0
xsession_wait_exit "$pid" 20 || rc=$?
check "exit code" 0 "$rc"
check "nothing on standard error" "" "$(cat "$work/stderr")"

page=$work/main.html
[ -f "$page" ] || fail "no page written"
# Choice 4: the comparison map's first wall, from (0, 0), lands at
# ((0 + 65535 + 501) / 50, (0 + 65535 + 2) / 50).
check "comparison wall moved by the offsets" 1 \
  "$(grep -c '<line x1="1320.72" y1="1310.74" x2="1322.72" y2="1310.74"' "$page" 2>/dev/null)"
check "main map in place" 1 "$(grep -c '<line x1="1330.7" y1="1330.7" x2="1334.7" y2="1330.7"' "$page" 2>/dev/null)"

[ "$failures" -eq 0 ] || { echo "--- page:"; cat "$page"; } >&2
exit $((failures > 0))
