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

# The user's text size (Make text bigger), which Wine 8 itself ignores: the program reads it.
for scale in 150 225; do
  "$root/tools/wine-prefix.sh" 96 "$scale"
  "$root/tools/wine-warm.sh" "$build"
  echo "-- at 96 DPI with the text at $scale %"
  "$root/tools/quiet-ctest.sh" --test-dir "$build" -R 'TextsInSight' -j2
done

"$root/tools/wine-prefix.sh" 144
"$root/tools/wine-warm.sh" "$build"
echo "-- at 144 DPI"
"$root/tools/quiet-ctest.sh" --test-dir "$build" -L ui -E Soak -j2
OHMIRA_SOAK_EVENTS=500 OHMIRA_SOAK_SEED=${OHMIRA_SOAK_SEED:-5485432334418} \
  "$root/tools/wine-run.sh" "$build/tests/ui_tests.exe" --gtest_filter='Soak.*' |
  grep -E '^\[  (PASSED|FAILED) |soak:|Failure|seed' | sed 's/^/soak at 144 DPI: /'

# A high contrast theme's colours: every text still reads.
"$root/tools/wine-prefix.sh" 96 100 contrast
"$root/tools/wine-warm.sh" "$build"
echo "-- in High Contrast Black"
"$root/tools/quiet-ctest.sh" --test-dir "$build" -R 'SchemeColours' -j2

# 192 DPI, and with the text at 225 % there, which makes the window larger than the screen: it
# takes the screen's room, its fonts in proportion.
"$root/tools/wine-prefix.sh" 192
"$root/tools/wine-warm.sh" "$build"
echo "-- at 192 DPI"
"$root/tools/quiet-ctest.sh" --test-dir "$build" -L ui -E Soak -j2
"$root/tools/wine-prefix.sh" 192 225
"$root/tools/wine-warm.sh" "$build"
echo "-- at 192 DPI with the text at 225 %"
"$root/tools/quiet-ctest.sh" --test-dir "$build" -R 'TextsInSight' -j2
