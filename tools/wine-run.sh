#!/usr/bin/env bash
# Runs a Windows program under Wine (64-bit), in the prefix of the Windows tests unless one is
# set: quiet, with no menu entries written into the real home, on the display that is set.
#   tools/wine-run.sh program.exe [arguments...]
set -euo pipefail
source "$(dirname "$0")/lib.sh"
use_prefix "${WINEPREFIX:-$OHMIRA_ROOT/build/windows/wineprefix}"
exec "$WINE" "$@"
