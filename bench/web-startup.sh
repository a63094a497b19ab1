#!/usr/bin/env bash
# The browser program in headless Chromium: from navigation to the first paint of the disclaimer
# against a bare page whose WebAssembly module (same toolchain) shows one text, the two loaded
# alternately 21 times each (or $1, 15 at least), as first visits (everything emptied) and as
# return visits (ours from its service worker's cache, the bare page from the browser's), at the
# machine's speed and with the CPU slowed 4x; each as medians and as the median of the paired
# ratios; on first visits also the same page without the program (its files, fonts, style and
# the box the page opens, no program run), whose distance to ours is the program's own. Then the
# time from the first paint to the program's taking the box over, and, with Enter in the frame
# after the paint, to the main window's first frame with its pictures, at both speeds; first
# visits in WebKitGTK, each on an origin of its own; what the first paint needs and what the largest contentful paint is; the bytes of
# everything the page loads, compressed; and one keystroke in Průměr up to the updated Průřez,
# inside the page.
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
LC_ALL=C
echo "runs: $runs pairs of each kind, alternating, in $(chromium --version 2>/dev/null | head -n 1)"
# paints PAGE SPEED VISIT: the first paints web-bench.py gave for one kind of load, in its order.
paints() { awk -v p="$1" -v s="$2" -v v="$3" '$1 == p && $2 == s && $3 == v { print $4 }' <<<"$out"; }
for speed in normal cpu4x; do
  for visit in first return; do
    ours_ms=($(paints ours $speed $visit))
    bare_ms=($(paints bare $speed $visit))
    om=$(median "${ours_ms[@]}") bm=$(median "${bare_ms[@]}")
    aim=""
    [[ $visit == first ]] || aim=" (aim <= 1.25)"
    echo "first paint, $visit visits, CPU $speed: ours ${om} ms (the disclaimer), bare ${bm} ms; median of the paired ratios $(paired_median ours_ms bare_ms)$aim"
    echo "  ours: ${ours_ms[*]}"
    echo "  bare: ${bare_ms[*]}"
    [[ $visit == first ]] || continue
    # What is the program's own: the same page without it (floor.html, bench/web-bench.py).
    floor_ms=($(paints floor $speed first))
    main_ms=($(awk -v s="$speed" '$1 == "main" && $2 == s { $1 = $2 = ""; print }' <<<"$out"))
    ((${#floor_ms[@]})) || { echo "  the main window (Enter in the frame after the first paint), from navigation: $(median "${main_ms[@]}") ms"; continue; }
    fm=$(median "${floor_ms[@]}")
    echo "first paint, first visits, CPU $speed, of the same page without the program (its files, fonts, style and box): $fm ms; median of the paired ratios to the bare page $(paired_median floor_ms bare_ms); ours to it $(paired_median ours_ms floor_ms) (aim <= 1.10)"
    echo "  the main window (Enter in the frame after the first paint), from navigation: $(median "${main_ms[@]}") ms; the page without the program's first paint + 150 ms: $(awk -v f="$fm" 'BEGIN { printf "%.1f", f + 150 }') ms (aim: within it at 4x)"
  done
done
ours_ms=($(paints ours webkit first)) bare_ms=($(paints bare webkit first)) floor_ms=($(paints floor webkit first))
echo "first frame with the box, first visits, WebKitGTK $(dpkg-query -W -f='${Version}' libwebkit2gtk-4.1-0 2>/dev/null): ours $(median "${ours_ms[@]}") ms, bare $(median "${bare_ms[@]}") ms; median of the paired ratios ours to bare $(paired_median ours_ms bare_ms) (aim <= 1.25)"
echo "  ours: ${ours_ms[*]}"
echo "  bare: ${bare_ms[*]}"
if ((${#floor_ms[@]})); then
  echo "  without the program: ${floor_ms[*]} (median $(median "${floor_ms[@]}") ms; ours to it $(paired_median ours_ms floor_ms))"
fi
grep -v -E '^(ours|bare|floor|main) ' <<<"$out"

# The files the site holds for the page (no compressed copies), under their hashed names.
loaded=()
while IFS= read -r file; do loaded+=("$site/$file"); done < <(
  cd "$site" && find . -type f ! -name '*.br' ! -name '*.gz' ! -name 'bare*' ! -name LICENSE.txt |
    sed 's|^\./||' | sort)
raw=$(cat "${loaded[@]}" | wc -c)
gz=$(for f in "${loaded[@]}"; do gzip -9c "$f"; done | wc -c)
br=$(for f in "${loaded[@]}"; do brotli -c -q 11 "$f"; done | wc -c)
echo "everything the site holds for the page: $raw bytes; gzip -9 $gz bytes; brotli $br bytes"
for f in "${loaded[@]}"; do printf '  %-40s %7d bytes, gzip -9 %7d\n' "${f#$site/}" "$(stat -c %s "$f")" "$(gzip -9c "$f" | wc -c)"; done
