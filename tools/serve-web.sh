#!/usr/bin/env bash
# Builds the browser program and serves its site on this machine as a host serves it: Debian's
# nginx over https and HTTP/2 with the site's rules, at https://127.0.0.1:8443/ (or the port
# given), in the foreground until Ctrl+C. Its configuration, certificate (made once, for
# localhost and 127.0.0.1), pid, logs and temporary files are in build/web/nginx; run as root,
# its workers are www-data's and serve a copy of the site taken at the start (tools/nginx.py).
#   tools/serve-web.sh [port]
set -euo pipefail
source "$(dirname "$0")/lib.sh"
cd "$OHMIRA_ROOT"
tools/deps.sh web
locked cmake --preset web >/dev/null
locked cmake --build --preset web --target ohmira service_worker -j"$(nproc)"
exec /usr/bin/python3 tools/nginx.py build/web/site build/web/nginx "${1:-8443}"
