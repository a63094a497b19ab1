#!/usr/bin/env bash
# Builds and runs every test; ends with ctest's summary of the full build.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)

tools/deps.sh test

# The Czech tests need a Czech locale, which a fresh Debian does not generate.
if ! locale -a 2>/dev/null | grep -qi '^cs_CZ\.utf-\?8$'; then
  localedef -i cs_CZ -f UTF-8 cs_CZ.UTF-8
fi

echo "== The calculation core alone, with Qt out of reach"
cmake --preset core -DOHMIRA_WERROR=ON -DCMAKE_DISABLE_FIND_PACKAGE_Qt6=ON >/dev/null
cmake --build --preset core -j"$jobs"
ctest --preset core --output-on-failure -j"$jobs" | tail -n 3

echo "== The whole program"
cmake --preset release -DOHMIRA_WERROR=ON >/dev/null
cmake --build --preset release -j"$jobs"
ctest --preset release -j"$jobs"
