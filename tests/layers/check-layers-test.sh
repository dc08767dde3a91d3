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
  mkdir -p "$work/$1"/{base,rules,allpass,search,players,deal,protocol,platform,ui,table,dialogs,online,app}
  cd "$work/$1" || exit 2
  printf '#include "base/Text.h"\n#include <string>\n' >rules/Cards.h
  printf '#include "rules/Cards.h"\n' >allpass/Pick.h
  printf '#include "rules/Cards.h"\n' >search/Solve.h
  printf '#include "allpass/Pick.h"\n#include "search/Solve.h"\n' >players/Move.cpp
  printf '#include "players/Move.h"\n' >deal/Phases.h
  printf '#include "deal/Phases.h"\n#include "rules/Cards.h"\n' >protocol/Messages.cpp
  printf '#include <QImage>\n#include "base/Text.h"\n' >platform/Image.h
  printf '#include "platform/Image.h"\n#include "rules/Cards.h"\n' >ui/Card.h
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

# expect_circle NAME LINE...: the check fails and reports exactly these
# circles, one line each, in this order.
expect_circle() {
  local name=$1
  shift
  out=$("$check" "$work/$name" 2>&1)
  rc=$?
  got=$(grep 'include circle' <<<"$out")
  want=$(printf '%s\n' "$@")
  if [ "$rc" -ne 1 ] || [ "$got" != "$want" ]; then
    echo "FAILED: $name should report the circles [$want] (exit $rc), said: $out"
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

tree rules_includes_platform
printf '#include "platform/Image.h"\n' >rules/Deal.h
expect_fail rules_includes_platform rules/Deal.h:1

# The Qt-free folders are layers of their own, in order.
tree rules_includes_search
printf '#include "search/Solve.h"\n' >rules/Score.cpp
expect_fail rules_includes_search rules/Score.cpp:1

tree search_includes_players
printf '#include "rules/Cards.h"\n#include "players/Move.h"\n' >search/Order.h
expect_fail search_includes_players search/Order.h:2

tree players_includes_deal
printf '#include "deal/Phases.h"\n' >players/Bid.cpp
expect_fail players_includes_deal players/Bid.cpp:1

# The deal flow tells the peers through its own interface, never the protocol's.
tree deal_includes_protocol
printf '#include "protocol/Messages.h"\n' >deal/Flow.cpp
expect_fail deal_includes_protocol deal/Flow.cpp:1

tree qt_in_protocol
printf '#include "deal/Phases.h"\n#include <QTcpSocket>\n' >protocol/Receive.cpp
expect_fail qt_in_protocol protocol/Receive.cpp:2

tree qt_in_rules
printf '#include "base/Text.h"\n#include <QString>\n' >rules/Words.h
expect_fail qt_in_rules rules/Words.h:2

tree qt_in_deal
printf '#include <QTimer>\n' >deal/Tick.cpp
expect_fail qt_in_deal deal/Tick.cpp:1

tree program_includes_tests
printf '#include "tests/Fixture.h"\n' >dialogs/Help.cpp
expect_fail program_includes_tests dialogs/Help.cpp:1

# Inside a folder, units include each other only one way. A chain is no
# circle; two units that include each other are, as are three round.
tree chain_in_folder
printf '#include "table/Draw.h"\n' >table/MainForm.cpp
printf '#include "table/Layout.h"\n' >table/Draw.cpp
printf '#include "table/MainForm.h"\n' >table/Commands.cpp
expect_pass chain_in_folder

tree two_units_include_each_other
printf '#include "table/Draw.h"\n' >table/MainForm.cpp
printf '#include "ui/Card.h"\n#include "table/MainForm.h"\n' >table/Draw.cpp
expect_circle two_units_include_each_other "table/: include circle among units: Draw MainForm"

# Two circles of one folder, one through a header alone, and one of three
# units that tsort breaks twice: each named once, with all its units.
tree circles_in_one_folder
printf '#include "online/Radio.h"\n' >online/Dialog.h
printf '#include "online/Dialog.h"\n' >online/Radio.cpp
printf '#include "online/Game.h"\n#include "online/Window.h"\n' >online/Wait.cpp
printf '#include "online/Wait.h"\n#include "online/Window.h"\n' >online/Game.cpp
printf '#include "online/Game.h"\n#include "online/Wait.h"\n' >online/Window.inc
expect_circle circles_in_one_folder \
  "online/: include circle among units: Dialog Radio" \
  "online/: include circle among units: Game Wait Window"

# Units of two folders of one layer may include each other.
tree folders_of_one_layer
printf '#include "online/Peer.h"\n' >dialogs/Options.h
expect_pass folders_of_one_layer

if [ "$failures" -ne 0 ]; then
  echo "$failures case(s) failed"
  exit 1
fi
echo "every case as expected"
