#!/usr/bin/env bash
# Makes the README's two pictures from the built tool (run `make test` or a
# build first): docs/window.png, the window on the extra-parameters screen
# under a virtual X display, and docs/demo-plan.png, the demo level's page as
# headless Chromium shows it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
[ -x "$root/bin/mapplan" ] && [ -f "$root/bin/demo.map" ] || {
  echo "make-screenshots: build the tool first (make test)" >&2
  exit 1
}
source "$root/tests/window/xsession.sh"
xsession_start
folder=$XSESSION_DIR/tool
mkdir -p "$folder" "$root/docs"
cp "$root/bin/demo.map" "$folder/"

xsession_start_tool "$root/bin/mapplan" "$folder"
pid=$XSESSION_TOOL_PID
win=$XSESSION_FOCUSED
xdotool type --delay 40 demo
xdotool key Return Return space
sleep 0.5
# Choice 3, the X offset typed, the Y offset stepped with the arrows.
xdotool key --delay 100 space space x
sleep 0.5
xdotool type --delay 40 250
xdotool key Return
sleep 0.5
xdotool key --delay 100 Down Down Down
sleep 1
xsession_shot "$win" "$root/docs/window.png"
xdotool key Return
xsession_wait_exit "$pid" 30

timeout 60 chromium --headless --no-sandbox --disable-gpu --disable-quic --no-first-run \
  --disable-background-networking --disable-component-update --disable-sync \
  --user-data-dir="$XSESSION_DIR/chromium" --hide-scrollbars --window-size=760,420 \
  --screenshot="$root/docs/demo-plan.png" "file://$folder/demo.html" >/dev/null 2>&1
echo "wrote docs/window.png and docs/demo-plan.png"
