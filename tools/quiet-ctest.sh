#!/usr/bin/env bash
# Runs ctest quietly into a log; prints its summary, or the whole log when something failed.
#   tools/quiet-ctest.sh [ctest arguments...]
set -uo pipefail
log=$(mktemp)
trap 'rm -f "$log"' EXIT
if ctest "$@" --output-on-failure >"$log" 2>&1; then
  grep -E 'tests passed|Total Test time' "$log"
else
  cat "$log"
  exit 1
fi
