// A peer's reads taken as the network game's sockets take them
// (netplay/NetGame.cpp), through the same calls, without the queue between
// reading and applying: each read cut by its connection's reader
// (ReadPeer), each deal, game or chat message applied at once
// (ApplyMessage), as the host applies a message it did not pass on when it
// read it (it relays it once checked). The join handshake and the abort,
// which the network game answers itself, are listed in Notices; bytes that
// begin no message, for which the network game drops the peer, are counted
// in Rejected. A text at the end of a read is taken whole at once (the
// sockets' readers hold it for the writer's quiet, HoldChats).
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "protocol/MessageReader.h"
#include "protocol/PeerReceive.h"

class TPeerReads {
 public:
  struct TResult : TReceiveResult {
    std::vector<TNetText> Notices;  // join request, join reply, peer joined, abort
  };

  // The bytes of one read: on the host from client connection 0 or 1, on a
  // client from the host (connection 0).
  TResult Receive(int connection, std::string_view bytes) {
    TResult result;
    TMessageReader& reader = Readers.at(static_cast<std::size_t>(connection));
    const TMessageReader::TResult read = ReadPeer(reader, connection, bytes);
    for (const AnsiText& dropped : read.Dropped)
      result.Rejected.push_back("bytes that begin no message: " + std::to_string(dropped.size()));
    for (const TNetText& m : read.Messages) {
      if (m.Kind == TNetKind::Game || m.Kind == TNetKind::Deal || m.Kind == TNetKind::Chat)
        ApplyMessage(connection, m, result);
      else
        result.Notices.push_back(m);
    }
    return result;
  }

  // Forgets half-received messages (a connection closed, a new game).
  void Reset() {
    for (TMessageReader& r : Readers) r.Clear();
  }

 private:
  std::array<TMessageReader, 2> Readers;
};
