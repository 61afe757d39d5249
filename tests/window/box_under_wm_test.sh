#!/usr/bin/env bash
# The error box under a real window manager (openbox), as a desktop shows it:
# a dialog transient for the tool's window, above it, fixed in size and wide
# enough for its caption in a title bar, that keeps the keyboard until it is
# answered. The page cannot be written (a folder has its name), so the run
# brings box after box: the first is answered with Return after a click on the
# tool's window, the second with Return after the window manager was asked to
# activate the tool's window, the third with Escape, which ends the tool.
# Usage: box_under_wm_test.sh <mapplan> <focus_watch>   (XSESSION_WM_REQUEST set)
set -uo pipefail
tool=$1
focus_watch=$2
here=$(cd "$(dirname "$0")" && pwd)
source "$here/xsession.sh"
source "$here/checks.sh"

xsession_start || exit 1
xsession_start_wm openbox || exit 1
work=$XSESSION_DIR
folder=$work/tool
mkdir -p "$folder/empty.html"

xsession_start_tool "$tool" "$folder" || exit 1
pid=$XSESSION_TOOL_PID
win=$XSESSION_TOOL_WINDOW
xdotool type --delay 30 empty
xdotool key Return Return x

# focus_now: the window that has the keyboard focus, as the server says.
focus_now() { timeout 5 xdotool getwindowfocus -f 2>/dev/null; }

# wait_focus WINDOW: 0 once WINDOW has the focus, within 10 s.
wait_focus() {
  local deadline=$((SECONDS + 10))
  until [ "$(focus_now)" = "$1" ]; do
    [ "$SECONDS" -lt "$deadline" ] || return 1
    sleep 0.05
  done
}

# next_box [AFTER]: the id of the box on screen now, once it is there and, when
# AFTER is given, once that box is gone.
next_box() {
  if [ -n "${1:-}" ] && ! xsession_wait_gone "$1" '^Unhandled Error #' 10; then
    echo "box $1 stayed after its answer" >&2
    return 1
  fi
  xsession_wait_window '^Unhandled Error #' 20
}

# look_at BOX N: what the window manager is told of the box.
look_at() {
  local box=$1 n=$2 caption geometry width height needed
  caption=$(xdotool getwindowname "$box")
  geometry=$(xdotool getwindowgeometry "$box" | sed -n 's/.*Geometry: //p')
  width=${geometry%x*}
  height=${geometry#*x}
  # The caption's cells and 22 more for the frame's icon and buttons, 8 pixels each.
  needed=$(((${#caption} + 22) * 8))
  echo "box $n: '$caption', ${geometry}"
  if [ -n "$width" ] && [ "$width" -ge "$needed" ]; then
    echo "ok: box $n is wide enough for its caption in a title bar"
  else
    fail "box $n: '$caption' needs $needed pixels, the box has '$width'"
  fi
  check "box $n is a dialog" _NET_WM_WINDOW_TYPE_DIALOG "$("$XSESSION_WM_REQUEST" type "$box")"
  check "box $n is transient for the tool's window" "$win" "$("$XSESSION_WM_REQUEST" transient-for "$box")"
  local state
  state=$("$XSESSION_WM_REQUEST" state "$box")
  check "box $n stays above" yes "$([[ " $state " == *" _NET_WM_STATE_ABOVE "* ]] && echo yes)"
  # A modal dialog is drawn without a title bar by some window managers.
  check "box $n is not in the modal state" no "$([[ " $state " == *" _NET_WM_STATE_MODAL "* ]] && echo yes || echo no)"
  check "box $n is fixed in size" "min ${width}x${height} max ${width}x${height}" \
    "$("$XSESSION_WM_REQUEST" size-hints "$box")"
  check "box $n has the keyboard as it comes up" yes "$(wait_focus "$box" && echo yes)"
}

# focus_went LOG BOX [back]: 0 when the watcher's LOG shows the focus on the
# tool's window and, with "back", on BOX after that.
focus_went() {
  awk -v w="$win" -v b="$2" -v back="${3:-}" '
    $2 == "focus" && $3 == w { on_window = 1 }
    $2 == "focus" && $3 == b && on_window { on_box = 1 }
    END { exit !(on_window && (back != "back" || on_box)) }' "$1"
}

# taken_back BOX N WHAT COMMAND...: COMMAND gives the tool's window the focus
# while BOX is up; the box must take it back. The focus may rest on the tool's
# window for only a moment, so a watcher on both windows tells where it went.
taken_back() {
  local box=$1 n=$2 what=$3 log=$work/focus.$2 watcher deadline
  shift 3
  "$focus_watch" 30 "$win" "$box" >"$log" 2>&1 &
  watcher=$!
  xsession_track "$watcher"
  deadline=$((SECONDS + 10))
  until grep -q ' ready$' "$log"; do
    kill -0 "$watcher" 2>/dev/null && [ "$SECONDS" -lt "$deadline" ] || { fail "the focus watcher did not start"; return 1; }
    sleep 0.05
  done
  "$@"
  deadline=$((SECONDS + 10))
  until focus_went "$log" "$box" back || [ "$SECONDS" -ge "$deadline" ]; do sleep 0.05; done
  check "box $n: $what gives the tool's window the focus" yes "$(focus_went "$log" "$box" && echo yes)"
  check "box $n takes the focus back" yes "$(focus_went "$log" "$box" back && echo yes)"
  kill "$watcher" 2>/dev/null
  wait "$watcher" 2>/dev/null
  focus_went "$log" "$box" back || { echo "--- where the focus went:"; cat "$log"; } >&2
}

box1=$(next_box) || { fail "no box came up"; exit 1; }
look_at "$box1" 1
taken_back "$box1" 1 "a click on it" xdotool mousemove --window "$win" 250 200 click 1
xdotool key Return

box2=$(next_box "$box1") || { fail "Return did not answer box 1, or no box came next"; exit 1; }
echo "ok: Return answered box 1, and the next box replaced it"
look_at "$box2" 2
taken_back "$box2" 2 "the window manager's activation" "$XSESSION_WM_REQUEST" activate "$win"
xdotool key Return

box3=$(next_box "$box2") || { fail "Return did not answer box 2, or no box came next"; exit 1; }
echo "ok: Return answered box 2, and the next box replaced it"
look_at "$box3" 3
xdotool key Escape

rc=0
xsession_wait_exit "$pid" 20 || rc=$?
check "Escape ends the tool, exit code" 0 "$rc"
check "nothing on standard error" "" "$(cat "$work/stderr")"

exit $((failures > 0))
