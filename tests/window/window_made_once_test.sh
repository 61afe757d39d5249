#!/usr/bin/env bash
# The tool makes its window once: watched on the display from the tool's start
# to its exit, exactly one window is ever named "Untitled" and it stays until
# the end, and every other window is a message box, one per box answered.
# Usage: window_made_once_test.sh <mapplan> <window_watch>
set -uo pipefail
tool=$1
watch=$2
here=$(cd "$(dirname "$0")" && pwd)
source "$here/xsession.sh"
source "$here/checks.sh"

xsession_start || exit 1
work=$XSESSION_DIR
folder=$work/tool
mkdir -p "$folder"
# A folder under the page's name: the page cannot be made, and each of the five
# lines of a run without a map is reported, after the open that failed.
mkdir "$folder/empty.html"

log=$work/windows
"$watch" >"$log" 2>"$work/watch-stderr" &
watcher=$!
xsession_track "$watcher"
for ((i = 0; i < 100; i++)); do
  grep -q ' ready$' "$log" 2>/dev/null && break
  kill -0 "$watcher" 2>/dev/null || break
  sleep 0.1
done
grep -q ' ready$' "$log" || { cat "$work/watch-stderr" >&2; fail "the watcher did not start"; exit 1; }

seen() { echo "--- what the watcher saw:"; cat "$log"; } >&2
xsession_start_tool "$tool" "$folder" || { seen; exit 1; }
pid=$XSESSION_TOOL_PID
xdotool type --delay 30 empty
xdotool key Return Return x

# Every box answered Yes with Enter, until the tool ends.
answered=()
deadline=$((SECONDS + 90))
while kill -0 "$pid" 2>/dev/null && [ "$SECONDS" -lt "$deadline" ]; do
  box=$(xsession_wait_window '^Unhandled Error #' 1 2>/dev/null) || continue
  xsession_focus "$box" 5 || continue
  box=$XSESSION_FOCUSED
  xdotool key Return
  answered+=("$box")
  # The next box is a window of its own: this one must be gone first.
  xsession_wait_gone "$box" '^Unhandled Error #' 10
done
rc=0
xsession_wait_exit "$pid" 20 || rc=$?
check "exit code" 0 "$rc"
check "nothing on standard error" "" "$(cat "$work/stderr")"
[ "${#answered[@]}" -gt 0 ] && echo "ok: ${#answered[@]} boxes answered" || fail "no box came up"

kill -TERM "$watcher" 2>/dev/null
wrc=0
xsession_wait_exit "$watcher" 10 || wrc=$?
check "the watcher stopped" "0 yes" "$wrc $(tail -n 1 "$log" | grep -q ' stopped$' && echo yes)"

# One row per window the watcher saw made, tab-separated: its id; gone-early
# when it was unmapped or destroyed before some later window was made, else
# stayed; the names it had, | between them.
windows=$(awk '
  $2 == "create" { order[++n] = $3; for (w in gone) early[w] = 1 }
  $2 == "name" || $2 == "map" {
    name = $0; sub(/^[^ ]+ [^ ]+ [^ ]+ ?/, "", name)
    if ($2 == "map") sub(/^pid=[^ ]* ?/, "", name)
    if (name != "" && index("|" names[$3] "|", "|" name "|") == 0)
      names[$3] = names[$3] == "" ? name : names[$3] "|" name
  }
  $2 == "unmap" || $2 == "destroy" { gone[$3] = 1 }
  END { for (i = 1; i <= n; i++) printf "%s\t%s\t%s\n", order[i], early[order[i]] ? "gone-early" : "stayed", names[order[i]] }
' "$log")
named() { awk -F '\t' -v re="$1" '{ n = split($3, a, "|"); for (i = 1; i <= n; i++) if (a[i] ~ re) { print; next } }' <<<"$windows"; }
main=$(named '^Untitled$')
check "windows ever named Untitled" 1 "$(grep -c . <<<"$main")"
check "the Untitled window stays until every other window has come and gone" stayed \
  "$(cut -f 2 <<<"$main" | sort -u | paste -s -d ' ')"
boxes=$(named '^Unhandled Error #[0-9]+$')
check "windows neither Untitled nor a box" "" \
  "$(grep -v -x -F -f <(printf '%s\n' "$main" "$boxes" | grep .) <<<"$windows" | cut -f 1 | paste -s -d ' ')"
check "box windows made, one per box answered" "$(printf '0x%x\n' "${answered[@]}" | paste -s -d ' ')" \
  "$(cut -f 1 <<<"$boxes" | paste -s -d ' ')"

[ "$failures" -eq 0 ] || {
  echo "--- windows made (id, gone-early or stayed, names):"
  echo "$windows"
  echo "--- boxes answered: $(printf '0x%x ' "${answered[@]}")"
  seen
} >&2
exit $((failures > 0))
