# What every scenario does with the built tool: a fresh folder holding the tool,
# the converters and the fixture maps; the tool started under a virtual X
# display and typed into with xdotool; the run judged after it ended.
#
# Every key the scenario sends is also written down (type/key/settle/box), so
# that the same run can be replayed on the scripted platform (scripted_run)
# and the two pages compared.
#
# Environment (set by CMake): MAPPLAN_TOOL, MAPPLAN_BIN (converters, demo.map),
# FIXTURE_MAPS, SCRIPTED_RUN, RENDER_GRID, XSESSION_WM_REQUEST, SCENARIO_OUT
# (where a scenario leaves what is worth a look: pages, pictures).

set -uo pipefail
scenarios_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$scenarios_dir/../window/xsession.sh"
source "$scenarios_dir/../window/checks.sh"
source "$scenarios_dir/../window/screens.sh"

# ---- the folder --------------------------------------------------------------

converters=(convmap4 convmap5 convmap6 convmap7)

scenario_begin() {
  xsession_start || exit 1
  work=$XSESSION_DIR
  folder=$work/tool
  mkdir -p "$folder" "$work/elsewhere" "$work/ref"
  cp "$MAPPLAN_TOOL" "$folder/mapplan"
  for c in "${converters[@]}"; do cp "$MAPPLAN_BIN/$c" "$folder/$c"; done
  keys=$work/keys
  boxes=$work/boxes
  : >"$keys"
  : >"$boxes"
  out=$SCENARIO_OUT
  rm -rf "$out"
  mkdir -p "$out"
  pid=
  win=
}

# maps NAME...: the fixture maps NAME.map, written by the project's map writer.
maps() {
  "$FIXTURE_MAPS" "$folder" "$@" || { fail "fixture maps $*"; exit 1; }
}

# ---- the run -------------------------------------------------------------------

# Starts the tool from another folder (it works in its own) and takes the focus.
start_tool() {
  cp -a "$folder" "$work/replay"  # the folder as the run found it, for the replay
  cd "$work/elsewhere" || exit 1
  xsession_start_tool "$MAPPLAN_TOOL" "$folder" || exit 1
  cd - >/dev/null || exit 1
  pid=$XSESSION_TOOL_PID
  win=$XSESSION_FOCUSED
}

# to_window: the keys that follow go to the tool's window; it has the focus.
to_window() {
  xsession_focus "$win" >/dev/null || { fail "the window has not the focus to type into"; return 1; }
  win=$XSESSION_FOCUSED
}

# type_text TEXT: typed as a user types, a key at a time.
type_text() {
  to_window
  xdotool type --delay 40 -- "$1"
  echo "type $1" >>"$keys"
}

# press KEY...: keys by their X names (Return, space, Left, n, ...).
press() {
  local k
  to_window
  for k in "$@"; do
    xdotool key --delay 40 -- "$k"
    echo "key $k" >>"$keys"
  done
}

# wait_screen NAME < GRID: the window shows GRID (lines of text) within 20 s.
# The tool handles each key as soon as it comes, so the screen shows each
# state at once; waiting for it keeps the next keys from overtaking the last ones.
wait_screen() {
  local name=$1
  cat >"$work/$name.grid"
  "$RENDER_GRID" "$work/$name.grid" "$work/$name-expected.ppm" || { fail "render $name"; return 1; }
  if xsession_wait_picture "$win" "$work/$name-expected.ppm" "$work/$name-shot.ppm" 20 2>/dev/null; then
    echo "ok: the window shows $name"
    echo "settle" >>"$keys"
    return 0
  fi
  convert "$work/$name-shot.ppm" "$out/$name-shot.png" 2>/dev/null
  convert "$work/$name-expected.ppm" "$out/$name-expected.png" 2>/dev/null
  fail "the window does not show $name (see $out/$name-shot.png)"
  return 1
}

# answer_box yes|no [WINDOW]: the next message box (or WINDOW) is answered:
# Enter for Yes, Escape for No. Its caption is kept in $boxes.
answer_box() {
  local id=${2:-}
  [ -n "$id" ] || id=$(xsession_wait_window '^Unhandled Error #' 30) || { fail "no message box"; return 1; }
  xsession_focus "$id" || { fail "the box took no focus"; return 1; }
  id=$XSESSION_FOCUSED
  xdotool getwindowname "$id" >>"$boxes"
  if [ "$1" = yes ]; then xdotool key Return; else xdotool key Escape; fi
  echo "box $1" >>"$keys"
  # The next box is a window of its own: this one must be gone first.
  xsession_wait_gone "$id" '^Unhandled Error #' 10 || { fail "the box $id stayed after its answer"; return 1; }
  # Without a window manager the focus does not go back by itself.
  # (The typing helpers make sure of it again; the tool may have ended meanwhile.)
  kill -0 "$pid" 2>/dev/null && xsession_focus "$win" 2 >/dev/null 2>&1 && win=$XSESSION_FOCUSED
  return 0
}

# answer_every_box_yes: answers Yes to each box until the tool has ended.
answer_every_box_yes() {
  local deadline=$((SECONDS + 120)) id
  while kill -0 "$pid" 2>/dev/null && [ "$SECONDS" -lt "$deadline" ]; do
    id=$(xsession_wait_window '^Unhandled Error #' 1 2>/dev/null) && answer_box yes "$id"
  done
}

