#!/usr/bin/env bash
# tools/wine-run.sh survives Wine's own early end ("failed to map the shared user data") once
# and only that: a start that ends so is followed by one more, with a line saying so; a second
# such end, or a failure of any other kind, is the run's status. Wine is made to end so by a
# preloaded library that takes the page Wine needs (tests/tools/early_end.c), as the kernel's
# heap does by chance. Runs in the prefix of the Windows tests, with its server warm.
#   tests/tools/wine-run-test.sh BUILD_FOLDER
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
gcc -shared -fPIC -O2 -o "$work/early_end.so" "$root/tests/tools/early_end.c"
program=$build/tests/core_tests.exe
failures=0

# Runs wine-run.sh with the library; its status, its output, and how often Wine started.
attempt() {
  local status=0
  env WINEDEBUG=-all,err+all LD_PRELOAD="$work/early_end.so" OHMIRA_EARLY_END_MARK="$work/mark" \
    "$@" >"$work/out" 2>&1 || status=$?
  echo "$status"
}
check() {
  if eval "$2"; then echo "ok:   $1"; else echo "FAIL: $1"; sed 's/^/      /' "$work/out"; failures=$((failures + 1)); fi
}
retries() { grep -c "starting it once more" "$work/out" || true; }

rm -f "$work/mark"
status=$(attempt "$root/tools/wine-run.sh" "$program" --gtest_filter='CrossSection.*')
check "a start that Wine ends early is followed by one more, which passes" \
  '[[ $status == 0 && $(retries) == 1 ]] && grep -q "PASSED" "$work/out"'

status=$(attempt env OHMIRA_EARLY_END_ALWAYS=1 "$root/tools/wine-run.sh" "$program")
check "a second early end is the run's failure: two starts, no third" \
  '[[ $status != 0 && $(retries) == 1 ]] && [[ $(grep -c "c0000018" "$work/out") == 2 ]]'

status=$(attempt "$root/tools/wine-run.sh" cmd /c exit 3)
check "any other failure is not started again" '[[ $status == 3 && $(retries) == 0 ]]'

(( failures == 0 ))
