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
source "$here/screens.sh"

xsession_start || exit 1
work=$XSESSION_DIR
# The tool works in its own folder: the maps go beside it.
"$maps" "$work" || exit 1

# shows NAME < ROWS: the window shows ROWS within 20 s. Each key waits for the
# screen to show the last one's effect, so no key overtakes another.
shows() {
  cat >"$work/$1.txt"
  "$render" "$work/$1.txt" "$work/$1-expected.ppm" || { fail "render $1"; return 1; }
  xsession_wait_picture "$win" "$work/$1-expected.ppm" "$work/$1-shot.ppm" 20 && return 0
  fail "the window does not show $1"
  return 1
}

xsession_start_tool "$tool" "$work" || exit 1
pid=$XSESSION_TOOL_PID
win=$XSESSION_FOCUSED

xdotool type --delay 30 "main"
xdotool key Return
xdotool type --delay 30 "other"
xdotool key Return space             # the space ends the wait: the screen opens
shows opened < <(extra_screen 1 " 0" " 0")
xdotool key --delay 50 space space space
shows choice-4 < <(extra_screen 4 " 0" " 0")
xdotool key x
shows x-asked < <(extra_screen 4 " 0" " 0" "Give me X: ")
xdotool type --delay 50 "500"
xdotool key Return
shows x-entered < <(extra_screen 4 " 500" " 0")
xdotool key --delay 50 Right Up Up

# The screen as it must stand before Enter: choice 4, X 501, Y 2.
shows before-enter < <(extra_screen 4 " 501" " 2") && echo "ok: the screen before Enter"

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
