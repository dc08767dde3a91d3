#!/usr/bin/env bash
# Runs the tests named (a GoogleTest filter) of the search's thread checker,
# built with ThreadSanitizer: a data race it sees fails the run with its
# report.
#
#   run-thread-checks.sh CHECKER FILTER
#
# ThreadSanitizer needs its own layout of the address space; on a kernel
# that randomises mappings further than it knows, it stops at the start
# saying so, and the run is made again without address randomisation.
set -uo pipefail
checker=${1:?usage: run-thread-checks.sh CHECKER FILTER}
filter=${2:?usage: run-thread-checks.sh CHECKER FILTER}
export TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1${TSAN_OPTIONS:+:$TSAN_OPTIONS}"
log=$(mktemp)
trap 'rm -f "$log"' EXIT
"$checker" "--gtest_filter=$filter" > "$log" 2>&1
code=$?
cat "$log"
if [ "$code" -ne 0 ] && grep -q "ThreadSanitizer: unexpected memory mapping" "$log"; then
  echo "== once more without address randomisation"
  setarch "$(uname -m)" -R "$checker" "--gtest_filter=$filter"
  code=$?
fi
exit "$code"
