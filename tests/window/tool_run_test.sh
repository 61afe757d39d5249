#!/usr/bin/env bash
# The built tool in a real window, in a folder of its own, typed into as a
# user does: a map name and Enter, Enter at the comparison prompt, a key in
# the wait. It must write the page named after the map and end by itself.
# Usage: tool_run_test.sh <mapplan> <make_demo_map>
set -uo pipefail
tool=$1
make_map=$2
here=$(cd "$(dirname "$0")" && pwd)
source "$here/xsession.sh"

source "$here/checks.sh"

xsession_start || exit 1
folder=$XSESSION_DIR/tool
elsewhere=$XSESSION_DIR/elsewhere
mkdir -p "$folder" "$elsewhere"
"$make_map" "$folder/level.map" || exit 1

# Started from another folder: the tool works in its own.
cd "$elsewhere" || exit 1
xsession_start_tool "$tool" "$folder" || exit 1
pid=$XSESSION_TOOL_PID
xdotool type --delay 30 "level"
xdotool key Return
xdotool key Return
xdotool key n

rc=0
xsession_wait_exit "$pid" 30 || rc=$?
check "exit code" 0 "$rc"
check "nothing on standard error" "" "$(cat "$XSESSION_DIR/stderr")"
check "nothing written where it was started" "" "$(ls -A "$elsewhere")"
check "the map copy left beside the tool" "yes" "$([ -f "$folder/vorntemp.map" ] && echo yes)"

page=$folder/level.html
if [ -f "$page" ]; then
  # Every line ends in CR LF; strip the CR to look at the lines.
  check "every line ends in CR LF" "0" "$(grep -c -v $'\r$' "$page")"
  lines=$(tr -d '\r' <"$page")
  check "body line" '<body bgcolor="#000000">' "$(sed -n 1p <<<"$lines")"
  check "svg line" '<svg height="3072" width="3072" > ' "$(sed -n 2p <<<"$lines")"
  check "closing lines" $'</svg>\n\n</body>' "$(tail -n 3 <<<"$lines")"
  drawn=$(sed '1,2d' <<<"$lines" | head -n -3)
  check "walls and sprites between them" "0" "$(grep -c -v -E '^<(g|polygon) ' <<<"$drawn")"
  [ "$(grep -c '^<g ' <<<"$drawn")" -gt 0 ] && echo "ok: wall lines drawn" || fail "no wall line"
else
  fail "no page $page"
fi

exit $((failures > 0))
