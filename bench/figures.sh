#!/usr/bin/env bash
# The search's figures on seeded whole deals: for each kind (contract with
# the declarer or a defender leading, misère with the declarer or a defender
# leading) COUNT deals are dealt with a fixed seed, solved by bench/solve, and
# the median, 90th and 99th percentile and maximum of time and nodes are
# printed; the slowest deals of each kind go to OUT/slowest.txt.
#
#   bench/figures.sh BUILD_DIR [COUNT] [OUT]
#
# BUILD_DIR holds bench/solve and bench/genpositions (build it in Release).
# With FIGURES_REUSE=1 the results already in OUT are summed up again.
# The kinds run one after the other, so that they do not slow each other.
# Searches that their clock cut short (lines bench/solve marks "timed-out")
# are counted below the table: their times are the clock's, not the search's.
set -euo pipefail
build=${1:?usage: figures.sh BUILD_DIR [COUNT] [OUT]}
count=${2:-1000}
out=${3:-$(mktemp -d)}
mkdir -p "$out"
seed=11
for kind in cd cf md mf; do
  "$build/bench/genpositions" "$seed" "$count" "$kind" > "$out/$kind.txt"
  seed=$((seed + 1))
done
if [[ "${FIGURES_REUSE:-}" != 1 ]]; then
  for kind in cd cf md mf; do
    "$build/bench/solve" "$out/$kind.txt" > "$out/$kind.out"
  done
fi
percentiles() {  # column of $out/$kind.out
  awk "{print \$$2}" "$out/$1.out" | sort -n |
    awk '{v[NR]=$1} END {
      n = NR
      i50 = int((n - 1) * 0.50) + 1; i90 = int((n - 1) * 0.90) + 1; i99 = int((n - 1) * 0.99) + 1
      printf "%s %s %s %s\n", v[i50], v[i90], v[i99], v[n] }'
}
printf "%-4s %6s | %10s %10s %10s %10s | %12s %12s %12s %12s\n" kind deals \
  "p50 ms" "p90 ms" "p99 ms" "max ms" "p50 nodes" "p90 nodes" "p99 nodes" "max nodes"
: > "$out/slowest.txt"
for kind in cd cf md mf; do
  read -r t50 t90 t99 tmax < <(percentiles "$kind" 5)
  read -r n50 n90 n99 nmax < <(percentiles "$kind" 4)
  printf "%-4s %6d | %10.1f %10.1f %10.1f %10.1f | %12d %12d %12d %12d\n" "$kind" \
    "$(wc -l < "$out/$kind.out")" "$(echo "$t50/1000" | bc -l)" "$(echo "$t90/1000" | bc -l)" \
    "$(echo "$t99/1000" | bc -l)" "$(echo "$tmax/1000" | bc -l)" "$n50" "$n90" "$n99" "$nmax"
  for id in $(sort -k5 -n -r "$out/$kind.out" | awk 'NR <= 5 {print $1}'); do
    grep "^$id " "$out/$kind.txt" >> "$out/slowest.txt"
  done
done
for kind in cd cf md mf; do
  cut=$(grep -c ' timed-out$' "$out/$kind.out" || true)
  if [[ "$cut" != 0 ]]; then echo "$kind: $cut searches TIMED OUT, cut short by the clock (no answer)"; fi
done
echo "files in $out"
