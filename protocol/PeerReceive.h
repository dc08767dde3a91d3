// What arrives from the peers of a network game, in the steps the sockets
// take (netplay/NetGame.cpp): each read of a connection cut into whole
// messages (ReadPeer); at the host a client's game or chat message passed
// on to the other client as soon as it is read (PassOnFromClient); and,
// from the network game's queue on the main event loop, each deal, game or
// chat message checked and replayed through the same deal flow as at the
// table (ApplyMessage), so that every copy holds the same deal. The join handshake and the abort the network
// game answers itself. Seats and turns arrive in the sender's table and are
// turned into this table's (every copy shows its own player at seat 3).
//
// A message is applied whole or not at all: its fields are read and checked
// against the deal on the table (phase, seats, the cards in the hand, the
// rules of the conventions) before any of it is used; a rejected one is
// reported with its reason and changes nothing. No Qt.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "protocol/MessageReader.h"

struct TReceiveResult {
  int Applied = 0;                    // messages applied (and relayed by the host)
  std::vector<std::string> Rejected;  // one reason per rejected message
};

// One read of connection (on the host client connection 0 or 1, on a
// client the host, 0) cut into whole messages by that connection's reader,
// which first learns whose chat texts may come on it now (ChatWritersOn),
// and whose come already settled (SettledWritersOn): where a text ends
// depends on them.
TMessageReader::TResult ReadPeer(TMessageReader& reader, int connection, std::string_view bytes);

// One deal, game or chat message already cut from its connection's stream:
// applied, or rejected with its reason (any other kind too: the handshake
// and the abort are the network game's).
// passedOn: the host passed it on when it read it (PassOnFromClient), and
// does not again; otherwise the host relays a game or chat message once it
// has checked it, before applying it.
void ApplyMessage(int connection, const TNetText& message, TReceiveResult& result, bool passedOn = false);

// Host: passes a client's game or chat message on to the other client as
// soon as it has read it, when its form and its sender are right, whatever
// this copy's table is doing: the other client's table does not wait for
// this one's windows or card flights. Every copy checks the message against
// its own deal when it applies it; one the host then refuses still breaks
// the series off. Returns whether it went on.
bool PassOnFromClient(int connection, const TNetText& message);
