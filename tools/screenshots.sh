#!/usr/bin/env bash
# Runs the calculator under Xvfb and saves PNG screenshots of the disclaimer and of each page.
#   tools/screenshots.sh [folder]            the Debian program, Czech locale (default folder
#                                            build/screenshots)
#   tools/screenshots.sh --windows [folder]  ohmira.exe under Wine, at 96 and at 144 DPI, with a
#                                            window manager to draw the frames (default folder
#                                            build/screenshots-windows)
#   tools/screenshots.sh --web [folder]      the browser program in headless Chromium (pixel
#                                            ratios 1 and 1.5, phones, tablets) and in WebKitGTK
#                                            (default build/screenshots-web)
set -euo pipefail
cd "$(dirname "$0")/.."
if [[ "${1:-}" == --web ]]; then
  source tools/lib.sh
  tools/deps.sh web
  locked cmake --preset web >/dev/null
  locked cmake --build --preset web --target ohmira service_worker -j"$(nproc)" >/dev/null
  exec /usr/bin/python3 tools/web-screenshots.py build/web/site "${2:-build/screenshots-web}"
fi
windows=""
if [[ "${1:-}" == --windows ]]; then
  windows=1
  shift
fi
tools/deps.sh screenshots
source tools/lib.sh

window() {  # waits for a window whose name is $1 and prints its id
  for _ in $(seq 100); do
    id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | tail -n 1 || true)
    [[ -n "$id" ]] && { echo "$id"; return; }
    sleep 0.1
  done
  echo "no window named $1" >&2
  exit 1
}

if [[ -z "$windows" ]]; then
  out=${1:-build/screenshots}
  binary=${OHMIRA_BINARY:-build/release/ui/ohmira}
  mkdir -p "$out"
  app=""
  start_xvfb 1024x768x24
  trap 'kill $app "$XVFB_PID" 2>/dev/null || true' EXIT

  LC_ALL=cs_CZ.UTF-8 LANG=cs_CZ.UTF-8 "$binary" &
  app=$!

  shot() { sleep 0.4; import -window "$1" "$out/$2.png"; echo "$out/$2.png"; }

  box=$(window Ohmira)
  shot "$box" 0-disclaimer
  xdotool windowfocus --sync "$box" key Return
  sleep 0.5
  main=$(window Ohmira)
  shot "$main" 1-home
  for page in 2-cross-section 3-breaker 4-conductor; do
    xdotool windowfocus --sync "$main" key ctrl+Tab
    shot "$main" "$page"
  done
  exit 0
fi

out=${1:-build/screenshots-windows}
mkdir -p "$out"
tools/deps.sh windows
locked cmake --preset windows >/dev/null
locked cmake --build --preset windows --target ohmira -j"$(nproc)" >/dev/null
use_prefix "$PWD/build/windows/screenshot-prefix"
export OHMIRA_WINE_MANAGED=Y
wm=""
start_xvfb 1600x1000x24
trap 'kill $wm "$XVFB_PID" 2>/dev/null || true; "$WINESERVER" -k 2>/dev/null || true' EXIT
openbox >/dev/null 2>&1 &
wm=$!

# The whole screen, cut to what is on it: the window with the frame the window manager draws.
shot() { sleep 0.6; import -window root -trim +repage "$out/$1.png"; echo "$out/$1.png"; }

# OHMIRA_TEXT_SCALE (percent) takes the user's text size as well.
for dpi in ${OHMIRA_DPIS:-96 144}; do
  tools/wine-prefix.sh "$dpi" "${OHMIRA_TEXT_SCALE:-100}"
  tools/wine-run.sh build/windows/ui/ohmira.exe >/dev/null 2>&1 &
  app=$!
  box=$(window Ohmira)
  shot "$dpi-0-disclaimer"
  xdotool windowactivate --sync "$box" key Return
  sleep 1
  main=$(window Ohmira)
  xdotool windowactivate --sync "$main"
  shot "$dpi-1-home"
  for page in 2-cross-section 3-breaker 4-conductor; do
    xdotool key ctrl+Tab
    shot "$dpi-$page"
  done
  "$WINESERVER" -k 2>/dev/null || true
  wait "$app" 2>/dev/null || true
done
