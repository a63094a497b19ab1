#!/usr/bin/env bash
# Runs a 32-bit Windows program under 32-bit Wine, in the 32-bit prefix of the 32-bit build's
# tests unless one is set: a WINEARCH=win32 prefix, in which a program sees a 32-bit Windows
# (IsWow64Process answers false), as tools/wine-run.sh runs the 64-bit ones.
#   tools/wine32-run.sh program.exe [arguments...]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
export WINEARCH=win32
export WINEPREFIX=${WINEPREFIX:-$root/build/windows-x86/wineprefix}
exec "$root/tools/wine-run.sh" "$@"
