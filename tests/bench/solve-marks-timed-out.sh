#!/usr/bin/env bash
# bench/solve on a contract whose first trick the fixed order cannot search
# within its clock: the line says it was cut short ("timed-out"); with the
# clock standing still the search ends and its line has no mark. The clock
# is a stepping one (--clock-step), so the cut comes at the same place on
# any machine. bench/harddeals.sh refuses the cut-short line even where its
# card and value are the ones recorded, and passes the finished one.
set -u
solve=$1
bench=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAILED: $*"
  failures=$((failures + 1))
}

deal='h1cdn-601-4809 C n 1 1 | 8d Ac Qc Ts 8s 9c Qd Kd Js Ks | As 8c Jh 7s Kh 7h Qs 9h Kc 9s | 7c Ad Tc Jd Th 7d Jc Qh Ah 8h'

# Every reading moves the clock on 101 s, past the limit of 100.
cut=$(echo "$deal" | "$solve" --fixed-order --clock-step 101000)
read -r id card value nodes us mark rest <<<"$cut"
if [ "$(wc -l <<<"$cut")" -ne 1 ] || [ "$id" != h1cdn-601-4809 ] || [ "$mark" != timed-out ] || [ -n "$rest" ]; then
  fail "a search cut short should end its one line in timed-out, said: $cut"
fi

# The clock standing still: the same search is not cut, and not marked.
whole=$(echo "$deal" | "$solve" --clock-step 0)
read -r id wholeCard wholeValue nodes us mark <<<"$whole"
if [ "$(wc -l <<<"$whole")" -ne 1 ] || [ "$id" != h1cdn-601-4809 ] || [ -z "$us" ] || [ -n "$mark" ]; then
  fail "a search that ends should print five fields and no mark, said: $whole"
fi

# harddeals.sh over a build whose solve runs with the given options.
harddeals() {
  mkdir -p "$work/build/bench"
  printf '#!/bin/sh\nexec "%s" %s "$@"\n' "$solve" "$1" >"$work/build/bench/solve"
  chmod +x "$work/build/bench/solve"
  printf '%s | %s %s fixed\n' "$deal" "$2" "$3" >"$work/deals.txt"
  bash "$bench/harddeals.sh" "$work/build" "" "$work/deals.txt" 2>&1
}
if out=$(harddeals "--fixed-order --clock-step 101000" "$card" "$value"); then
  fail "harddeals.sh should fail on a search cut short, said: $out"
fi
if ! grep -q 'TIMED OUT.*h1cdn-601-4809' <<<"$out" || grep -q 'every card and value as recorded' <<<"$out"; then
  fail "harddeals.sh should refuse the cut-short line by name, said: $out"
fi
if ! out=$(harddeals "--clock-step 0" "$wholeCard" "$wholeValue") || ! grep -q 'every card and value as recorded' <<<"$out"; then
  fail "harddeals.sh should pass the finished search as recorded, said: $out"
fi

[ "$failures" -eq 0 ] && echo "passed"
exit $((failures != 0))
