#!/usr/bin/env bash
# Runs a command on an X display of its own (Xvfb, no window manager) and ends the display
# after it; several can run at once, as the server picks a free display number itself.
#   tools/xvfb-test.sh command [arguments...]
set -euo pipefail
source "$(dirname "$0")/lib.sh"
start_xvfb 1280x800x24
trap 'kill "$XVFB_PID" 2>/dev/null || true' EXIT
"$@"
