#!/usr/bin/env bash
# Start-up time and memory of the calculator against a bare Qt window, side by side under Xvfb:
# the two run alternately, 31 times each (or $1: nine at least), and the medians and ratios are
# printed; a start-up varies by some milliseconds from one run to the next.
# Then the in-process figures for one keystroke and one pick.
set -euo pipefail
source "$(dirname "$0")/../tools/lib.sh"
cd "$OHMIRA_ROOT"
runs=${1:-31}
build=build/release
locked cmake --build --preset release -j2 \
  --target ohmira bare_window startup_watch ui_bench >/dev/null

start_xvfb
trap 'kill "$XVFB_PID" 2>/dev/null || true' EXIT
export LC_ALL=cs_CZ.UTF-8 QT_QPA_PLATFORM=xcb

source bench/stats.sh
ours_ms=() ours_kb=() bare_ms=() bare_kb=() ours_map=() bare_map=() ours_main=()
for _ in $(seq "$runs"); do
  out=$("$build/bench/startup_watch" --dismiss "$build/ui/ohmira" 2>/dev/null)
  ours_ms+=("$(field first-window-ms <<<"$out")") ours_kb+=("$(field rss-kb <<<"$out")")
  ours_map+=("$(field first-map-ms <<<"$out")") ours_main+=("$(field main-window-ms <<<"$out")")
  out=$("$build/bench/startup_watch" "$build/bench/bare_window" 2>/dev/null)
  bare_ms+=("$(field first-window-ms <<<"$out")") bare_kb+=("$(field rss-kb <<<"$out")")
  bare_map+=("$(field first-map-ms <<<"$out")")
done

om=$(median "${ours_ms[@]}") bm=$(median "${bare_ms[@]}")
ok=$(median "${ours_kb[@]}") bk=$(median "${bare_kb[@]}")
echo "runs: $runs each, alternating"
LC_ALL=C
echo "start-up to the first frame of the first window: ours ${om} ms, bare ${bm} ms, ratio $(ratio "$om" "$bm") (target <= 1.15)"
echo "resident memory with the main window shown: ours ${ok} kB, bare ${bk} kB, ratio $(ratio "$ok" "$bk") (target <= 1.25)"
echo "start-up, each run against the bare run beside it: median ratio $(paired_median ours_ms bare_ms) (a slow spell of the machine falls on both)"
echo "mapping of the first window (before any frame): ours $(median "${ours_map[@]}") ms, bare $(median "${bare_map[@]}") ms"
echo "from Return in the disclaimer to the main window's first frame: $(median "${ours_main[@]}") ms"
echo "all start-up times, ours: ${ours_ms[*]}"
echo "all start-up times, bare: ${bare_ms[*]}"

QT_QPA_PLATFORM=offscreen "$build/bench/ui_bench" --benchmark_repetitions=5 \
  --benchmark_report_aggregates_only=true 2>/dev/null | grep -E 'layout|median|Benchmark'
