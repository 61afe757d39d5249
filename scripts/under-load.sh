#!/usr/bin/env bash
# Runs a command while every core also runs a busy loop, as on a loaded
# desktop or a shared CI machine, to see whether the real-window tests hold.
# Usage: scripts/under-load.sh [-n LOOPS] COMMAND...   (LOOPS: one per core by default)
# e.g.   scripts/under-load.sh sh -c "cd build && ctest -j 4 -R 'window_|scenario_|faults_window' --output-on-failure"
set -uo pipefail
loops=$(nproc)
if [ "${1:-}" = -n ]; then
  loops=$2
  shift 2
fi
[ $# -gt 0 ] || { echo "usage: under-load.sh [-n LOOPS] COMMAND..." >&2; exit 2; }

busy=()
stop_loops() {
  [ ${#busy[@]} -gt 0 ] && kill "${busy[@]}" 2>/dev/null
  busy=()
}
trap stop_loops EXIT
for ((i = 0; i < loops; i++)); do
  (while :; do :; done) &
  busy+=($!)
done
echo "under-load: $loops busy loops running" >&2
"$@"
