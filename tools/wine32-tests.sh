#!/usr/bin/env bash
# Runs the 32-bit Windows build's suites under 32-bit Wine, on a display of its own, in a fresh
# 32-bit prefix (WINEARCH=win32: a 32-bit Windows, where IsWow64Process answers false) at
# 96 DPI: the core's, the layer's and the window's; then the core's texts against the 64-bit
# build's (the same 100,000 random texts the ARM stages compare). 144 DPI, the high contrast
# theme and the text sizes stay with the 64-bit build.
#   tools/wine32-tests.sh [32-bit build folder [64-bit build folder]]
set -euo pipefail
source "$(dirname "$0")/lib.sh"
root=$OHMIRA_ROOT
build=$(cd "${1:-$root/build/windows-x86}" && pwd)
build64=$(cd "${2:-$root/build/windows}" && pwd)
own_display "$0" "$build" "$build64"
export WINEARCH=win32 WINEDEBUG=${WINEDEBUG:--all,err+all}
use_prefix "$build/wineprefix"
trap '"$WINESERVER" -k 2>/dev/null || true' EXIT

rm -rf "$WINEPREFIX"
"$root/tools/wine-prefix.sh" 96
"$root/tools/wine-warm.sh" "$build"
echo "-- the 32-bit program at 96 DPI, in a 32-bit prefix"
"$root/tools/quiet-ctest.sh" --test-dir "$build" -j2
echo "-- the 32-bit core's texts against the 64-bit one's"
texts64=$build64/texts-prefix  # a 64-bit prefix of its own, made once
[[ -f "$texts64/system.reg" ]] ||
  env -u WINEARCH WINEPREFIX="$texts64" "$WINE" wineboot -i </dev/null >/dev/null 2>&1
"$root/tools/texts-diff.sh" 100000 20261217 "$root/tools/wine32-run.sh $build/tests/core_texts.exe" \
  "env -u WINEARCH WINEPREFIX=$texts64 $root/tools/wine-run.sh $build64/tests/core_texts.exe"
