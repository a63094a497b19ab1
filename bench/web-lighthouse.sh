#!/usr/bin/env bash
# Lighthouse (npm, pinned in bench/web/package-lock.json) scores the site as a phone sees it,
# its mobile profile in Debian's headless Chromium: accessibility, best practices and
# performance, each the median of 3 runs (or $1), with the site served as it is and served
# compressed. Aims: 100, at least 95, at least 95.
set -euo pipefail
source "$(dirname "$0")/../tools/lib.sh"
cd "$OHMIRA_ROOT"
runs=${1:-3}
tools/deps.sh web >/dev/null
locked cmake --preset web >/dev/null
locked cmake --build --preset web -j2 --target ohmira service_worker >/dev/null
tool=build/web/lighthouse
mkdir -p "$tool"
cp bench/web/package.json bench/web/package-lock.json "$tool/"
(cd "$tool" && npm ci --no-audit --no-fund --loglevel=error >/dev/null)

# As Python's http.server serves the site (nothing compressed), then as a host that compresses.
scores() {
  local how=$1 port server
  port=$(/usr/bin/python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
  /usr/bin/python3 bench/web/serve.py build/web/site "$port" ${2:-} &
  server=$!
  for _ in $(seq 50); do
    curl -sf "http://127.0.0.1:$port/" >/dev/null && break
    sleep 0.1
  done
  for ((i = 1; i <= runs; ++i)); do
    CHROME_PATH=$(command -v chromium) "$tool/node_modules/.bin/lighthouse" \
      "http://127.0.0.1:$port/" --quiet --output=json --output-path="$work/run$i.json" \
      --only-categories=accessibility,best-practices,performance \
      --chrome-flags="--headless=new --disable-gpu $sandbox"
  done
  kill $server
  /usr/bin/python3 - "$work" "$runs" "$how" <<'PY'
import json, statistics, sys
work, runs, how = sys.argv[1], int(sys.argv[2]), sys.argv[3]
reports = [json.load(open("%s/run%d.json" % (work, i))) for i in range(1, runs + 1)]
print("Lighthouse %s, mobile profile, %s, %d runs, %s" % (
    reports[0]["lighthouseVersion"], reports[0]["environment"]["hostUserAgent"].split(" ")[-2],
    runs, how))
for key, aim in (("accessibility", 100), ("best-practices", 95), ("performance", 95)):
    scores = [round(r["categories"][key]["score"] * 100) for r in reports]
    print("  %-15s %3d (runs: %s; aim %s%d)" % (key, statistics.median(scores),
          ", ".join(map(str, scores)), "" if aim == 100 else ">= ", aim))
last = reports[-1]
for audit in ("first-contentful-paint", "largest-contentful-paint", "total-blocking-time",
              "cumulative-layout-shift", "speed-index"):
    print("  %-25s %s" % (audit, last["audits"][audit]["displayValue"]))
for key in ("accessibility", "best-practices", "performance"):
    for ref in last["categories"][key]["auditRefs"]:
        audit = last["audits"][ref["id"]]
        if ref["weight"] and audit["score"] is not None and audit["score"] < 1:
            print("  below full in %s: %s (%s)" % (key, audit["title"], audit.get("displayValue", "")))
PY
}

sandbox=""
[[ $(id -u) == 0 ]] && sandbox="--no-sandbox"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
scores "served uncompressed (Python's http.server)"
scores "served with gzip -9" --gzip
