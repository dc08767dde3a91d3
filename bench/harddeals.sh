#!/usr/bin/env bash
# The search on the hardest deals we know (bench/hard-deals.txt: deals made
# hard by bench/hillclimb, and the slowest deals met in play): each deal's
# first card is solved by bench/solve, its card and value are checked against
# the ones recorded in the file, and the p50, p99 and maximum of the time
# (ms) and the nodes are printed for the misères, the contracts and all.
#
#   bench/harddeals.sh BUILD_DIR [BASE_BUILD_DIR] [FILE]
#
# With a second build the two solve the deals in turn, one deal at a time,
# so that both meet the same load on a shared machine, and both sets of
# figures are printed (the base build's cards are checked too).
#
# A search that its clock cut short (bench/solve marks its line "timed-out")
# gave no answer: it is refused, never taken as the recorded card. The
# script fails when any search timed out or any card or value differs.
set -euo pipefail
here=$(dirname "$0")
new=${1:?usage: harddeals.sh BUILD_DIR [BASE_BUILD_DIR] [FILE]}
base=${2:-}
file=${3:-$here/hard-deals.txt}
out=$(mktemp -d)
: > "$out/new.out"
: > "$out/base.out"
grep -v '^#' "$file" | grep -v '^$' > "$out/deals.txt"
while IFS= read -r line; do
  if [[ -n "$base" ]]; then
    echo "$line" | "$base/bench/solve" >> "$out/base.out"
  fi
  echo "$line" | "$new/bench/solve" >> "$out/new.out"
done < "$out/deals.txt"
# The recorded card and value: the last field after '|'.
awk -F'|' '{split($1, h, " "); split($NF, r, " "); print h[1], r[1], r[2]}' "$out/deals.txt" \
  > "$out/recorded.txt"
percentiles() {  # p50, p99 and maximum of the numbers on standard input
  sort -n | awk '{v[NR] = $1} END {
    printf "%s %s %s\n", v[int((NR - 1) * 0.50) + 1], v[int((NR - 1) * 0.99) + 1], v[NR] }'
}
status=0
report() {  # name of a result file
  local result=$out/$1.out refused different
  refused=$(awk '$6 == "timed-out" {printf " %s", $1}' "$result")
  different=$(diff <(cut -d' ' -f1-3 "$result") "$out/recorded.txt" | grep '^[<>]' | head -20 || true)
  if [[ -z "$refused" && -z "$different" ]]; then
    echo "$1: every card and value as recorded"
  else
    status=1
    if [[ -n "$refused" ]]; then
      echo "$1: TIMED OUT, cut short by the search's clock (no answer, refused):$refused"
    fi
    if [[ -n "$different" ]]; then
      echo "$1: DIFFERENT cards or values:"
      echo "$different"
    fi
  fi
  printf "%-8s %5s | %9s %9s %9s | %11s %11s %11s\n" "$1" deals "p50 ms" "p99 ms" "max ms" \
    "p50 nodes" "p99 nodes" "max nodes"
  for group in misere contract all; do
    case $group in
      misere) pattern='^m' ;;
      contract) pattern='^c' ;;
      all) pattern='.' ;;
    esac
    local count
    count=$(grep -c "$pattern" "$result" || true)
    [[ "$count" == 0 ]] && continue
    read -r t50 t99 tmax < <(grep "$pattern" "$result" | awk '{print $5}' | percentiles)
    read -r n50 n99 nmax < <(grep "$pattern" "$result" | awk '{print $4}' | percentiles)
    printf "%-8s %5d | %9.1f %9.1f %9.1f | %11d %11d %11d\n" "$group" "$count" \
      "$(echo "$t50/1000" | bc -l)" "$(echo "$t99/1000" | bc -l)" "$(echo "$tmax/1000" | bc -l)" \
      "$n50" "$n99" "$nmax"
  done
  grep 'slow-' "$result" | awk '{printf "  %s %.1f ms, %d nodes\n", $1, $5 / 1000, $4}' || true
}
if [[ -n "$base" ]]; then report base; fi
report new
rm -rf "$out"
exit "$status"
