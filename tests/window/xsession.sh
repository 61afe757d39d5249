# A virtual X display for tests that drive a real window (the built tool, or a
# test program) with xdotool. Source it from a bash script:
#
#   source tests/window/xsession.sh
#   xsession_start                        # own Xvfb on a free display; DISPLAY exported
#   ./bin/mapplan & pid=$!
#   win=$(xsession_wait_window '^Untitled$' 10)   # id of the window once it is on screen and drawn
#   xsession_focus "$win"                 # keyboard focus, confirmed (no window manager unless started)
#   xdotool type --delay 30 "demo"; xdotool key Return
#   box=$(xsession_wait_window '^Unhandled Error #52$' 10)
#   xsession_focus "$box"; xdotool key Return        # Enter answers Yes, Escape No
#   xsession_shot "$win" shot.ppm         # screenshot of the window's 500x240 pixels
#   render_grid expected.txt expected.ppm # the expected grid, drawn with the window's font
#   xsession_same_picture expected.ppm shot.ppm      # 0 when equal pixel for pixel
#   xsession_wait_picture "$win" expected.ppm shot.ppm 20   # until the window shows it
#   xsession_close "$win"                 # the window manager's close request
#   rc=0; xsession_wait_exit "$pid" 20 || rc=$?      # exit code; 124 (and killed) on a timeout
#
# - Every function is bounded in time; none waits for ever.
# - A window id from xsession_wait_window stays good when the program replaces
#   its window by a new one of the same name: focus, screenshots and the close
#   request go to the window that has that name now. xsession_focus leaves the
#   id of the window that took the focus in XSESSION_FOCUSED.
# - There is no window manager unless xsession_start_wm starts one.
# - With no window manager the focus stays where it was put; when the window
#   that has it goes away (a box answered), it falls back to the root, not to
#   the window below: give that one the focus again before typing into it.
# - xsession_start installs an EXIT trap that stops the display (and kills the
#   processes given to xsession_track). A script with its own EXIT trap calls
#   xsession_stop from it.
# - xsession_close and xsession_start_wm need the helper wm_request
#   (tests/window/wm_request.cpp): XSESSION_WM_REQUEST holds its path; in
#   CMake pass it to a test with
#   ENVIRONMENT XSESSION_WM_REQUEST=$<TARGET_FILE:wm_request>. render_grid is the
#   target of the same name ($<TARGET_FILE:render_grid>).
# - xsession_focus and xsession_wait_exit must run in the shell that started the
#   process (not in $(...)).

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
  mkdir -p "$XSESSION_DIR/names"
  # -displayfd: Xvfb picks a free display itself and writes its number once it
  # accepts clients, so parallel runs never collide. -br: a black root, so a
  # window nobody has drawn on yet shows no pixel (see xsession_drawn).
  Xvfb -displayfd 3 -br -screen 0 1024x768x24 -nolisten tcp -noreset \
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

