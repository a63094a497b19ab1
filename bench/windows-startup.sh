#!/usr/bin/env bash
# Start-up time and memory of the Windows program against a bare Win32 window (bench/win32/),
# both under Wine on an Xvfb display of their own, in one prefix with a warm Wine server: the two
# run alternately, 21 times each (or $1), and the medians and ratios are printed. Wine's own
# start of a process is in both figures, so the ratio bounds Wine as much as the program.
# Then the in-process figures for one keystroke and one pick, and the sizes of what is delivered.
# With WINEARCH=win32: the 32-bit program against a bare 32-bit window, in a 32-bit prefix.
set -euo pipefail
source "$(dirname "$0")/../tools/lib.sh"
root=$OHMIRA_ROOT
cd "$root"
runs=${1:-21}
if [[ "${WINEARCH:-}" == win32 ]]; then
  preset=windows-x86 targets=(ohmira bare_window ui_bench keep_desktop)
else
  preset=windows targets=(ohmira installer bare_window ui_bench keep_desktop)
fi
windows=$root/build/$preset
release=$root/build/release

if [[ -z "${OHMIRA_OWN_DISPLAY:-}" ]]; then
  tools/deps.sh "$preset" >/dev/null
  [[ -f "$release/CMakeCache.txt" ]] || locked cmake --preset release >/dev/null
  locked cmake --build "$release" -j2 --target startup_watch >/dev/null
  locked cmake --preset "$preset" -DOHMIRA_BENCH=ON -DOHMIRA_TESTS=ON >/dev/null
  locked cmake --build "$windows" -j2 --target "${targets[@]}" >/dev/null
fi
own_display "$0" "$@"

use_prefix "$windows/bench-prefix"
wine=$WINE
server=$WINESERVER
trap '"$server" -k 2>/dev/null || true' EXIT
tools/wine-prefix.sh 96
tools/wine-warm.sh "$windows"

watch=$release/bench/startup_watch
source bench/stats.sh
ours_ms=() ours_kb=() bare_ms=() bare_kb=() ours_main=()
# One run of each first, unrecorded: the first start of a program in a prefix loads its pages.
"$watch" --override-redirect --dismiss "$wine" "$windows/ui/ohmira.exe" >/dev/null 2>&1 || true
"$watch" --override-redirect "$wine" "$windows/bench/bare_window.exe" >/dev/null 2>&1 || true
# A desktop session publishes its X resources (xrdb); a bare Xvfb has none, and then Xlib reads
# ~/.Xdefaults anew each time Wine asks for a resource, which it does whenever it selects a font.
# Set while Wine's desktop holds the display, or Xvfb resets and forgets it.
xprop -root -f RESOURCE_MANAGER 8s -set RESOURCE_MANAGER "Xft.dpi: 96"
xprop -root RESOURCE_MANAGER | grep -q 'Xft.dpi' || { echo "could not set RESOURCE_MANAGER" >&2; exit 1; }
for _ in $(seq "$runs"); do
  out=$("$watch" --override-redirect --dismiss "$wine" "$windows/ui/ohmira.exe" 2>/dev/null)
  ours_ms+=("$(field first-window-ms <<<"$out")") ours_kb+=("$(field rss-kb <<<"$out")")
  ours_main+=("$(field main-window-ms <<<"$out")")
  out=$("$watch" --override-redirect "$wine" "$windows/bench/bare_window.exe" 2>/dev/null)
  bare_ms+=("$(field first-window-ms <<<"$out")") bare_kb+=("$(field rss-kb <<<"$out")")
done

om=$(median "${ours_ms[@]}") bm=$(median "${bare_ms[@]}")
ok=$(median "${ours_kb[@]}") bk=$(median "${bare_kb[@]}")
LC_ALL=C
echo "runs: $runs each, alternating, under Wine $("$wine" --version 2>/dev/null) with a warm server"
echo "start-up to the first frame of the first window: ours ${om} ms, bare ${bm} ms, ratio $(ratio "$om" "$bm")"
echo "start-up, each run against the bare run beside it: median ratio $(paired_median ours_ms bare_ms) (target <= 1.10)"
echo "resident memory 0.5 s after the main window's first frame (all four pages made by then): ours ${ok} kB, bare ${bk} kB, ratio $(ratio "$ok" "$bk") (target <= 1.25)"
echo "from Return in the disclaimer to the main window's first frame: $(median "${ours_main[@]}") ms"
echo "all start-up times, ours: ${ours_ms[*]}"
echo "all start-up times, bare: ${bare_ms[*]}"

"$wine" "$windows/bench/ui_bench.exe" 2>/dev/null | tr -d '\r'

setup=$(setup_exe "$windows")
echo "size of ohmira.exe: $(stat -c %s "$windows/ui/ohmira.exe") bytes"
[[ -z "$setup" ]] || echo "size of $(basename "$setup"): $(stat -c %s "$setup") bytes"
echo "size of the bare window: $(stat -c %s "$windows/bench/bare_window.exe") bytes"
