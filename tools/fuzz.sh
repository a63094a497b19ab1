#!/usr/bin/env bash
# Builds the libFuzzer targets in build/fuzz and runs each one, in turn, on a copy of its seed
# corpus; prints per target the executions, executions per second and what was found.
# Usage: tools/fuzz.sh [seconds per target, default 300]
# Exits non-zero when any target found an input; those inputs are in build/fuzz/run/*/findings.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
cd "$OHMIRA_ROOT"

seconds=${1:-300}
if ! [[ $seconds =~ ^[1-9][0-9]*$ ]]; then
  echo "usage: $0 [seconds per target]" >&2
  exit 2
fi
build=build/fuzz
targets=(fuzz_parse fuzz_format fuzz_breaker fuzz_extended)

# The machine is shared: every configure and build waits for the others on one lock.
locked cmake --preset fuzz >/dev/null
locked cmake --build "$build" -j2 --target "${targets[@]}"

found=0
for target in "${targets[@]}"; do
  run=$build/run/$target
  rm -rf "$run"
  mkdir -p "$run/corpus" "$run/findings"
  cp fuzz/corpus/"$target"/* "$run/corpus/"
  # As in fuzz/CMakeLists.txt: one long double is ten bytes, the text targets share a dictionary.
  options=(-dict=fuzz/number.dict)
  [[ $target != fuzz_format ]] || options=(-max_len=10)
  [[ $target != fuzz_extended ]] || options=(-max_len=21)

  echo "== $target: ${seconds}s"
  status=0
  "$build/fuzz/$target" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
    -artifact_prefix="$run/findings/" "${options[@]}" "$run/corpus" >"$run/log.txt" 2>&1 ||
    status=$?

  units=$(sed -n 's/^stat::number_of_executed_units: *\([0-9]*\).*/\1/p' "$run/log.txt" | tail -n 1)
  read -r runs secs < <(sed -n 's/^Done \([0-9]*\) runs in \([0-9]*\) second.*/\1 \2/p' \
    "$run/log.txt" | tail -n 1) || true
  units=${units:-${runs:-0}}
  if [[ -n ${secs:-} && $secs -gt 0 ]]; then
    rate=$((units / secs))
  else
    # A crash ends the run before the "Done" line; the final stats still carry a rate.
    rate=$(sed -n 's/^stat::average_exec_per_sec: *\([0-9]*\).*/\1/p' "$run/log.txt" | tail -n 1)
  fi
  echo "   executions: $units   exec/s: ${rate:-?}"

  findings=$(find "$run/findings" -type f | sort)
  if [[ $status -ne 0 || -n $findings ]]; then
    found=1
    echo "   FOUND (exit $status): ${findings:-no input saved}"
    grep -m 3 -E '^(PROPERTY FAILED|SUMMARY|==[0-9]+== ?ERROR)' "$run/log.txt" |
      sed 's/^/   /' || true
  else
    echo "   found: nothing"
  fi
  unset runs secs
done
exit "$found"
