# Figures of the start-up benches, sourced by them.
# field KEY: the value after KEY in the lines of a start-up watch.
field() { awk -v key="$1" '$1 == key { print $2 }'; }
# median VALUES...
median() { printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
# ratio A B: A / B to two places.
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
# paired_median OURS BARE: the median of each run's ratio to the bare run beside it, given the
# names of the two arrays.
paired_median() {
  local -n ours=$1 bare=$2
  local pairs=() i
  for i in "${!ours[@]}"; do pairs+=("$(awk -v a="${ours[$i]}" -v b="${bare[$i]}" 'BEGIN { printf "%.3f", a / b }')"); done
  median "${pairs[@]}" | awk '{ printf "%.2f", $1 }'
}
