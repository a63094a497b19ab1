#!/usr/bin/env bash
# Runs a Windows program under Wine (64-bit), in the prefix of the Windows tests unless one is
# set: quiet, with no menu entries written into the real home, on the display that is set.
#   tools/wine-run.sh program.exe [arguments...]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
export WINEPREFIX=${WINEPREFIX:-$root/build/windows/wineprefix}
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-winemenubuilder.exe=d}
exec /usr/lib/wine/wine64 "$@"
