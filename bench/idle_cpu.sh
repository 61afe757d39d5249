#!/usr/bin/env bash
# The CPU time the built tool uses while it waits for the user, in a real
# window under a virtual X display: 5 s at "Map name: " and 5 s on the
# extra-parameters screen, nothing pressed. Read from the process's own
# accounting (user and system time of all its threads). A measurement, not a
# test: it fails only when the tool cannot be driven there.
# Usage: idle_cpu.sh <mapplan> <render_grid>
set -uo pipefail
tool=$1
render=$2
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../tests/window/xsession.sh"
source "$here/../tests/window/screens.sh"

seconds=5
target=0.05  # 1 % of a core
ticks=$(getconf CLK_TCK)

xsession_start || exit 1
work=$XSESSION_DIR
folder=$work/tool

# shown NAME < ROWS: the window shows ROWS, within 20 s.
shown() {
  cat >"$work/$1.txt"
  "$render" "$work/$1.txt" "$work/$1.ppm" &&
    xsession_wait_picture "$win" "$work/$1.ppm" "$work/$1-shot.ppm" 20 ||
    { echo "idle_cpu: the window does not show $1" >&2; exit 1; }
}
# cpu_ticks: user and system time of the whole process so far, in clock ticks.
# The name in field 2 may hold blanks: the fields are counted after its ')'.
cpu_ticks() {
  local stat
  stat=$(cat "/proc/$pid/stat" 2>/dev/null) || { echo "idle_cpu: the tool has ended" >&2; exit 1; }
  stat=${stat##*) }
  awk '{ print $12 + $13 }' <<<"$stat"
}
# idle WHAT: the CPU seconds used over $seconds s with nothing pressed.
idle() {
  local before after
  before=$(cpu_ticks)
  sleep "$seconds"
  after=$(cpu_ticks)
  awk -v what="$1" -v t="$((after - before))" -v hz="$ticks" -v s="$seconds" -v target="$target" 'BEGIN {
    used = t / hz
    printf "  %-32s %6.2f s of CPU in %d s  %s\n", what, used, s, used <= target ? "(within the target)" : "(over the target)" }'
}

xsession_start_tool "$tool" "$folder" || exit 1
pid=$XSESSION_TOOL_PID
win=$XSESSION_FOCUSED
shown map-name <<<"Map name: "

echo "CPU time of the tool waiting for a key (target: at most $target s in $seconds s, 1 % of a core;"
echo "resolution 1/$ticks s):"
idle 'at "Map name: "'

# A map that is not there gives an empty run: enough to reach the screen.
xdotool type --delay 20 nomap
xdotool key Return Return space
shown extra-parameters < <(extra_screen 1 " 0" " 0")
idle "on the extra-parameters screen"

xsession_focus "$win" || exit 1
xdotool key Return
rc=0
xsession_wait_exit "$pid" 30 || rc=$?
[ "$rc" -eq 0 ] || { echo "idle_cpu: the tool ended with $rc" >&2; cat "$work/stderr" >&2; exit 1; }
