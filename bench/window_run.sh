#!/usr/bin/env bash
# The built tool over the largest main map, without comparison, in a real
# window under a virtual X display: the time from the key that ends the wait
# to the tool's exit. Its 32768 display requests must cost no frame waits (a
# thirtieth of a second each would be 18 minutes). A measurement, not a test.
# Usage: window_run.sh <mapplan> <run_bench> [runs]
set -uo pipefail
tool=$1
bench=$2
runs=${3:-3}
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../tests/window/xsession.sh"

xsession_start || exit 1
folder=$XSESSION_DIR/tool
mkdir -p "$folder"
"$bench" --write-largest-map "$folder/big.map" || exit 1

now() { date +%s.%N; }
status=0
for ((run = 1; run <= runs; run++)); do
  rm -f "$folder/big.html"
  xsession_start_tool "$tool" "$folder" || exit 1
  pid=$XSESSION_TOOL_PID
  xdotool type --delay 20 "big"
  xdotool key Return
  xdotool key Return
  sleep 0.3  # well inside the 2.5 seconds of the wait
  start=$(now)
  xdotool key n
  ( sleep 30; kill "$pid" 2>/dev/null ) &
  guard=$!
  wait "$pid"
  rc=$?
  end=$(now)
  kill "$guard" 2>/dev/null
  wait "$guard" 2>/dev/null
  lines=$(wc -l <"$folder/big.html" 2>/dev/null || echo 0)
  last=$(tail -n 1 "$folder/big.html" 2>/dev/null | tr -d '\r')
  printf 'run %d: key to exit %.3f s, exit code %d, page of %d lines ending "%s"\n' \
    "$run" "$(awk -v a="$start" -v b="$end" 'BEGIN { print b - a }')" "$rc" "$lines" "$last"
  [ "$rc" -eq 0 ] && [ "$last" = "</body>" ] || status=1
done
exit $status
