// Who takes a step of the deal (a card, a whist decision): this copy's
// player, its computer, or a peer, as the rule of who takes a seat's steps
// names them (TActor, rules/NetRoles.h). The deal applies a step in one
// way whoever took it and tells the peers unless it came from one; the
// source decides only what is this copy's to show or to press.
#pragma once

#include "rules/NetRoles.h"

using TStepSource = TActor;
