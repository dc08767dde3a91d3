#!/usr/bin/env bash
# The macro check on a small tree of its own: it passes macros in capitals
# and function-like macros, and fails, naming the file and line, on an
# object-like macro whose name has a lower-case letter, wherever it stands.
set -u
check=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

mkdir -p "$work/tree"/{rules,tests/rules,build/test}
printf '#pragma once\n#define MORV_TABLE_SIZE 64\n#define Twice(x) ((x) * 2)\n// #define GameState in a comment\n' >"$work/tree/rules/Rules.h"
# What a build leaves behind is not a source.
printf '#define GameState (CurrentCopy->Game)\n' >"$work/tree/build/test/Old.h"
if ! out=$("$check" "$work/tree" 2>&1); then
  echo "FAILED: a tree without such macros should pass, said: $out"
  failures=$((failures + 1))
fi

for def in '#define GameState (CurrentCopy->Game)' '  #  define Conv CurrentCopy->Conventions' \
  '#define kRows' '#define NetRole\'; do
  for file in rules/GameState.h tests/rules/Probe.cpp players/Table.inc; do
    rm -rf "$work/bad" && cp -r "$work/tree" "$work/bad" && mkdir -p "$work/bad/$(dirname "$file")"
    printf '// fine\n%s\n' "$def" >"$work/bad/$file"
    out=$("$check" "$work/bad" 2>&1)
    rc=$?
    if [ "$rc" -ne 1 ] || ! grep -q "^$file:2:" <<<"$out"; then
      echo "FAILED: '$def' in $file should fail at line 2 (exit $rc), said: $out"
      failures=$((failures + 1))
    fi
  done
done

[ "$failures" -eq 0 ] && echo "macro check: all cases as expected"
exit $((failures != 0))
