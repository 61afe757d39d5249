#!/usr/bin/env bash
# The real window under a virtual X display: runs window_probe, types and
# answers with xdotool, checks what the probe saw and compares screenshots
# with the expected grids drawn in the window's own font.
# Usage: window_test.sh <window_probe> <render_grid>   (XSESSION_WM_REQUEST set)
set -uo pipefail
probe=$1
render=$2
here=$(cd "$(dirname "$0")" && pwd)
source "$here/xsession.sh"

source "$here/checks.sh"

xsession_start || exit 1
work=$XSESSION_DIR
report=$work/report

# report_lines: the report's whole lines; a line the probe is still writing is
# left out, so that no check reads half of it.
report_lines() {
  local all
  all=$(cat "$report" 2>/dev/null; printf x)
  all=${all%x}
  if [[ $all != *$'\n' ]]; then
    if [[ $all == *$'\n'* ]]; then all=${all%$'\n'*}$'\n'; else all=; fi
  fi
  printf '%s' "$all"
}
# wait_for PREFIX [N] [SECONDS]: the report's Nth line (first by default) that
# begins with PREFIX, within SECONDS (15 by default).
wait_for() {
  local deadline=$((SECONDS + ${3:-15})) line
  while :; do
    line=$(report_lines | grep "^$1" | sed -n "${2:-1}p")
    if [ -n "$line" ]; then
      echo "$line"
      return 0
    fi
    [ "$SECONDS" -lt "$deadline" ] || break
    sleep 0.1
  done
  echo "(no '$1' in the report)"
  return 1
}
# answer_box NAME KEY: the box named NAME appears and gets KEY.
answer_box() {
  local box
  box=$(xsession_wait_window "^$1\$" 10) || { fail "no box '$1'"; return 1; }
  xsession_focus "$box" && xdotool key "$2"
}
# same_shot NAME: the window shows grid NAME within 10 s (it may take a frame
# or two to get there).
same_shot() {
  "$render" --raw "$work/$1.grid" "$work/$1-expected.ppm" || { fail "render $1"; return; }
  if xsession_wait_picture "$win" "$work/$1-expected.ppm" "$work/$1-shot.ppm" 10; then
    echo "ok: screenshot $1 equals the expected grid"
  else
    fail "screenshot $1"
  fi
}

"$probe" "$report" "$work" 2>"$work/stderr" &
pid=$!
xsession_track "$pid"

win=$(xsession_wait_window '^Untitled$' 10) || { cat "$work/stderr" >&2; exit 1; }
check "window size" "500x240" "$(xdotool getwindowgeometry "$win" | sed -n 's/.*Geometry: //p')"
check "not resizable" "min 500x240 max 500x240" "$("$XSESSION_WM_REQUEST" size-hints "$win")"
xsession_focus "$win" || exit 1

wait_for "ready line" >/dev/null
xdotool type --delay 20 "hellp"
xdotool key BackSpace
xdotool type --delay 20 "o"
xdotool key Return
check "line input" "line hello" "$(wait_for "line ")"

wait_for "ready keys" >/dev/null
xdotool key Left
xdotool keydown Shift_L keydown x keyup Shift_L keyup x  # Shift up before the x
xdotool key Escape
xdotool key Home
check "key reader" "keys 004b 58 1b 0047" "$(wait_for "keys ")"
check "key events" "events 104 -104 101 -101 108 -108 108 -108 112 -112 8 -8 111 -111 13 -13 19200 -19200 88 -88 27 -27 18176 -18176" \
  "$(wait_for "events ")"

wait_for "ready box-yes" >/dev/null
answer_box "Probe question" Return
check "Enter answers Yes" "answer yes" "$(wait_for "answer ")"
wait_for "ready box-no" >/dev/null
answer_box "Probe question 2" Escape
check "Escape answers No" "answer no" "$(wait_for "answer " 2)"
# The probe names the middle of "No" in the box's pixels. SDL ignores a click
# that comes within moments of the window taking the focus: clicked again
# until the answer comes (once the box has gone, there is nothing to click).
read -r _ _ no_x no_y <<<"$(wait_for "ready box-click")"
if box=$(xsession_wait_window '^Probe question 3$' 10) && xsession_focus "$box"; then
  for ((i = 0; i < 10; i++)); do
    timeout 5 xdotool mousemove --window "$XSESSION_FOCUSED" "$no_x" "$no_y" click 1 2>/dev/null || break
    wait_for "answer " 3 2 >/dev/null && break
  done
fi
check "a click on No answers No" "answer no" "$(wait_for "answer " 3)"
wait_for "ready box-ok" >/dev/null
answer_box "Critical Error #7" Return
# The probe writes its fourth answer once the OK box has returned.
check "OK box" "answer ok" "$(wait_for "answer " 4)"
check "box keys stay out of the queues" "after boxes - / -" "$(wait_for "after boxes")"

wait_for "ready shot-auto" >/dev/null
same_shot auto
xsession_focus "$win"
xdotool key space
check "a key ends the wait" "wait ended by key" "$(wait_for "wait ended")"

wait_for "ready shot-display" >/dev/null || fail "30000 display requests did not end"
same_shot display

xsession_close "$win"
check "close request" "stopped after less than the pause" "$(wait_for "stopped\|not stopped")"
rc=0
xsession_wait_exit "$pid" 10 || rc=$?
check "exit code after closing" 0 "$rc"
check "nothing on standard error" "" "$(cat "$work/stderr")"

[ "$failures" -eq 0 ] || { echo "--- report:"; cat "$report"; } >&2
exit $((failures > 0))