# xsession_start_wm PROGRAM [SECONDS]: starts a window manager (openbox, say)
# on the display and returns once it manages windows (within SECONDS, 20 by
# default): its check window on the root says it has started, and a probe
# window that it shows says it handles requests. A window mapped between the
# two can be lost to it and never shown. Needs wm_request
# (XSESSION_WM_REQUEST). From then on the focus follows the window manager's
# rules: a new window is given it, and a click gives it to the window clicked.
# XSESSION_WM_PID is its process.
xsession_start_wm() {
  [ -x "${XSESSION_WM_REQUEST:-}" ] || xsession_fail "XSESSION_WM_REQUEST is not set to wm_request" || return 1
  local deadline=$((SECONDS + ${2:-20}))
  # Its settings and cache in the session's folder: the defaults its package
  # ships, whatever the user running the tests has set. Some keep them under
  # the home folder (fluxbox writes ~/.fluxbox at its first start), so that is
  # the session's too.
  mkdir -p "$XSESSION_DIR/wm-config" "$XSESSION_DIR/wm-cache" "$XSESSION_DIR/wm-home"
  HOME=$XSESSION_DIR/wm-home XDG_CONFIG_HOME=$XSESSION_DIR/wm-config XDG_CACHE_HOME=$XSESSION_DIR/wm-cache \
    "$1" >"$XSESSION_DIR/wm.log" 2>&1 &
  XSESSION_WM_PID=$!
  xsession_track "$XSESSION_WM_PID"
  while [ "$(timeout 5 "$XSESSION_WM_REQUEST" manager 2>/dev/null)" = none ] ||
    ! timeout 5 "$XSESSION_WM_REQUEST" probe >/dev/null 2>&1; do
    if ! kill -0 "$XSESSION_WM_PID" 2>/dev/null || [ "$SECONDS" -ge "$deadline" ]; then
      cat "$XSESSION_DIR/wm.log" >&2
      xsession_fail "window manager $1 did not start"
      return 1
    fi
    sleep 0.05
  done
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

# xsession_wait_window NAME_REGEX [SECONDS]: prints the id of a window whose
# name matches, once it is mapped and its program has drawn on it. A program
# may make a window and replace it by another before it draws (SDL does, to
# change how it draws): the one drawn on is the one that stays.
xsession_wait_window() {
  local name=$1 seconds=${2:-10} id
  if id=$(xsession_find_window "$name" "$seconds"); then
    echo "$id"
    return 0
  fi
  xsession_fail "no window named '$name' on screen within $seconds s"
}

# xsession_focus WINDOW [SECONDS]: makes sure the window (or the one that
# replaced it) has the keyboard focus, which xdotool's keys go to; returns once
# the display reports the focus there. Only a window without the focus is
# given it (and the pointer): a focus request that waits for the focus to
# change would wait for ever on a window that has it. XSESSION_FOCUSED: the
# window that has the focus.
xsession_focus() {
  local seconds=${2:-10} id focus
  local deadline=$((SECONDS + seconds))
  XSESSION_FOCUSED=
  while :; do
    focus=$(timeout 5 xdotool getwindowfocus -f 2>/dev/null)
    # A window that has the focus is on screen: nothing more to look up.
    if [ "$focus" = "$1" ]; then
      XSESSION_FOCUSED=$1
      return 0
    fi
    if id=$(xsession_window "$1"); then
      if [ "$focus" = "$id" ]; then
        XSESSION_FOCUSED=$id
        return 0
      fi
      timeout 5 xdotool windowfocus "$id" mousemove --window "$id" 1 1 2>/dev/null
      if [ "$(timeout 5 xdotool getwindowfocus -f 2>/dev/null)" = "$id" ]; then
        XSESSION_FOCUSED=$id
        return 0
      fi
    fi
    [ "$SECONDS" -lt "$deadline" ] || break
    sleep 0.05
  done
  xsession_fail "window $1 did not take the focus within $seconds s"
}

# xsession_close WINDOW: sends WM_DELETE_WINDOW, as a window manager does when
# the user closes the window (xdotool windowkill would destroy it instead).
xsession_close() {
  [ -x "${XSESSION_WM_REQUEST:-}" ] || xsession_fail "XSESSION_WM_REQUEST is not set to wm_request" || return 1
  local id
  id=$(xsession_window "$1") || xsession_fail "no window $1 to close" || return 1
  "$XSESSION_WM_REQUEST" close "$id"
}

# xsession_shot WINDOW FILE: the window's pixels (FILE's extension names the
# format, e.g. .ppm or .png). Read with xwd, which fails at once on a window
# that has just gone: ImageMagick's import then hangs with the display grabbed,
# and every program on it, the tool too, stands still until it is killed.
xsession_shot() {
  local raw rc
  raw=$(mktemp "$XSESSION_DIR/shot.XXXXXX")
  xsession_xwd "$1" "$raw" && timeout 20 convert "xwd:$raw" "$2"
  rc=$?
  rm -f "$raw"
  return $rc
}

# xsession_same_picture A B: 0 when both pictures have the same size and
# pixels; otherwise prints the number of differing pixels and returns 1.
xsession_same_picture() {
  local diff
  diff=$(timeout 20 compare -metric AE "$1" "$2" null: 2>&1) && [ "$diff" = 0 ] && return 0
  echo "pictures differ: $1 $2: $diff" >&2
  return 1
}

# xsession_wait_picture WINDOW EXPECTED SHOT [SECONDS]: 0 once the window
# shows the picture EXPECTED pixel for pixel; otherwise, after SECONDS
# (default 20), leaves the last screenshot in SHOT, prints how many pixels
# differ and returns 1.
xsession_wait_picture() {
  local deadline=$((SECONDS + ${4:-20})) raw rc=1
  raw=$(mktemp "$XSESSION_DIR/shot.XXXXXX")
  while :; do
    xsession_xwd "$1" "$raw" 2>/dev/null && xsession_same_picture "$2" "xwd:$raw" 2>/dev/null && rc=0 && break
    [ "$SECONDS" -lt "$deadline" ] || break
    sleep 0.25
  done
  if [ "$rc" != 0 ]; then
    timeout 20 convert "xwd:$raw" "$3" 2>/dev/null
    xsession_same_picture "$2" "$3"
  fi
  rm -f "$raw"
  return $rc
}

# xsession_window WINDOW: prints WINDOW if it is still on screen, else the
# window on screen that now has the name WINDOW was found by; fails when there
# is none. Quick: it does not wait.
xsession_window() {
  local name ids
  if [ -f "$XSESSION_DIR/names/$1" ]; then
    read -r name <"$XSESSION_DIR/names/$1"
    ids=$(timeout 5 xdotool search --onlyvisible --name "$name" 2>/dev/null)
    if [[ $'\n'$ids$'\n' == *$'\n'$1$'\n'* ]]; then
      echo "$1"
      return 0
    fi
    xsession_find_window "$name" 0
  else
    # Not found by name here: all there is to check is that it is still there.
    timeout 5 xdotool getwindowname "$1" >/dev/null 2>&1 && echo "$1"
  fi
}

# xsession_find_window NAME_REGEX SECONDS: the newest mapped window of that
# name that has been drawn on, remembered under its name; looked for once more
# after SECONDS have passed.
xsession_find_window() {
  local name=$1 deadline=$((SECONDS + $2)) id
  while :; do
    # Newest first: X hands a program its window ids in rising order.
    for id in $(timeout 5 xdotool search --onlyvisible --name "$name" 2>/dev/null | sort -rn); do
      if xsession_drawn "$id"; then
        printf '%s\n' "$name" >"$XSESSION_DIR/names/$id"
        echo "$id"
        return 0
      fi
    done
    [ "$SECONDS" -lt "$deadline" ] || return 1
    sleep 0.1
  done
}

# xsession_drawn WINDOW: 0 when the window shows a pixel that is not black.
# The root is black, and a window made without a background of its own (as
# SDL makes them) or with a black one shows nothing else until its program
# draws.
xsession_drawn() {
  local raw words drawn=1
  raw=$(mktemp "$XSESSION_DIR/drawn.XXXXXX")
  if timeout 10 xwd -silent -id "$1" >"$raw" 2>/dev/null; then
    # The pixels follow the header and the colour map: the header's size is its
    # first word, the number of colours its twentieth (big-endian words).
    words=($(od -An -N80 -tu4 --endian=big "$raw"))
    [ "$(tail -c +$((words[0] + words[19] * 12 + 1)) "$raw" | tr -d '\000' | head -c 1 | wc -c)" = 1 ] && drawn=0
  fi
  rm -f "$raw"
  return $drawn
}

# xsession_xwd WINDOW FILE: the window's pixels as xwd writes them. xwd fails
# on a window that is gone or not on screen: then it is looked up again.
xsession_xwd() {
  local id
  timeout 10 xwd -silent -id "$1" >"$2" 2>/dev/null && return 0
  id=$(xsession_window "$1") || xsession_fail "no window $1 to take a picture of" || return 1
  timeout 10 xwd -silent -id "$id" >"$2"
}

# xsession_wait_gone WINDOW NAME_REGEX [SECONDS]: 0 once WINDOW is no longer
# on screen among the windows of that name (a box that was answered), within
# SECONDS (10 by default).
xsession_wait_gone() {
  local deadline=$((SECONDS + ${3:-10}))
  while timeout 5 xdotool search --onlyvisible --name "$2" 2>/dev/null | grep -qx "$1"; do
    [ "$SECONDS" -lt "$deadline" ] || return 1
    sleep 0.05
  done
  return 0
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
  XSESSION_TOOL_WINDOW=$(xsession_wait_window '^Untitled$' 20) || { cat "$XSESSION_DIR/stderr" >&2; return 1; }
  xsession_focus "$XSESSION_TOOL_WINDOW"
}
