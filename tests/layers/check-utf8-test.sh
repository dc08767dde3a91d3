#!/usr/bin/env bash
# The UTF-8 check on a small tree of its own: it passes a tree of UTF-8
# sources (Cyrillic included) and fails, naming the file and line, on a
# source with one code page 1251 byte, wherever the file stands.
set -u
check=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

mkdir -p "$work/tree"/{rules,scripts,build/test}
printf '// a misère, \xd0\xbc\xd0\xb8\xd0\xb7\xd0\xb5\xd1\x80\n' >"$work/tree/rules/Rules.h"
printf '#!/bin/sh\n' >"$work/tree/scripts/run"
# What a build leaves behind is not a source.
printf 'mis\xe8re\n' >"$work/tree/build/test/Words.h"
if ! out=$("$check" "$work/tree" 2>&1); then
  echo "FAILED: a UTF-8 tree should pass, said: $out"
  failures=$((failures + 1))
fi

for file in rules/NetRoles.h players/Moves.cpp scripts/run CMakeLists.txt docs/DEVELOPING.md; do
  rm -rf "$work/bad" && cp -r "$work/tree" "$work/bad" && mkdir -p "$work/bad/$(dirname "$file")"
  printf '// fine\n// a mis\xe8re\n' >"$work/bad/$file"
  out=$("$check" "$work/bad" 2>&1)
  rc=$?
  if [ "$rc" -ne 1 ] || ! grep -q "^$file:2:" <<<"$out"; then
    echo "FAILED: $file with a 1251 byte should fail at line 2 (exit $rc), said: $out"
    failures=$((failures + 1))
  fi
done

[ "$failures" -eq 0 ] && echo "utf-8 check: all cases as expected"
exit $((failures != 0))
