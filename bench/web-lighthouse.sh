#!/usr/bin/env bash
# Lighthouse (npm, pinned in bench/web/package-lock.json) scores the site as a phone sees it,
# its mobile profile in Debian's headless Chromium: accessibility, best practices and
# performance, each the median of 3 runs (or $1). Aims: 100, at least 95, at least 95.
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

port=$(/usr/bin/python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
/usr/bin/python3 -m http.server --bind 127.0.0.1 --directory build/web/site "$port" >/dev/null 2>&1 &
server=$!
work=$(mktemp -d)
trap 'kill $server 2>/dev/null; rm -rf "$work"' EXIT
for _ in $(seq 50); do
  curl -sf "http://127.0.0.1:$port/" >/dev/null && break
  sleep 0.1
done

sandbox=""
[[ $(id -u) == 0 ]] && sandbox="--no-sandbox"
for ((i = 1; i <= runs; ++i)); do
  CHROME_PATH=$(command -v chromium) "$tool/node_modules/.bin/lighthouse" \
    "http://127.0.0.1:$port/" --quiet --output=json --output-path="$work/run$i.json" \
    --only-categories=accessibility,best-practices,performance \
    --chrome-flags="--headless=new --disable-gpu $sandbox" --locale=cs
done
/usr/bin/python3 - "$work" "$runs" <<'PY'
import json, statistics, sys
work, runs = sys.argv[1], int(sys.argv[2])
reports = [json.load(open("%s/run%d.json" % (work, i))) for i in range(1, runs + 1)]
print("Lighthouse %s, mobile profile, %s, %d runs" % (
    reports[0]["lighthouseVersion"], reports[0]["environment"]["hostUserAgent"].split(" ")[-2], runs))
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
