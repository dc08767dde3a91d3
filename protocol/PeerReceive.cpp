#include "protocol/PeerReceive.h"

#include "base/State.h"
#include "protocol/ChatMessages.h"
#include "protocol/DealMessage.h"
#include "protocol/GameMessages.h"
#include "protocol/PeerSend.h"
#include "rules/GameState.h"
#include "rules/NetRoles.h"

namespace {

Byte Own() { return NetRole; }

}  // namespace

bool SenderFits(Byte sender, int connection) {
  if (sender == Own()) return false;
  if (IsNetHost()) return connection <= NetPeers && sender == connection + 2;
  return sender == 1 || (NetPeers == 1 && (sender == 2 || sender == 3));
}

TReceiveResult TPeerReceiver::Receive(int connection, std::string_view bytes) {
  TReceiveResult result;
  if (connection < 0 || connection >= static_cast<int>(Readers.size())) {
    result.Rejected.push_back("no such connection");
    return result;
  }
  TMessageReader& reader = Readers[static_cast<std::size_t>(connection)];
  reader.ChatWriters = ChatWritersOn(connection);
  const auto read = reader.Feed(bytes);
  for (const AnsiText& dropped : read.Dropped)
    result.Rejected.push_back("bytes that begin no message: " + std::to_string(dropped.size()));
  for (const TNetText& m : read.Messages) ApplyMessage(connection, m, result);
  return result;
}

bool PassOnFromClient(int connection, const TNetText& message) {
  if (!IsNetHost()) return false;
  if (message.Kind == TNetKind::Chat) return PassChatOn(message.Text, connection);
  // A step for no deal would only be refused down the line.
  if (message.Kind != TNetKind::Game || !GameState.GameOn) return false;
  const auto parsed = ParseGameMessage(message.Text);
  if (!parsed || !CheckGameSender(*parsed.Value, connection).empty()) return false;
  SendToPeers(1, NetPeers, parsed.Value->Sender, message.Text);
  return true;
}

void ApplyMessage(int connection, const TNetText& message, TReceiveResult& result, bool passedOn) {
  std::string why;
  switch (message.Kind) {
    case TNetKind::Game:
      why = ApplyGameMessage(message.Text, connection, !passedOn);
      break;
    case TNetKind::Deal:
      why = IsNetHost() ? "a deal message reaches only a client" : ApplyDealMessage(message.Text);
      break;
    case TNetKind::Chat:
      why = ApplyChatMessage(message.Text, connection, !passedOn);
      break;
    case TNetKind::Abort:
      if (!IsNetHost()) result.Handshake.push_back(message);  // the host ignores it
      return;
    default:
      result.Handshake.push_back(message);
      return;
  }
  if (why.empty()) ++result.Applied;
  else result.Rejected.push_back(why);
}

void TPeerReceiver::Reset() {
  for (TMessageReader& r : Readers) r.Clear();
}
