#!/usr/bin/env bash
# The error box as a desktop shows it, under a window manager or none: a
# dialog transient for the tool's window, above it, fixed in size and wide
# enough for its caption in a title bar, that keeps the keyboard until it is
# answered, whatever the window manager makes of the box's requests. The page
# cannot be written (a folder has its name), so the run brings box after box:
#   1. answered with Return after a click on the tool's window;
#   2. answered with Return after the window manager was asked to activate the
#      tool's window (where one would carry it out);
#   3. answered with Return after the tool's window was minimised and brought
#      back (with no window manager, unmapped and mapped again);
#   4. answered with Escape, which ends the tool.
# Every box must come up, and nothing may appear on standard error.
#
# The window managers: openbox, fluxbox and awesome as Debian ships them;
# frame_wm, the tests' own (tests/window/frame_wm.cpp), which never gives the
# focus, ignores activation and shows a dialog only when told, so that each
# box waits mapped but not on screen, where X refuses it the keyboard; and
# none. Where nobody gives a clicked window the focus, the test puts it there
# as a window manager would.
# Usage: box_under_wm_test.sh <mapplan> <focus_watch> openbox|fluxbox|awesome|frame_wm|none
#        (XSESSION_WM_REQUEST set; FRAME_WM too, for frame_wm)
set -uo pipefail
tool=$1
focus_watch=$2
wm=$3
here=$(cd "$(dirname "$0")" && pwd)
source "$here/xsession.sh"
source "$here/checks.sh"

# What the steps need to know of the window manager.
# focuses: a click gives a window the focus; activates: a request to activate
# a window is carried out; stacks: a stacking list is kept on the root;
# holds: a dialog is held off the screen until the test says.
case $wm in
  none) focuses=no activates=no stacks=no holds=no ;;
  frame_wm) focuses=no activates=no stacks=no holds=yes ;;
  *) focuses=yes activates=yes stacks=yes holds=no ;;
esac

xsession_start || exit 1
case $wm in
  none) ;;
  frame_wm) xsession_start_wm "${FRAME_WM:?FRAME_WM is not set to frame_wm}" || exit 1 ;;
  *) xsession_start_wm "$wm" || exit 1 ;;
esac
echo "window manager: $wm"
work=$XSESSION_DIR
folder=$work/tool
mkdir -p "$folder/empty.html"

xsession_start_tool "$tool" "$folder" || exit 1
pid=$XSESSION_TOOL_PID
win=$XSESSION_TOOL_WINDOW
xdotool type --delay 30 empty
xdotool key Return Return x

# wait_until SECONDS COMMAND...: 0 once COMMAND succeeds, within SECONDS.
wait_until() {
  local deadline=$((SECONDS + $1))
  shift
  until "$@"; do
    [ "$SECONDS" -lt "$deadline" ] || return 1
    sleep 0.05
  done
}

# has_focus WINDOW: 0 when WINDOW has the keyboard focus, as the server says.
has_focus() { [ "$(timeout 5 xdotool getwindowfocus -f 2>/dev/null)" = "$1" ]; }

# wait_focus WINDOW: 0 once WINDOW has the focus, within 10 s.
wait_focus() { wait_until 10 has_focus "$1"; }

# boxes_report: every box window there is and how it stands, where the
# focus is, whether the tool still runs, and what it wrote on standard error.
boxes_report() {
  local id
  for id in $(timeout 5 xdotool search --name '^Unhandled Error #' 2>/dev/null); do
    echo "box window $id: $(map_state "$id")" >&2
  done
  echo "the focus: $(timeout 5 xdotool getwindowfocus -f 2>/dev/null)" >&2
  kill -0 "$pid" 2>/dev/null && echo "the tool still runs" >&2 || echo "the tool has ended" >&2
  echo "--- its standard error:" >&2
  cat "$work/stderr" >&2
}

