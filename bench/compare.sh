#!/usr/bin/env bash
# Two builds of the search side by side on the same seeded whole deals: the
# deals of bench/figures.sh, each kind cut into chunks of CHUNK deals that
# the base build and the new build solve in turn, so that both meet the same
# load on a shared machine. Prints the figures of each build, whether every
# deal got the same card and value (node counts differ between builds that
# search in other orders), and per kind the median of the per-deal time
# ratios (new / base). A search that its clock cut short (a line bench/solve
# marks "timed-out") gave no answer: a kind with one is not called the same.
#
#   bench/compare.sh BASE_BUILD NEW_BUILD [COUNT] [OUT] [CHUNK]
#
# Each BUILD holds bench/solve and bench/genpositions (build them in Release).
set -euo pipefail
base=${1:?usage: compare.sh BASE_BUILD NEW_BUILD [COUNT] [OUT] [CHUNK]}
new=${2:?usage: compare.sh BASE_BUILD NEW_BUILD [COUNT] [OUT] [CHUNK]}
count=${3:-1000}
out=${4:-$(mktemp -d)}
chunk=${5:-20}
here=$(dirname "$0")
mkdir -p "$out/base" "$out/new"
seed=11
for kind in cd cf md mf; do
  "$new/bench/genpositions" "$seed" "$count" "$kind" > "$out/$kind.txt"
  seed=$((seed + 1))
  : > "$out/base/$kind.out"
  : > "$out/new/$kind.out"
  split -l "$chunk" -d -a 4 "$out/$kind.txt" "$out/chunk.$kind."
  for part in "$out"/chunk."$kind".*; do
    "$base/bench/solve" "$part" >> "$out/base/$kind.out"
    "$new/bench/solve" "$part" >> "$out/new/$kind.out"
    rm -f "$part"
  done
done
for side in base new; do
  echo "$side:"
  FIGURES_REUSE=1 "$here/figures.sh" "$new" "$count" "$out/$side" | sed '$d'
done
for kind in cd cf md mf; do
  baseCut=$(grep -c ' timed-out$' "$out/base/$kind.out" || true)
  newCut=$(grep -c ' timed-out$' "$out/new/$kind.out" || true)
  if [[ "$baseCut" != 0 || "$newCut" != 0 ]]; then
    same="TIMED OUT: $baseCut base and $newCut new searches cut short by the clock, no answers to compare"
  elif cmp -s <(cut -d' ' -f1-3 "$out/base/$kind.out") <(cut -d' ' -f1-3 "$out/new/$kind.out"); then
    same="same cards and values"
  else
    same="DIFFERENT cards or values"
  fi
  ratio=$(paste -d' ' "$out/base/$kind.out" "$out/new/$kind.out" |
    awk '$5 > 0 {print $10 / $5}' | sort -n | awk '{v[NR]=$1} END {print v[int((NR + 1) / 2)]}')
  printf "%-4s %s; median time ratio new/base %.3f\n" "$kind" "$same" "$ratio"
done
echo "files in $out"
