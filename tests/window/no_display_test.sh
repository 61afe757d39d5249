#!/usr/bin/env bash
# Without any display the program says so in one line on standard error and
# fails: a run that did nothing must not report success.
# Usage: no_display_test.sh <program>
set -u
err=$(mktemp)
trap 'rm -f "$err"' EXIT
out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER timeout 20 "$1" 2>"$err" </dev/null)
rc=$?
status=0
[ "$rc" -ne 0 ] && [ "$rc" -ne 124 ] || { echo "FAIL: exit code $rc" >&2; status=1; }
[ -z "$out" ] || { echo "FAIL: standard output: $out" >&2; status=1; }
[ "$(wc -l <"$err")" -eq 1 ] || { echo "FAIL: standard error is not one line:" >&2; cat "$err" >&2; status=1; }
grep -q "no window could be opened" "$err" || { echo "FAIL: unclear message: $(cat "$err")" >&2; status=1; }
[ "$status" -eq 0 ] && echo "ok: exit $rc, $(cat "$err")"
exit "$status"
