#!/usr/bin/env bash
# Lighthouse (npm, pinned in bench/web/package-lock.json) scores the site as a phone sees it,
# its mobile profile in Debian's headless Chromium on two cores (taskset -c 0,1): accessibility,
# best practices and performance with its figures, each the median of 3 runs (or $1), for the
# site and for the bare page (bench/web/bare.html), both served compressed (bench/web/serve.py
# --gzip). Aims for the site: performance, accessibility and best practices 100, the largest
# contentful paint at most 1.5 s, total blocking time at most 100 ms.
set -euo pipefail
source "$(dirname "$0")/../tools/lib.sh"
cd "$OHMIRA_ROOT"
runs=${1:-3}
tools/deps.sh web >/dev/null
locked cmake --preset web -DOHMIRA_BENCH=ON >/dev/null
locked cmake --build --preset web -j2 --target ohmira service_worker bare_page >/dev/null
tool=build/web/lighthouse
mkdir -p "$tool"
cp bench/web/package.json bench/web/package-lock.json "$tool/"
(cd "$tool" && npm ci --no-audit --no-fund --loglevel=error >/dev/null)
site=build/web/site
cp build/web/site-bench/bare_page.js build/web/site-bench/bare_page.wasm \
  build/web/site-bench/bare.html "$site/"

sandbox=""
[[ $(id -u) == 0 ]] && sandbox="--no-sandbox"
work=$(mktemp -d)
port=$(/usr/bin/python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
/usr/bin/python3 bench/web/serve.py "$site" "$port" --gzip &
server=$!
trap 'kill $server 2>/dev/null || true; rm -rf "$work" "$site"/bare_page.js "$site"/bare_page.wasm "$site"/bare.html' EXIT
for _ in $(seq 50); do
  curl -sf "http://127.0.0.1:$port/" >/dev/null && break
  sleep 0.1
done

for page in index.html bare.html; do
  for ((i = 1; i <= runs; ++i)); do
    CHROME_PATH=$(command -v chromium) taskset -c 0,1 "$tool/node_modules/.bin/lighthouse" \
      "http://127.0.0.1:$port/$page" --quiet --output=json --output-path="$work/$page.$i.json" \
      --only-categories=accessibility,best-practices,performance \
      --chrome-flags="--headless=new --disable-gpu $sandbox"
  done
  /usr/bin/python3 - "$work" "$runs" "$page" <<'PY'
import json, statistics, sys
work, runs, page = sys.argv[1], int(sys.argv[2]), sys.argv[3]
reports = [json.load(open("%s/%s.%d.json" % (work, page, i))) for i in range(1, runs + 1)]
print("Lighthouse %s, mobile profile, %s, %d runs, %s served with gzip -9 on two cores" % (
    reports[0]["lighthouseVersion"], reports[0]["environment"]["hostUserAgent"].split(" ")[-2],
    runs, "the site" if page == "index.html" else "the bare page"))
for key in ("performance", "accessibility", "best-practices"):
    scores = [round(r["categories"][key]["score"] * 100) for r in reports]
    print("  %-15s %3d (runs: %s; aim 100)" % (key, statistics.median(scores),
          ", ".join(map(str, scores))))
for audit, aim in (("first-contentful-paint", ""), ("largest-contentful-paint", " (aim <= 1.5 s)"),
                   ("total-blocking-time", " (aim <= 100 ms)"), ("cumulative-layout-shift", ""),
                   ("speed-index", "")):
    values = sorted(r["audits"][audit]["numericValue"] for r in reports)
    unit = "" if audit == "cumulative-layout-shift" else " ms"
    print("  %-25s %s%s%s (runs: %s)" % (audit, round(values[len(values) // 2], 3), unit, aim,
          ", ".join(str(round(v, 3)) for v in values)))
last = reports[-1]
for key in ("accessibility", "best-practices", "performance"):
    for ref in last["categories"][key]["auditRefs"]:
        audit = last["audits"][ref["id"]]
        if ref["weight"] and audit["score"] is not None and audit["score"] < 1:
            print("  below full in %s: %s (%s)" % (key, audit["title"], audit.get("displayValue", "")))
PY
done
