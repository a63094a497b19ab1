#!/usr/bin/env bash
# Lighthouse (npm, pinned in bench/web/package-lock.json) scores the site as a phone sees it,
# its mobile profile in Debian's headless Chromium on two cores (taskset -c 0,1): accessibility,
# best practices and performance with its figures, each the median of 3 runs (or $1): the site as
# a host serves it (nginx over https with the site's rules, tools/nginx.py; Chromium told to take
# its certificate), then the site and the bare page (bench/web/bare.html) served alike with gzip
# by Python (bench/web/serve.py --gzip), the bare page being its twin. For each, what the
# simulation of the last run waits for before the largest contentful paint: each request's
# simulated start and end with its bytes, and the main-thread tasks. Aims for the site:
# performance, accessibility and best practices 100, the largest contentful paint at most 1.5 s,
# total blocking time at most 100 ms.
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
free_port() { /usr/bin/python3 -c 'import sys; sys.path.insert(0, "tools"); import nginx; print(nginx.free_port())'; }
port=$(free_port)
/usr/bin/python3 bench/web/serve.py "$site" "$port" --gzip &
server=$!
secure_port=$(free_port)
/usr/bin/python3 tools/nginx.py "$site" "$work/nginx" "$secure_port" >/dev/null &
nginx=$!
trap 'kill $server $nginx 2>/dev/null || true; wait; rm -rf "$work" "$site"/bare_page.js "$site"/bare_page.wasm "$site"/bare.html' EXIT
for _ in $(seq 100); do
  curl -sf "http://127.0.0.1:$port/" >/dev/null && curl -skf "https://127.0.0.1:$secure_port/" >/dev/null && break
  sleep 0.1
done

for run in "nginx https://127.0.0.1:$secure_port/" "site http://127.0.0.1:$port/index.html" \
           "bare http://127.0.0.1:$port/bare.html"; do
  name=${run%% *} address=${run#* }
  for ((i = 1; i <= runs; ++i)); do
    # The last run also keeps the simulation of its largest contentful paint (LANTERN_DEBUG).
    debug=()
    ((i == runs)) && debug=(env LANTERN_DEBUG=1)
    mkdir -p "$work/$name.$i"
    CHROME_PATH=$(command -v chromium) "${debug[@]}" taskset -c 0,1 \
      "$tool/node_modules/.bin/lighthouse" \
      "$address" --quiet --output=json --output-path="$work/$name.$i/report.json" \
      --only-categories=accessibility,best-practices,performance ${debug:+--save-assets} \
      --chrome-flags="--headless=new --disable-gpu --ignore-certificate-errors $sandbox"
  done
  /usr/bin/python3 - "$work" "$runs" "$name" <<'PY'
import json, statistics, sys
work, runs, name = sys.argv[1], int(sys.argv[2]), sys.argv[3]
reports = [json.load(open("%s/%s.%d/report.json" % (work, name, i))) for i in range(1, runs + 1)]
print("Lighthouse %s, mobile profile, %s, %d runs on two cores, %s" % (
    reports[0]["lighthouseVersion"], reports[0]["environment"]["hostUserAgent"].split(" ")[-2],
    runs, {"nginx": "the site from nginx over https (HTTP/2, brotli, the site's headers)",
           "site": "the site served with gzip -9 by Python",
           "bare": "the bare page served with gzip -9 by Python"}[name]))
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
# What Lighthouse's simulation of the last run waits for before the largest contentful paint: the
# requests (simulated start and end, bytes on the wire) and the page's main-thread tasks.
simulated = json.load(open("%s/%s.%d/report-pessimisticLargestContentfulPaint.trace.json"
                           % (work, name, runs)))
events = simulated["traceEvents"] if isinstance(simulated, dict) else simulated
start = min(e["ts"] for e in events if e.get("name") == "ResourceSendRequest")
sent, ended = {}, {}
for e in events:
    data = e.get("args", {}).get("data", {})
    if e.get("name") == "ResourceSendRequest":
        sent[data["requestId"]] = (data["url"], (e["ts"] - start) / 1000)
    elif e.get("name") == "ResourceFinish":
        ended[data["requestId"]] = (e["ts"] - start) / 1000
sizes = {item["url"]: item["transferSize"]
         for item in last["audits"]["network-requests"]["details"]["items"]}
requests = sorted((ended.get(k, 0), url, at) for k, (url, at) in sent.items())
print("  simulated before the largest contentful paint (last run): " + "; ".join(
    "%s %d-%d ms (%d B)" % (url.split("/")[-1] or url, at, end, sizes.get(url, 0))
    for end, url, at in requests))
tasks = [e["dur"] / 1000 for e in events if e.get("name") == "Task" and e.get("ph") == "X"]
print("  simulated main-thread tasks in it: %d ms in %d tasks, the longest %d ms" % (
    sum(tasks), len(tasks), max(tasks, default=0)))
PY
done