# close_window: the close request that a window manager sends.
close_window() {
  xsession_close "$win" || fail "close request"
}

# finish [SECONDS]: the tool ends by itself, with exit code 0 and nothing on
# standard error.
finish() {
  local rc=0
  xsession_wait_exit "$pid" "${1:-30}" || rc=$?
  check "exit code" 0 "$rc"
  check "nothing on standard error" "" "$(cat "$work/stderr")"
  cp "$work/stderr" "$out/stderr"
  check "nothing written where it was started" "" "$(ls -A "$work/elsewhere")"
}

# ---- judging the run ---------------------------------------------------------

# show_lines FILE: a page's lines with their line ends made visible.
show_lines() { cat -A "$1" 2>/dev/null; }

# expect_page PAGE EXPECTED: the page's bytes are those of expected/EXPECTED.
expect_page() {
  cp "$folder/$1" "$out/$1" 2>/dev/null
  if cmp -s "$folder/$1" "$scenarios_dir/expected/$2"; then
    echo "ok: $1 is expected/$2 byte for byte"
  else
    fail "$1 differs from expected/$2:"
    diff <(show_lines "$scenarios_dir/expected/$2") <(show_lines "$folder/$1") >&2
  fi
}

# expect_map FILE FIXTURE: FILE in the folder holds the bytes of the fixture map.
expect_map() {
  "$FIXTURE_MAPS" "$work/ref" "$2" || { fail "fixture map $2"; return; }
  if cmp -s "$folder/$1" "$work/ref/$2.map"; then
    echo "ok: $1 holds the bytes of $2.map"
  else
    fail "$1 does not hold the bytes of $2.map"
  fi
}

# expect_folder NAME...: the folder holds the tool, the converters and NAMEs, nothing else.
expect_folder() {
  check "what is left in the folder" \
    "$(printf '%s\n' mapplan "${converters[@]}" "$@" | sort | tr '\n' ' ')" \
    "$(ls -A "$folder" | sort | tr '\n' ' ')"
}

# expect_boxes CAPTION...: the boxes that came up, in order.
expect_boxes() {
  check "message boxes" "$(printf '%s\n' "$@")" "$(cat "$boxes")"
}

# expect_like_scripted PAGE: the same keys on the scripted platform, in a copy
# of the folder as the run found it, give the same page, boxes and folder.
expect_like_scripted() {
  local replay=$work/replay
  if ! "$SCRIPTED_RUN" "$replay" "$keys" "$work/scripted-boxes"; then
    fail "the scripted run did not go through (keys: $(tr '\n' '|' <"$keys"))"
    return
  fi
  if cmp -s "$folder/$1" "$replay/$1"; then
    echo "ok: $1 is the same on both platforms ($(wc -l <"$folder/$1") lines)"
  else
    fail "$1 differs between the real window and the scripted platform:"
    diff <(show_lines "$replay/$1") <(show_lines "$folder/$1") | head -n 20 >&2
  fi
  check "the same boxes on both platforms" "$(cat "$work/scripted-boxes")" "$(cat "$boxes")"
  check "the same files on both platforms" "$(ls -A "$replay" | sort | tr '\n' ' ')" \
    "$(ls -A "$folder" | sort | tr '\n' ' ')"
  cmp -s "$folder/vorntemp.map" "$replay/vorntemp.map" ||
    fail "vorntemp.map differs between the platforms"
}

# render_page PAGE PICTURE [WIDTH,HEIGHT]: the page in headless Chromium.
render_page() {
  timeout 60 chromium --headless --no-sandbox --disable-gpu --disable-quic --no-first-run \
    --disable-background-networking --disable-component-update --disable-sync \
    --user-data-dir="$work/chromium" --hide-scrollbars --window-size="${3:-800,450}" \
    --screenshot="$2" "file://$1" >/dev/null 2>&1
  [ -s "$2" ] || fail "Chromium rendered no picture of $1"
}

# expect_pixel PICTURE X Y R G B TOLERANCE WHAT [ROWS]: the pixel's colour; with
# ROWS, the sum of ROWS pixels downwards from it (a 1-wide line that the
# browser spreads over two rows adds up to its colour).
expect_pixel() {
  local got n=${9:-1}
  got=$(convert "$1" -crop "1x$n+$2+$3" +repage \
    -format "%[fx:int($n*255*mean.r+.5)] %[fx:int($n*255*mean.g+.5)] %[fx:int($n*255*mean.b+.5)]" info: 2>/dev/null)
  if awk -v got="$got" -v r="$4" -v g="$5" -v b="$6" -v t="$7" 'BEGIN {
      split(got, c, " "); d = (c[1]-r)^2 + (c[2]-g)^2 + (c[3]-b)^2; exit (d <= t*t*3) ? 0 : 1 }'; then
    echo "ok: $8 at ($2,$3)"
  else
    fail "$8 at ($2,$3): got $got, expected $4 $5 $6"
  fi
}

scenario_end() {
  [ "$failures" -eq 0 ] || {
    echo "--- keys sent:"
    cat "$keys"
  } >&2
  exit $((failures > 0))
}
