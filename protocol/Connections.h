// Who may write on a connection: the host's client connection 0 carries
// player 2, connection 1 player 3; a client's one connection carries the
// host and, when three copies play, the other client (the host passes its
// messages on). Every received message's sender is checked against it.
#pragma once

#include "rules/Cards.h"

// Whether sender can be the author of a message that reaches this copy on
// connection: on the host the player of the connection it came on (its
// digit must agree); on a client the host, or the other client when three
// copies play. Never this copy's own player.
bool SenderFits(Byte sender, int connection);
