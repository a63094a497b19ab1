#!/usr/bin/env bash
# The core's figures in the x87 unit and in the software extended real, side by side: x86-64 with
# long double (preset core), x86-64 with OHMIRA_SOFT_EXTENDED (core-soft) and WebAssembly under
# Node.js (wasm-core). Builds extended_bench in the three, runs each in turn, and prints the
# medians in nanoseconds a call with the ratios to x87; a keystroke on the cross-section page
# (one conversion) is held against 5 us in WebAssembly.
#   bench/extended.sh [repeats, default 3]
set -euo pipefail
cd "$(dirname "$0")/.."
repeats=${1:-3}
tools/deps.sh core >/dev/null
tools/deps.sh wasm >/dev/null

for preset in core core-soft wasm-core; do
  # The machine is shared: every configure and build waits for the others on one lock.
  flock /tmp/ohmira-build.lock cmake --preset "$preset" >/dev/null
  flock /tmp/ohmira-build.lock cmake --build --preset "$preset" -j2 --target extended_bench >/dev/null
done

declare -A figures
run() {  # run NAME COMMAND...: keeps each case's best median over the repeats
  local name=$1 line label value
  shift
  while IFS= read -r line; do
    label=${line%%  *}
    value=${line##* }
    [[ $label == case ]] && continue
    local key="$name|$label"
    if [[ -z ${figures[$key]:-} ]] || awk -v a="$value" -v b="${figures[$key]}" 'BEGIN { exit !(a < b) }'; then
      figures[$key]=$value
    fi
    labels[$label]=1
  done < <("$@")
}
declare -A labels
for ((i = 0; i < repeats; ++i)); do
  # Alternating, so that a slow spell of the machine falls on all three alike.
  # Each run also waits for the lock, so that no build shares the machine with it.
  run x87 flock /tmp/ohmira-build.lock build/core/bench/extended_bench
  run soft flock /tmp/ohmira-build.lock build/core-soft/bench/extended_bench
  run wasm flock /tmp/ohmira-build.lock node build/wasm-core/bench/extended_bench.js
done

printf '%-28s %10s %10s %10s %8s %8s\n' "ns a call (best of $repeats)" x87 soft wasm soft/x87 wasm/x87
for label in "ParseReal" "FormatReal" "DiameterToSection 2,5" "SectionToDiameter 10" \
  "SizeBreaker 1-phase 2300" "SizeBreaker 3-phase 2300" "SizeBreaker unreadable 23x"; do
  x=${figures[x87|$label]} s=${figures[soft|$label]} w=${figures[wasm|$label]}
  printf '%-28s %10s %10s %10s %8s %8s\n' "$label" "$x" "$s" "$w" \
    "$(awk -v a="$s" -v b="$x" 'BEGIN { printf "%.2f", a / b }')" \
    "$(awk -v a="$w" -v b="$x" 'BEGIN { printf "%.2f", a / b }')"
done
for label in "DiameterToSection 2,5" "SectionToDiameter 10"; do
  awk -v w="${figures[wasm|$label]}" -v l="$label" \
    'BEGIN { printf "keystroke %s in wasm: %.2f us (aim: below 5 us) %s\n", l, w / 1000, (w < 5000 ? "met" : "MISSED") }'
done
