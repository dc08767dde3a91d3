// What arrives from the peers of a network game: each connection's bytes
// cut into messages, every message checked, and the deal and game messages
// replayed through the same deal flow as at the table, so that every copy
// holds the same deal. The host relays each valid game message to the
// other client first. Seats and turns arrive in the sender's table and are
// turned into this table's (every copy shows its own player at seat 3).
//
// A message is applied whole or not at all: its fields are read and checked
// against the deal on the table (phase, seats, the cards in the hand, the
// rules of the conventions) before any of it is used; a rejected one is
// reported with its reason and changes nothing. No Qt: the sockets hand
// their bytes to Receive.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "protocol/MessageReader.h"
#include "rules/Cards.h"

struct TReceiveResult {
  int Applied = 0;                    // messages applied (and relayed by the host)
  std::vector<TNetText> Handshake;    // join request, join reply, peer joined, abort:
                                      // for the network game's own handlers
  std::vector<std::string> Rejected;  // one reason per rejected message or dropped bytes
};

class TPeerReceiver {
 public:
  // The bytes of one read: on the host from client connection 0 or 1, on a
  // client from the host (connection 0).
  TReceiveResult Receive(int connection, std::string_view bytes);
  // Forgets half-received messages (a connection closed, a new game).
  void Reset();

 private:
  std::array<TMessageReader, 3> Readers;
};

// One message already cut from its connection's stream, as Receive takes
// each: applied, or rejected with its reason, or (a notice of the
// handshake or the abort) handed on in result.
// passedOn: the host passed it on when it read it (PassOnFromClient), and
// does not again.
void ApplyMessage(int connection, const TNetText& message, TReceiveResult& result, bool passedOn = false);

// Host: passes a client's game or chat message on to the other client as
// soon as it has read it, when its form and its sender are right, whatever
// this copy's table is doing: the other client's table does not wait for
// this one's windows or card flights. Every copy checks the message against
// its own deal when it applies it; one the host then refuses still breaks
// the series off. Returns whether it went on.
bool PassOnFromClient(int connection, const TNetText& message);

// Whether sender can be the author of a message that reaches this copy on
// connection: on the host the player of the connection it came on (its
// digit must agree); on a client the host, or the other client when three
// copies play.
bool SenderFits(Byte sender, int connection);
