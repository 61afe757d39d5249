#!/usr/bin/env bash
# The cost of 30000 display requests on the real window against the scripted
# platform, under a virtual display of its own. A measurement, not a test.
# Usage: tests/window/measure_display.sh [build folder]   (default: build)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-build}
source "$here/xsession.sh"
xsession_start
timeout 120 "$build/tests/window/window_probe" --measure
