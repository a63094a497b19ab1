#!/usr/bin/env bash
# Runs the calculator under Xvfb with a Czech locale and saves PNG screenshots of the disclaimer
# and of each page into the given folder (default build/screenshots).
set -euo pipefail
cd "$(dirname "$0")/.."
tools/deps.sh screenshots
out=${1:-build/screenshots}
binary=${OHMIRA_BINARY:-build/release/ui/ohmira}
mkdir -p "$out"
source tools/xvfb.sh
app=""
start_xvfb 1024x768x24
trap 'kill $app "$XVFB_PID" 2>/dev/null || true' EXIT

LC_ALL=cs_CZ.UTF-8 LANG=cs_CZ.UTF-8 "$binary" &
app=$!

window() {  # waits for a window whose name is $1 and prints its id
  for _ in $(seq 100); do
    id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | tail -n 1 || true)
    [[ -n "$id" ]] && { echo "$id"; return; }
    sleep 0.1
  done
  echo "no window named $1" >&2
  exit 1
}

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
