#!/usr/bin/env bash
# The layer check on small trees of its own: it passes a tree in order and
# fails, naming the file and line, on each way an include can run wrong.
set -u
check=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# tree NAME: a tree in order, to which each case adds one file.
tree() {
  rm -rf "$work/$1"
  mkdir -p "$work/$1"/{base,engine,allpass,platform,ui,table,dialogs,online,app}
  cd "$work/$1" || exit 2
  printf '#include "base/Text.h"\n#include <string>\n' >engine/Rules.h
  printf '#include "engine/Rules.h"\n' >allpass/Pick.h
  printf '#include "allpass/Pick.h"\n' >engine/Move.cpp
  printf '#include <QImage>\n#include "base/Text.h"\n' >platform/Image.h
  printf '#include "platform/Image.h"\n#include "engine/Rules.h"\n' >ui/Card.h
  printf '#include "ui/Card.h"\n' >table/MainForm.h
  printf '#include "table/MainForm.h"\n#include "online/Peer.h"\n' >dialogs/Options.cpp
  printf '#include "dialogs/Options.h"\n' >online/Peer.cpp
  printf '#include "dialogs/Options.h"\n#include "table/MainForm.h"\n' >app/main.cpp
  printf '// no includes\n' >base/Text.h
}

expect_pass() {
  if ! out=$("$check" "$work/$1" 2>&1); then
    echo "FAILED: $1 should pass, said: $out"
    failures=$((failures + 1))
  fi
}

# expect_fail NAME FILE:LINE: the check fails and names that place.
expect_fail() {
  out=$("$check" "$work/$1" 2>&1)
  rc=$?
  if [ "$rc" -ne 1 ] || ! grep -q "^$2:" <<<"$out"; then
    echo "FAILED: $1 should fail at $2 (exit $rc), said: $out"
    failures=$((failures + 1))
  fi
}

tree ordered
expect_pass ordered

tree base_includes_table
printf '#include <string>\n#include "table/MainForm.h"\n' >base/State.h
expect_fail base_includes_table base/State.h:2

tree table_includes_dialog
printf '#include "dialogs/Options.h"\n' >table/Commands.cpp
expect_fail table_includes_dialog table/Commands.cpp:1

tree ui_includes_table
printf '  #  include "table/MainForm.h"\n' >ui/Button.cpp
expect_fail ui_includes_table ui/Button.cpp:1

tree engine_includes_platform
printf '#include "platform/Image.h"\n' >engine/Deal.h
expect_fail engine_includes_platform engine/Deal.h:1

tree qt_in_engine
printf '#include "base/Text.h"\n#include <QString>\n' >engine/Words.h
expect_fail qt_in_engine engine/Words.h:2

tree program_includes_tests
printf '#include "tests/Fixture.h"\n' >dialogs/Help.cpp
expect_fail program_includes_tests dialogs/Help.cpp:1

if [ "$failures" -ne 0 ]; then
  echo "$failures case(s) failed"
  exit 1
fi
echo "every case as expected"
