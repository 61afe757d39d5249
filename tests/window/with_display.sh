#!/usr/bin/env bash
# Runs a program on a virtual X display of its own, with no window manager.
# Usage: with_display.sh <program> [arguments...]
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/xsession.sh"
xsession_start || exit 1
"$@"
