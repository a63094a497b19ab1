#!/usr/bin/env bash
# Starts, for the prefix in WINEPREFIX, a Wine server that stays, with Wine's services and its
# desktop up, so that each program run after it starts warm. They inherit the output of the
# program that starts them, and a caller reading that output (ctest) would wait for the pipe to
# close: so they start here, detached, and the script returns once the desktop is up
# (tests/win32/KeepDesktop.cpp holds it).
#   tools/wine-warm.sh build-folder   (the one holding tests/keep_desktop.exe)
set -euo pipefail
source "$(dirname "$0")/lib.sh"
"$WINESERVER" -p
"$WINE" cmd /c exit </dev/null >/dev/null 2>&1
ready=$(mktemp -u /tmp/ohmira-desktop.XXXXXX)
"$OHMIRA_ROOT/tools/wine-run.sh" "$1/tests/keep_desktop.exe" "Z:${ready//\//\\}" </dev/null >/dev/null 2>&1 &
for _ in $(seq 300); do
  [[ -e "$ready" ]] && { rm -f "$ready"; exit 0; }
  sleep 0.1
done
echo "Wine's desktop was not up within 30 s" >&2
exit 1
