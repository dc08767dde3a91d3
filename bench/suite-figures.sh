#!/usr/bin/env bash
# The test command's own figures, from its last run (scripts/test writes
# build/times.log and each suite's build/*/suite.xml): the packages, each
# build's configure, build, suite (CTest) and whole executables, the whole
# run's wall time, and the longest tests of each suite.
#
#   bench/suite-figures.sh [BUILD_ROOT] [COUNT]
#
# BUILD_ROOT is the folder scripts/test builds in (build/ of the source
# tree by default); COUNT the longest tests shown of each suite (10).
set -euo pipefail
root=${1:-$(cd "$(dirname "$0")/.." && pwd)/build}
count=${2:-10}
log=$root/times.log
[ -s "$log" ] || { echo "no $log: run scripts/test first" >&2; exit 2; }

# Steps: "SECONDS STEP"; each step's time is from the step before it of
# its own build (the builds run side by side), shown as minutes:seconds
# with the time since the start.
awk '
  function clock(s) { return sprintf("%d:%02d", int(s / 60), int(s % 60)) }
  { at[$2 ($3 == "" ? "" : " " $3)] = $1 }
  NR == 1 { start = $1 }
  END {
    printf "%-28s %8s %8s\n", "step", "took", "at"
    row("packages", "start", "packages")
    for (b = 1; b <= 2; ++b) {
      name = b == 1 ? "plain" : "sanitized"
      row(name " configure", "packages", name " configured")
      row(name " build", name " configured", name " built")
      row(name " suite (CTest)", name " built", name " suite")
      if (name == "plain") row(name " whole executables", name " suite", name " whole")
      else row(name " whole executables", name " built", name " whole")
    }
    row("the test command", "start", "end")
    print "(the sanitized suite and its whole executables run side by side)"
  }
  function row(what, from, to) {
    if (!(from in at) || !(to in at)) { printf "%-28s %8s\n", what, "-"; return }
    printf "%-28s %8s %8s\n", what, clock(at[to] - at[from]), clock(at[to] - start)
  }
' "$log"

# The longest tests of each suite, as CTest timed them.
for build in test asan; do
  xml=$root/$build/suite.xml
  [ -f "$xml" ] || continue
  echo
  echo "the $count longest tests of build/$build (seconds):"
  grep -o '<testcase name="[^"]*"[^>]* time="[0-9.]*"' "$xml" |
    sed -E 's/<testcase name="([^"]*)".* time="([0-9.]*)"/\2 \1/' |
    sort -k1,1gr | head -n "$count" | awk '{printf "%8.1f  %s\n", $1, $2}'
done
