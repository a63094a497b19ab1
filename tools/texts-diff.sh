#!/usr/bin/env bash
# Puts the same random texts through the core of two builds (core_texts) and compares what they
# make of them, line by line; prints the first line that differs, from both.
#   tools/texts-diff.sh COUNT SEED REFERENCE OTHER
# REFERENCE and OTHER are commands that run a core_texts, e.g. build/core/tests/core_texts or
# "node build/wasm-core/tests/core_texts.js".
set -uo pipefail
if [[ $# -ne 4 ]]; then
  echo "usage: $0 COUNT SEED REFERENCE OTHER" >&2
  exit 2
fi
count=$1 seed=$2
read -r -a reference <<<"$3"
read -r -a other <<<"$4"
# A command that cannot run gives no lines, and two of them would compare the same.
for command in "$3" "$4"; do
  read -r -a words <<<"$command"
  if [[ $("${words[@]}" "$seed" 1 | wc -l) -ne 1 ]]; then
    echo "$command does not write one line a text" >&2
    exit 1
  fi
done
start=$SECONDS
if verdict=$(cmp <("${reference[@]}" "$seed" "$count") <("${other[@]}" "$seed" "$count") 2>&1); then
  echo "$count texts (seed $seed) the same from $3 and $4, in $((SECONDS - start)) s"
  exit 0
fi
echo "$3 and $4 differ on the texts of seed $seed: $verdict" >&2
line=$(sed -n 's/.* line \([0-9]*\).*/\1/p' <<<"$verdict")
if [[ -n $line ]]; then
  echo "reference: $("${reference[@]}" "$seed" "$line" | sed -n "${line}p")" >&2
  echo "other:     $("${other[@]}" "$seed" "$line" | sed -n "${line}p")" >&2
fi
exit 1
