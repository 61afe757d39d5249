# A virtual X display for tests that drive a real window (the built tool, or a
# test program) with xdotool. Source it from a bash script:
#
#   source tests/window/xsession.sh
#   xsession_start                        # own Xvfb on a free display; DISPLAY exported
#   ./bin/mapplan & pid=$!
#   win=$(xsession_wait_window '^Untitled$' 10)   # id of the mapped window; fails after 10 s
#   xsession_focus "$win"                 # keyboard focus: there is no window manager
#   xdotool type --delay 30 "demo"; xdotool key Return
#   box=$(xsession_wait_window '^Unhandled Error #52$' 10)
#   xsession_focus "$box"; xdotool key Return        # Enter answers Yes, Escape No
#   xsession_shot "$win" shot.ppm         # screenshot of the window's 500x240 pixels
#   render_grid expected.txt expected.ppm # the expected grid, drawn with the window's font
#   xsession_same_picture expected.ppm shot.ppm      # 0 when equal pixel for pixel
#   xsession_close "$win"                 # the window manager's close request
#   rc=0; xsession_wait_exit "$pid" 20 || rc=$?      # exit code; 124 (and killed) on a timeout
#
# - Every function is bounded in time; none waits for ever.
# - xsession_start installs an EXIT trap that stops the display (and kills the
#   processes given to xsession_track). A script with its own EXIT trap calls
#   xsession_stop from it.
# - xsession_close needs the helper wm_request (tests/window/wm_request.cpp):
#   XSESSION_WM_REQUEST holds its path; in CMake pass it to a test with
#   ENVIRONMENT XSESSION_WM_REQUEST=$<TARGET_FILE:wm_request>. render_grid is the
#   target of the same name ($<TARGET_FILE:render_grid>).
# - xsession_wait_exit must run in the shell that started the process (not in $(...)).

XSESSION_XVFB_PID=
XSESSION_DIR=
XSESSION_TRACKED=()

xsession_fail() {
  echo "xsession: $*" >&2
  return 1
}

xsession_start() {
  XSESSION_DIR=$(mktemp -d "${TMPDIR:-/tmp}/xsession.XXXXXX")
  trap xsession_stop EXIT
  # -displayfd: Xvfb picks a free display itself and writes its number once it
  # accepts clients, so parallel runs never collide.
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset \
    3>"$XSESSION_DIR/display" 2>"$XSESSION_DIR/xvfb.log" &
  XSESSION_XVFB_PID=$!
  local i
  for ((i = 0; i < 100; i++)); do
    if grep -q '^[0-9][0-9]*$' "$XSESSION_DIR/display" 2>/dev/null; then
      export DISPLAY=":$(head -n1 "$XSESSION_DIR/display")"
      return 0
    fi
    kill -0 "$XSESSION_XVFB_PID" 2>/dev/null || break
    sleep 0.1
  done
  cat "$XSESSION_DIR/xvfb.log" >&2
  xsession_fail "Xvfb did not start"
}

# Processes to kill when the session stops (in case a test fails half-way).
xsession_track() {
  XSESSION_TRACKED+=("$@")
}

xsession_stop() {
  local p
  for p in "${XSESSION_TRACKED[@]}"; do
    kill "$p" 2>/dev/null
  done
  XSESSION_TRACKED=()
  if [ -n "$XSESSION_XVFB_PID" ]; then
    kill "$XSESSION_XVFB_PID" 2>/dev/null
    wait "$XSESSION_XVFB_PID" 2>/dev/null
    XSESSION_XVFB_PID=
  fi
  [ -n "$XSESSION_DIR" ] && rm -rf "$XSESSION_DIR"
  XSESSION_DIR=
  return 0
}

# xsession_wait_window NAME_REGEX [SECONDS]: prints the id of the first mapped
# window whose name matches.
xsession_wait_window() {
  local name=$1 seconds=${2:-10} i id
  for ((i = 0; i < seconds * 10; i++)); do
    id=$(xdotool search --onlyvisible --name "$name" 2>/dev/null | head -n1)
    if [ -n "$id" ]; then
      echo "$id"
      return 0
    fi
    sleep 0.1
  done
  xsession_fail "no window named '$name' within $seconds s"
}

# xsession_focus WINDOW: gives the window the keyboard focus (xdotool's keys
# go to the focused window) and puts the pointer over it.
xsession_focus() {
  local i
  for ((i = 0; i < 50; i++)); do
    if timeout 2 xdotool windowfocus --sync "$1" 2>/dev/null; then
      xdotool mousemove --window "$1" 1 1 2>/dev/null
      return 0
    fi
    sleep 0.1
  done
  xsession_fail "window $1 did not take the focus"
}

# xsession_close WINDOW: sends WM_DELETE_WINDOW, as a window manager does when
# the user closes the window (xdotool windowkill would destroy it instead).
xsession_close() {
  [ -x "${XSESSION_WM_REQUEST:-}" ] || xsession_fail "XSESSION_WM_REQUEST is not set to wm_request" || return 1
  "$XSESSION_WM_REQUEST" close "$1"
}

# xsession_shot WINDOW FILE: the window's pixels (ImageMagick import; FILE's
# extension names the format, e.g. .ppm or .png).
xsession_shot() {
  timeout 10 import -window "$1" "$2"
}

# xsession_same_picture A B: 0 when both pictures have the same size and
# pixels; otherwise prints the number of differing pixels and returns 1.
xsession_same_picture() {
  local diff
  diff=$(timeout 20 compare -metric AE "$1" "$2" null: 2>&1) && [ "$diff" = 0 ] && return 0
  echo "pictures differ: $1 $2: $diff" >&2
  return 1
}

# xsession_wait_exit PID [SECONDS]: returns the process's exit code, or kills
# it and returns 124 when it has not ended in time.
xsession_wait_exit() {
  local pid=$1 seconds=${2:-20} i
  for ((i = 0; i < seconds * 10; i++)); do
    if ! kill -0 "$pid" 2>/dev/null; then
      wait "$pid"
      return $?
    fi
    sleep 0.1
  done
  kill "$pid" 2>/dev/null
  sleep 0.5
  kill -9 "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  xsession_fail "process $pid still running after $seconds s: killed"
  return 124
}

# xsession_start_tool TOOL FOLDER: copies the built tool into FOLDER as
# mapplan (the tool works in its own folder), starts it from the current
# folder with standard error in $XSESSION_DIR/stderr, tracks it, waits for its
# window and gives it the focus. XSESSION_TOOL_PID and XSESSION_TOOL_WINDOW
# name them. Call it in the shell that waits for the tool (not in $(...)).
xsession_start_tool() {
  local tool=$1 folder=$2
  mkdir -p "$folder" && cp "$tool" "$folder/mapplan" || xsession_fail "cannot copy $tool into $folder" || return 1
  "$folder/mapplan" 2>"$XSESSION_DIR/stderr" </dev/null &
  XSESSION_TOOL_PID=$!
  xsession_track "$XSESSION_TOOL_PID"
  XSESSION_TOOL_WINDOW=$(xsession_wait_window '^Untitled$' 10) || { cat "$XSESSION_DIR/stderr" >&2; return 1; }
  xsession_focus "$XSESSION_TOOL_WINDOW"
}
