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

# screen CHOICE X Y [ROW_26]: the screen's rows with the mark at CHOICE and
# the offsets' texts as shown.
screen() {
  local labels=(
    "Attempt auto offset based on player X Y Z "
    "Attempt to auot-scale the map             "
    "Auto offset and apply manual tuning       "
    "No auto-sizing, just offset it !          "
    "Black on white - NEW! -                   "
    "Black on white WITH autosize - NEW! -     "
    "Actually, just ignore this screen !       "
  )
  local i
  printf '%s\n' "        -= EXTRA PARAMETERS =-" "" "" "" "" \
    "  Offset X on 2nd map  - <left> <right>" "$2" "" \
    "  Offset Y on 2nd map  -  <up>  <down>" "$3" "" ""
  for i in 1 2 3 4 5 6 7; do
    if [ "$i" = "$1" ]; then echo "${labels[i - 1]}[x]"; else echo "${labels[i - 1]}[ ]"; fi
  done
  printf '%s\n' "" "    <space> move around     <enter> select item" "" "" "" \
    "  Press <x> or <y> for manual offset input !" "${4:-}"
}
# shows NAME < ROWS: the window shows ROWS within 20 s. Each key waits for the
# screen to show the last one's effect, so no key overtakes another.
shows() {
  cat >"$work/$1.txt"
  "$render" "$work/$1.txt" "$work/$1-expected.ppm" || { fail "render $1"; return 1; }
  xsession_wait_picture "$win" "$work/$1-expected.ppm" "$work/$1-shot.ppm" 20 && return 0
  fail "the window does not show $1"
  return 1
}

(cd "$work" && exec ./mapplan) 2>"$work/stderr" &
pid=$!
xsession_track "$pid"
win=$(xsession_wait_window '^Untitled$' 10) || { cat "$work/stderr" >&2; exit 1; }
xsession_focus "$win" || exit 1

xdotool type --delay 30 "main"
xdotool key Return
xdotool type --delay 30 "other"
xdotool key Return space             # the space ends the wait: the screen opens
shows opened < <(screen 1 " 0" " 0")
xdotool key --delay 50 space space space
shows choice-4 < <(screen 4 " 0" " 0")
xdotool key x
shows x-asked < <(screen 4 " 0" " 0" "Give me X: ")
xdotool type --delay 50 "500"
xdotool key Return
shows x-entered < <(screen 4 " 500" " 0")
xdotool key --delay 50 Right Up Up

# The screen as it must stand before Enter: choice 4, X 501, Y 2.
shows before-enter < <(screen 4 " 501" " 2") && echo "ok: the screen before Enter"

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
