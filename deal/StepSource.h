// Who takes a step of the deal (a card, a whist decision). The deal applies
// a step in one way whoever took it and tells the peers unless it came from
// one; the source decides only what is this copy's to show or to press.
#pragma once

#include <cstdint>

enum class TStepSource : uint8_t {
  Player,    // the local player (a click, a button), or who plays in his place
  Computer,  // a computer seat this copy plays
  Peer,      // another copy's message
};
