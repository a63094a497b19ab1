#!/usr/bin/env bash
# Builds and runs every test: the core alone without Qt, the whole suite under the sanitizers,
# the fuzz targets for a short while, the Debian package check, and last the release build,
# whose ctest summary ends the output.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)
root=$PWD

tools/deps.sh test

# Runs ctest quietly into a log; prints its summary, or the whole log when something failed.
quiet_ctest() {
  local log
  log=$(mktemp)
  if ctest "$@" --output-on-failure >"$log" 2>&1; then
    grep -E 'tests passed|Total Test time' "$log"
    rm -f "$log"
  else
    cat "$log"
    rm -f "$log"
    return 1
  fi
}

echo "== The calculation core alone, with Qt out of reach"
cmake --preset core -DOHMIRA_WERROR=ON -DCMAKE_DISABLE_FIND_PACKAGE_Qt6=ON >/dev/null
cmake --build --preset core -j"$jobs"
quiet_ctest --preset core -j"$jobs"

echo "== Every suite under AddressSanitizer and UndefinedBehaviorSanitizer"
cmake --preset asan -DOHMIRA_WERROR=ON >/dev/null
cmake --build --preset asan -j"$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1 \
LSAN_OPTIONS=suppressions=$root/tests/lsan.supp \
UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  quiet_ctest --preset asan -j"$jobs"

echo "== Fuzz targets, briefly, on their corpora"
CC=clang CXX=clang++ cmake -S . -B build/fuzz -DOHMIRA_FUZZ=ON -DOHMIRA_GUI=OFF \
  -DOHMIRA_BENCH=OFF -DOHMIRA_WERROR=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build/fuzz -j"$jobs"
quiet_ctest --test-dir build/fuzz -L fuzz -j"$jobs"

echo "== The whole program"
cmake --preset release -DOHMIRA_WERROR=ON >/dev/null
cmake --build --preset release -j"$jobs"

echo "== The Debian package"
tools/check-package.sh build/release

ctest --preset release -j"$jobs"
