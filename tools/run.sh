#!/usr/bin/env bash
# Builds the calculator and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/deps.sh run
cmake --preset release -DOHMIRA_TESTS=OFF -DOHMIRA_BENCH=OFF >/dev/null
cmake --build --preset release --target ohmira -j"$(nproc)"
exec build/release/ui/ohmira
