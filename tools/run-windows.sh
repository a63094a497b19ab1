#!/usr/bin/env bash
# Cross-builds the Windows program and starts it under Wine, for a look on this machine, on the
# display that is set (a desktop session's window manager draws the frames). OHMIRA_DPI=144
# starts it at 144 DPI.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
cd "$OHMIRA_ROOT"
tools/deps.sh windows
locked cmake --preset windows >/dev/null
locked cmake --build --preset windows --target ohmira -j"$(nproc)"
[[ -n "${DISPLAY:-}" ]] || { echo "run-windows.sh: no display (DISPLAY is not set)" >&2; exit 1; }
use_prefix "${WINEPREFIX:-$PWD/build/windows/run-prefix}"
OHMIRA_WINE_MANAGED=Y tools/wine-prefix.sh "${OHMIRA_DPI:-96}"
exec tools/wine-run.sh build/windows/ui/ohmira.exe
