#!/usr/bin/env bash
# Runs a Windows program under Wine (64-bit), in the prefix of the Windows tests unless one is
# set: quiet, with no menu entries written into the real home, on the display that is set. A run
# that fails says how it ended, since a program that Wine could not start prints nothing itself.
#
# One failure is Wine's own and is survived: Wine ending before the program ran because the page
# it maps for every Windows program was taken ("failed to map the shared user data", which
# tools/wine-loader.sh makes rare where it may turn address randomization off). When exactly that
# ends a run that printed nothing of its own, the run is started once more, with a line saying so.
#   tools/wine-run.sh program.exe [arguments...]
set -euo pipefail
source "$(dirname "$0")/lib.sh"
use_prefix "${WINEPREFIX:-$OHMIRA_ROOT/build/windows/wineprefix}"

early_end="failed to map the shared user data"

run() {
  local started status=0
  started=$(date +%s%N)
  "$WINE" "$@" || status=$?
  if (( status != 0 )); then
    echo "wine-run.sh: ${1##*/} ended with status $status after" \
      "$(( ($(date +%s%N) - started) / 1000000 )) ms" >&2
  fi
  return "$status"
}

seen=$(mktemp -d)
trap 'rm -rf "$seen"' EXIT
# What the program prints still streams; copies are kept to tell that failure from any other.
exec {out}> >(tee "$seen/out")
out_copy=$!
exec {err}> >(tee "$seen/err" >&2)
err_copy=$!
status=0
run "$@" >&"$out" 2>&"$err" || status=$?
exec {out}>&- {err}>&-
(( status != 0 )) || exit 0
# The copies are whole once both tees have read to the end of their pipes (a process that Wine
# started and that keeps them open may hold them longer: then what came so far is what counts).
for _ in $(seq 250); do
  kill -0 "$out_copy" 2>/dev/null || kill -0 "$err_copy" 2>/dev/null || break
  sleep 0.02
done
if [[ ! -s "$seen/out" ]] && grep -q "$early_end" "$seen/err"; then
  echo "wine-run.sh: Wine ended before ${1##*/} ran ($early_end), the program printed" \
    "nothing: starting it once more" >&2
  status=0
  run "$@" || status=$?
fi
exit "$status"
