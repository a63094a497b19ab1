#!/usr/bin/env bash
# Runs the Windows suites under Wine on a display of its own: a fresh prefix set up by
# tools/wine-prefix.sh, a warm server, every suite at 96 DPI, then the window's suites again at
# 144 DPI. The soak replays fewer events here than on Debian: Wine's edit control lays a line of
# 32,767 characters out anew on every change, some 0.7 s each. Wine's own errors are let through
# (none come in a run that passes), so that a test that fails before it printed a line says why.
#   tools/wine-tests.sh [build folder]   (default build/windows)
set -euo pipefail
source "$(dirname "$0")/lib.sh"
root=$OHMIRA_ROOT
build=$(cd "${1:-$root/build/windows}" && pwd)
own_display "$0" "$build"
export WINEDEBUG=${WINEDEBUG:--all,err+all}
use_prefix "$build/wineprefix"
trap '"$WINESERVER" -k 2>/dev/null || true' EXIT

rm -rf "$WINEPREFIX"
"$root/tools/wine-prefix.sh" 96
"$root/tools/wine-warm.sh" "$build"
echo "-- at 96 DPI"
"$root/tools/quiet-ctest.sh" --test-dir "$build" -j2
echo "-- the launcher survives Wine's own early end once, and nothing else"
"$root/tests/tools/wine-run-test.sh" "$build"

"$root/tools/wine-prefix.sh" 144
"$root/tools/wine-warm.sh" "$build"
echo "-- at 144 DPI"
"$root/tools/quiet-ctest.sh" --test-dir "$build" -L ui -E Soak -j2
OHMIRA_SOAK_EVENTS=500 OHMIRA_SOAK_SEED=${OHMIRA_SOAK_SEED:-5485432334418} \
  "$root/tools/wine-run.sh" "$build/tests/ui_tests.exe" --gtest_filter='Soak.*' |
  grep -E '^\[  (PASSED|FAILED) |soak:|Failure|seed' | sed 's/^/soak at 144 DPI: /'
