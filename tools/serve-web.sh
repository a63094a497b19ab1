#!/usr/bin/env bash
# Builds the browser program and serves its site on this machine, for a look:
# http://localhost:8000/ (or the port given). Any static web server serves build/web/site alike.
#   tools/serve-web.sh [port]
set -euo pipefail
source "$(dirname "$0")/lib.sh"
cd "$OHMIRA_ROOT"
tools/deps.sh web
locked cmake --preset web -DOHMIRA_TESTS=OFF >/dev/null
locked cmake --build --preset web --target ohmira service_worker -j"$(nproc)"
port=${1:-8000}
echo "Ohmira: http://localhost:$port/ (Ctrl+C ends)"
# Python's server gives .wasm its type, application/wasm, as a browser wants it.
exec /usr/bin/python3 -m http.server --bind 127.0.0.1 --directory build/web/site "$port"
