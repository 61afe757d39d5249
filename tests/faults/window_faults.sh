#!/usr/bin/env bash
# The built tool in a real window against real faults: its page a link to the
# full-disk device, and the window closed while a converter runs.
# Usage: window_faults.sh <mapplan> <demo_at_version>
set -uo pipefail
tool=$1
demo_map=$2
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../window/xsession.sh"
source "$here/../window/checks.sh"

xsession_start || exit 1

# start FOLDER: the tool from its folder, focused; sets pid and win.
start() {
  xsession_start_tool "$tool" "$1" || exit 1
  pid=$XSESSION_TOOL_PID
  win=$XSESSION_FOCUSED
}

# dialogue MAP COMPARISON: the two names and a key that ends the wait.
dialogue() {
  xdotool type --delay 20 "$1"
  xdotool key Return
  [ -n "$2" ] && xdotool type --delay 20 "$2"
  xdotool key Return
  xdotool key x
}

# ---- the page on a full disk: one 75 per line, then the normal end ------------
full=$XSESSION_DIR/full
mkdir -p "$full"
ln -s /dev/full "$full/empty.html"
start "$full"
dialogue empty ""
reports=0
# No map: the page has its five lines, so five reports.
for ((i = 0; i < 5; i++)); do
  box=$(xsession_wait_window '^Unhandled Error #75$' 20) || break
  xsession_focus "$box" || break
  box=$XSESSION_FOCUSED
  xdotool key Return
  reports=$((reports + 1))
  # The next report is a box of its own: wait until this one has gone.
  xsession_wait_gone "$box" '^Unhandled Error' 10
done
rc=0
xsession_wait_exit "$pid" 20 || rc=$?
check "full disk: one report per line" 5 "$reports"
check "full disk: exit code" 0 "$rc"
check "full disk: nothing on standard error" "" "$(cat "$XSESSION_DIR/stderr")"
check "full disk: the page is still the link" /dev/full "$(readlink "$full/empty.html")"

# ---- the window closed while a converter runs -----------------------------------
# The comparison map is at version 6: its converter runs in the second pass,
# with the page open and holding the first pass's lines.
closing=$XSESSION_DIR/closing
mkdir -p "$closing"
"$demo_map" "$closing/main.map" 7 && "$demo_map" "$closing/old.map" 6 || exit 1
cat >"$closing/convmap7" <<'SCRIPT'
#!/bin/sh
: >converter-started
sleep 2
: >converter-ended
SCRIPT
chmod +x "$closing/convmap7"
start "$closing"
dialogue main old
for ((t = 0; t < 200; t++)); do
  [ -e "$closing/converter-started" ] && break
  sleep 0.1
done
check "closing: the converter started" yes "$([ -e "$closing/converter-started" ] && echo yes)"
xsession_close "$win"
rc=0
xsession_wait_exit "$pid" 30 || rc=$?
check "closing: the tool waited for the converter to end" yes "$([ -e "$closing/converter-ended" ] && echo yes)"
check "closing: exit code" 0 "$rc"
check "closing: nothing on standard error" "" "$(cat "$XSESSION_DIR/stderr")"
page=$closing/main.html
lines=$(tr -d '\r' <"$page")
check "closing: every line written whole, CR LF included" 0 "$(grep -c -v $'\r$' "$page")"
check "closing: the page opens as usual" '<body bgcolor="#000000">' "$(sed -n 1p <<<"$lines")"
check "closing: the first pass's walls and sprites are there" yes \
  "$(grep -q '^<g ' <<<"$lines" && grep -q '^<polygon ' <<<"$lines" && echo yes)"
check "closing: the run stopped there, without the closing lines" "" "$(grep -x '</svg>\|</body>' <<<"$lines")"

exit $((failures > 0))
