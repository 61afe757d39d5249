#!/usr/bin/env bash
# Without any display the program says so in one line on standard error and
# fails: a run that did nothing must not report success. A driver that only
# draws into memory counts as no display.
# Usage: no_display_test.sh <program>
set -u
err=$(mktemp)
trap 'rm -f "$err"' EXIT
status=0
for driver in "" offscreen dummy; do
  what="no display${driver:+, SDL_VIDEODRIVER=$driver}"
  out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER ${driver:+SDL_VIDEODRIVER=$driver} \
    timeout 20 "$1" 2>"$err" </dev/null)
  rc=$?
  fail() { echo "FAIL ($what): $*" >&2; status=1; }
  [ "$rc" -ne 0 ] && [ "$rc" -ne 124 ] || fail "exit code $rc"
  [ -z "$out" ] || fail "standard output: $out"
  [ "$(wc -l <"$err")" -eq 1 ] || fail "standard error is not one line: $(cat "$err")"
  grep -q "no window could be opened" "$err" || fail "unclear message: $(cat "$err")"
  echo "($what) exit $rc: $(cat "$err")"
done
exit "$status"