# stacked_above A B: 0 when the window manager stacks A above B.
stacked_above() {
  local stack
  stack=$(timeout 5 "$XSESSION_WM_REQUEST" stacking 2>/dev/null | tr ' ' '\n')
  printf '%s\n' "$stack" | awk -v a="$1" -v b="$2" '$1 == a { at_a = NR } $1 == b { at_b = NR }
    END { exit !(at_a && at_b && at_a > at_b) }'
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
  # awesome keeps a state of its own on the window, without "above": it
  # stacks a transient window over its main window by itself.
  if [ "$wm" != awesome ]; then
    check "box $n asks to stay above" yes "$([[ " $state " == *" _NET_WM_STATE_ABOVE "* ]] && echo yes)"
  fi
  if [ "$stacks" = yes ]; then
    check "box $n is stacked above the tool's window" yes "$(stacked_above "$box" "$win" && echo yes)"
  fi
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

# taken_back [--may-stay] BOX N WHAT COMMAND...: COMMAND gives the tool's
# window the focus while BOX is up; the box must take it back. The focus may
# rest on the tool's window for only a moment, so a watcher on both windows
# tells where it went. With --may-stay, the focus may also never leave the box.
taken_back() {
  local may_stay=no
  if [ "$1" = --may-stay ]; then
    may_stay=yes
    shift
  fi
  local box=$1 n=$2 what=$3 log=$work/focus.$2 watcher
  shift 3
  "$focus_watch" 30 "$win" "$box" >"$log" 2>&1 &
  watcher=$!
  xsession_track "$watcher"
  wait_until 10 grep -q ' ready$' "$log" || { fail "the focus watcher did not start"; return 1; }
  "$@"
  wait_until 10 focus_went "$log" "$box" back
  if [ "$may_stay" = yes ] && ! focus_went "$log" "$box"; then
    echo "ok: box $n: $what left the focus on the box"
    check "box $n still has the keyboard" yes "$(wait_focus "$box" && echo yes)"
  else
    check "box $n: $what gives the tool's window the focus" yes "$(focus_went "$log" "$box" && echo yes)"
    check "box $n takes the focus back" yes "$(focus_went "$log" "$box" back && echo yes)"
  fi
  kill "$watcher" 2>/dev/null
  wait "$watcher" 2>/dev/null
  focus_went "$log" "$box" back || { echo "--- where the focus went:"; cat "$log"; } >&2
}

# map_state WINDOW: viewable, unviewable or unmapped.
map_state() { timeout 5 "$XSESSION_WM_REQUEST" map-state "$1" 2>/dev/null; }

is_viewable() { [ "$(map_state "$1")" = viewable ]; }
is_hidden() { [ "$(map_state "$1")" != viewable ]; }

# Under frame_wm: how many times the tool asked to activate WINDOW.
activations() { grep -c "^activate $1\$" "$work/wm.log"; }
asked_for() { [ "$(activations "$1")" -ge "$2" ]; }

# held_box [AFTER]: under frame_wm, the id of a box, other than AFTER, that is
# mapped but held off the screen; fails when there is none now.
held_box() {
  local id
  for id in $(timeout 5 xdotool search --name '^Unhandled Error #' 2>/dev/null | sort -rn); do
    [ "$id" != "${1:-}" ] && [ "$(map_state "$id")" = unviewable ] && echo "$id" && return 0
  done
  return 1
}

# shown_when_asked BOX N ASKS: under frame_wm, BOX waits off the screen; once
# the tool has asked ASKS times for it to be activated (it asks as the box
# comes up, and again each time it wants the keyboard back), so that it has
# also tried the keyboard by then, frame_wm is told to show it.
shown_when_asked() {
  local box=$1 n=$2 asks=$3
  check "box $n waits, mapped but not on screen" unviewable "$(map_state "$box")"
  check "box $n: the tool asked for it to be activated" yes "$(wait_until 10 asked_for "$box" "$asks" && echo yes)"
  check "box $n: the tool still runs while the box waits" yes "$(kill -0 "$pid" 2>/dev/null && echo yes)"
  kill -USR1 "$XSESSION_WM_PID"
}

# box_comes_up N [AFTER]: the id of box N, once it is on screen (and AFTER,
# the box before it, gone); under frame_wm once it waited off the screen
# first. Call it in this shell, not in $(...): BOX is set.
box_comes_up() {
  local n=$1 after=${2:-} held
  BOX=
  if [ -n "$after" ] && ! xsession_wait_gone "$after" '^Unhandled Error #' 10; then
    fail "box $((n - 1)) stayed after its answer"
    boxes_report
    return 1
  fi
  if [ "$holds" = yes ]; then
    held=$(wait_until 20 held_box "$after") || {
      fail "box $n did not come up, even off the screen"
      boxes_report
      return 1
    }
    shown_when_asked "$held" "$n" 1
  fi
  BOX=$(xsession_wait_window '^Unhandled Error #' 20) || {
    fail "box $n did not come up"
    boxes_report
    return 1
  }
  [ -z "$after" ] || echo "ok: Return answered box $((n - 1)), and box $n replaced it"
  look_at "$BOX" "$n"
}

# minimised_and_back BOX N: the tool's window is minimised (with no window
# manager, unmapped) and brought back as a task bar does (mapped again); the
# tool must go on running, with the keyboard on BOX.
minimised_and_back() {
  local box=$1 n=$2 asks
  if [ "$wm" = none ]; then
    xdotool windowunmap "$win"
  else
    xdotool windowminimize "$win"
  fi
  check "box $n: the tool's window is minimised" yes "$(wait_until 10 is_hidden "$win" && echo yes)"
  if [ "$wm" = none ]; then
    xdotool windowmap "$win"
  else
    "$XSESSION_WM_REQUEST" activate "$win"
  fi
  check "box $n: the tool's window is back" yes "$(wait_until 10 is_viewable "$win" && echo yes)"
  if [ "$holds" = yes ]; then
    # The box is held off the screen: the keyboard the tool wants back for it
    # when its window gets the focus must wait until the box is shown.
    asks=$(activations "$box")
    xdotool windowfocus "$win"
    shown_when_asked "$box" "$n" $((asks + 1))
  fi
  check "box $n: the tool still runs" yes "$(kill -0 "$pid" 2>/dev/null && echo yes)"
  check "box $n is on screen" yes "$(wait_until 10 is_viewable "$box" && echo yes)"
  check "box $n has the keyboard after the tool's window came back" yes "$(wait_focus "$box" && echo yes)"
}

box_comes_up 1 || exit 1
box1=$BOX
if [ "$focuses" = yes ]; then
  taken_back "$box1" 1 "a click on it" xdotool mousemove --window "$win" 250 200 click 1
else
  taken_back "$box1" 1 "a click on it, the focus put there" \
    xdotool windowfocus "$win" mousemove --window "$win" 250 200 click 1
fi
xdotool key Return

box_comes_up 2 "$box1" || exit 1
box2=$BOX
if [ "$activates" = yes ]; then
  # awesome, in about one run in four, takes the request (it then names the
  # tool's window as the active one) but the focus stays on the box: most
  # likely its focus request carries an older time than the box's own, and
  # the server ignores such a request.
  stay=()
  [ "$wm" = awesome ] && stay=(--may-stay)
  taken_back "${stay[@]}" "$box2" 2 "the window manager's activation" "$XSESSION_WM_REQUEST" activate "$win"
fi
xdotool key Return

box_comes_up 3 "$box2" || exit 1
box3=$BOX
minimised_and_back "$box3" 3
xdotool key Return

box_comes_up 4 "$box3" || exit 1
xdotool key Escape

rc=0
xsession_wait_exit "$pid" 20 || rc=$?
check "Escape ends the tool, exit code" 0 "$rc"
check "nothing on standard error" "" "$(cat "$work/stderr")"

exit $((failures > 0))
