#!/usr/bin/env bash
# Makes the Wine prefix of the Windows tests and screenshots (once) and sets it up: Tahoma drawn
# smoothly from its outlines (tools/outline-font.py says why), no menu entries written into the
# real home, frames drawn by Wine itself (there is no window manager; OHMIRA_WINE_MANAGED=Y leaves
# them to one), the DPI given (96 unless set), the user's text size in percent (Make text
# bigger: 100 unless set) and the colours (Windows' own, or "contrast": its High Contrast Black
# theme's). Needs a display (DISPLAY).
#   tools/wine-prefix.sh [dpi [text scale [colours]]]
set -euo pipefail
source "$(dirname "$0")/lib.sh"
use_prefix "${WINEPREFIX:-$OHMIRA_ROOT/build/windows/wineprefix}"
dpi=${1:-96}
text_scale=${2:-100}
colours=${3:-}

if [[ ! -f "$WINEPREFIX/system.reg" ]]; then
  mkdir -p "$(dirname "$WINEPREFIX")"
  # Wine hands its stdout to the services it starts; keep it away from any caller's pipe.
  "$WINE" wineboot -i </dev/null >/dev/null 2>&1
  "$WINESERVER" -w
fi
fonts=$WINEPREFIX/drive_c/windows/Fonts
mkdir -p "$fonts"
for font in tahoma tahomabd; do
  [[ -f "$fonts/$font.ttf" ]] || python3 "$OHMIRA_ROOT/tools/outline-font.py" \
    "/usr/share/wine/fonts/$font.ttf" "$fonts/$font.ttf"
done
[[ -f "$fonts/marlett.ttf" ]] || cp /usr/share/wine/fonts/marlett.ttf "$fonts/"

reg() { "$WINE" reg add "$@" /f </dev/null >/dev/null 2>&1; }
reg 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi"
reg 'HKCU\Software\Microsoft\Accessibility' /v TextScaleFactor /t REG_DWORD /d "$text_scale"
if [[ "$colours" == contrast ]]; then
  while read -r name value; do
    reg 'HKCU\Control Panel\Colors' /v "$name" /t REG_SZ /d "$value"
  done <<'EOF_COLOURS'
ButtonFace 0 0 0
ButtonText 255 255 255
Window 0 0 0
WindowText 255 255 255
Hilight 26 235 255
HilightText 0 0 0
HotTrackingColor 255 255 0
GrayText 63 242 63
ButtonShadow 255 255 255
ButtonHilight 255 255 255
ButtonDkShadow 255 255 255
ButtonLight 255 255 255
Background 0 0 0
Menu 0 0 0
MenuText 255 255 255
EOF_COLOURS
else
  reg_delete() { "$WINE" reg delete "$@" /f </dev/null >/dev/null 2>&1 || true; }
  reg_delete 'HKCU\Control Panel\Colors'
fi
reg 'HKCU\Control Panel\Desktop' /v FontSmoothing /t REG_SZ /d 2
reg 'HKCU\Control Panel\Desktop' /v FontSmoothingType /t REG_DWORD /d 1
managed=${OHMIRA_WINE_MANAGED:-N}
reg 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d "$managed"
reg 'HKCU\Software\Wine\X11 Driver' /v Decorated /t REG_SZ /d "$managed"
# A program that crashes ends with its backtrace on stderr; Wine's crash dialog would wait for a
# click that never comes on a test display.
reg 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0
# A running server keeps the old values for the processes it serves: the next start reads these.
"$WINESERVER" -k 2>/dev/null || true
"$WINESERVER" -w
