#!/usr/bin/env bash
# Runs a command on an X display of its own (Xvfb, no window manager) and ends the display
# after it; several can run at once, as the server picks a free display number itself.
#   tools/xvfb-test.sh command [arguments...]
set -euo pipefail
ready=$(mktemp)
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$ready" >/dev/null 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null || true; rm -f "$ready"' EXIT
for _ in $(seq 100); do
  [[ -s "$ready" ]] && break
  kill -0 "$server" 2>/dev/null || { echo "Xvfb ended before it was ready" >&2; exit 1; }
  sleep 0.1
done
[[ -s "$ready" ]] || { echo "Xvfb was not ready within 10 s" >&2; exit 1; }
export DISPLAY=:$(head -n 1 "$ready")
"$@"
