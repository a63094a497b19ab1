#!/usr/bin/env bash
# Runs a Windows program under Wine (64-bit), in the prefix of the Windows tests unless one is
# set: quiet, with no menu entries written into the real home, on the display that is set. A run
# that fails says how it ended, since a program that Wine could not start prints nothing itself.
#   tools/wine-run.sh program.exe [arguments...]
set -euo pipefail
source "$(dirname "$0")/lib.sh"
use_prefix "${WINEPREFIX:-$OHMIRA_ROOT/build/windows/wineprefix}"
started=$(date +%s%N)
status=0
"$WINE" "$@" || status=$?
if (( status != 0 )); then
  echo "wine-run.sh: ${1##*/} ended with status $status after" \
    "$(( ($(date +%s%N) - started) / 1000000 )) ms" >&2
fi
exit "$status"
