#!/usr/bin/env bash
# The browser program in headless Chromium: from navigation to the first paint of the disclaimer
# against a bare page whose WebAssembly module (same toolchain) shows one text, the two loaded
# alternately 21 times each (or $1) with the browser's cache emptied before each; the medians and
# the median of the paired ratios. Then the bytes of everything the page loads, compressed, and
# one keystroke in Průměr up to the updated Průřez, inside the page.
set -euo pipefail
source "$(dirname "$0")/../tools/lib.sh"
cd "$OHMIRA_ROOT"
runs=${1:-21}
tools/deps.sh web >/dev/null
locked cmake --preset web -DOHMIRA_BENCH=ON >/dev/null
locked cmake --build --preset web -j2 --target ohmira service_worker bare_page >/dev/null
site=build/web/site
cp build/web/site-bench/bare_page.js build/web/site-bench/bare_page.wasm \
  build/web/site-bench/bare.html "$site/"
trap 'rm -f "$site"/bare_page.js "$site"/bare_page.wasm "$site"/bare.html' EXIT

out=$(/usr/bin/python3 bench/web-bench.py --site "$site" --runs "$runs")
source bench/stats.sh
ours_ms=($(field ours <<<"$out")) bare_ms=($(field bare <<<"$out"))
om=$(median "${ours_ms[@]}") bm=$(median "${bare_ms[@]}")
LC_ALL=C
echo "runs: $runs each, alternating, in $(chromium --version 2>/dev/null | head -n 1)"
echo "navigation to the first paint: ours ${om} ms (the disclaimer), bare ${bm} ms, ratio $(ratio "$om" "$bm") (target <= 1.15)"
echo "each run against the bare run beside it: median ratio $(paired_median ours_ms bare_ms)"
echo "all times, ours: ${ours_ms[*]}"
echo "all times, bare: ${bare_ms[*]}"
grep -v -E '^(ours|bare) ' <<<"$out"

loaded=("$site"/{index.html,ohmira.css,ohmira.js,ohmira.wasm,manifest.webmanifest,sw.js} "$site"/fonts/*.woff2 "$site"/icons/*.png)
raw=$(cat "${loaded[@]}" | wc -c)
gz=$(for f in "${loaded[@]}"; do gzip -9c "$f"; done | wc -c)
line="everything the page loads: $raw bytes; gzip -9 $gz bytes"
if command -v brotli >/dev/null; then
  line+="; brotli $(for f in "${loaded[@]}"; do brotli -c -q 11 "$f"; done | wc -c) bytes"
fi
echo "$line (target <= 400 KB compressed)"
for f in "${loaded[@]}"; do printf '  %-24s %7d bytes, gzip -9 %7d\n' "${f#$site/}" "$(stat -c %s "$f")" "$(gzip -9c "$f" | wc -c)"; done
