#include "protocol/PeerReceive.h"

#include "base/State.h"
#include "protocol/ChatMessages.h"
#include "protocol/DealMessage.h"
#include "protocol/GameMessages.h"
#include "protocol/PeerSend.h"
#include "rules/GameState.h"
#include "rules/NetRoles.h"

TMessageReader::TResult ReadPeer(TMessageReader& reader, int connection, std::string_view bytes) {
  reader.ChatWriters = ChatWritersOn(connection);
  reader.SettledWriters = SettledWritersOn();
  return reader.Feed(bytes);
}

bool PassOnFromClient(int connection, const TNetText& message) {
  if (!IsNetHost()) return false;
  if (message.Kind == TNetKind::Chat) return PassChatOn(message.Text, connection);
  // A step for no deal would only be refused down the line.
  if (message.Kind != TNetKind::Game || !GameState.GameOn) return false;
  const auto parsed = ParseGameMessage(message.Text);
  if (!parsed || !CheckGameSender(*parsed.Value, connection).empty()) return false;
  SendToPeers(1, parsed.Value->Sender, message.Text);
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
    default:
      why = "the handshake and the abort are the network game's";
      break;
  }
  if (why.empty()) ++result.Applied;
  else result.Rejected.push_back(why);
}
