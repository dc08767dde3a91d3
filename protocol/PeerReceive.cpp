#include "protocol/PeerReceive.h"

#include <array>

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
  // Only the host breaks a series off.
  reader.ReadsAbort = !IsNetHost();
  return reader.Feed(bytes);
}

namespace {

std::string ApplyDeal(std::string_view text, int, bool) {
  return IsNetHost() ? "a deal message reaches only a client" : ApplyDealMessage(text);
}

// A client's step goes on to the other client once its form and sender
// are right; a step for no deal would only be refused down the line.
bool PassGameOn(std::string_view text, int connection) {
  if (!GameState().GameOn) return false;
  const auto parsed = ParseGameMessage(text);
  if (!parsed || !CheckGameSender(*parsed.Value, connection).empty()) return false;
  SendToPeers(1, parsed.Value->Sender, AnsiText(text));
  return true;
}

// What a copy does with each kind the reader gives, in the order of the
// table of kinds (MessageKinds.h).
struct TKindHandling {
  TNetKind Kind;
  // Applies a message that came on connection; with relay the host passes
  // it on once checked. Empty when taken, else the reason it was refused.
  // Null: the network game answers it itself.
  std::string (*Apply)(std::string_view text, int connection, bool relay);
  // Host: passes a client's message on to the other client as soon as it
  // is read, when its form and sender are right; whether it went. Null:
  // it is not passed on as it is read.
  bool (*PassOnAsRead)(std::string_view text, int connection);
};

constexpr std::array<TKindHandling, NetKindCount> Handlings = {{
    {TNetKind::Game, ApplyGameMessage, PassGameOn},
    {TNetKind::Deal, ApplyDeal, nullptr},
    {TNetKind::Chat, ApplyChatMessage, PassChatOn},
    {TNetKind::Abort, nullptr, nullptr},
    {TNetKind::JoinRequest, nullptr, nullptr},
    {TNetKind::JoinReply, nullptr, nullptr},
    {TNetKind::PeerJoined, nullptr, nullptr},
}};

constexpr bool HandlingsInKindOrder() {
  for (std::size_t i = 0; i < Handlings.size(); ++i)
    if (static_cast<std::size_t>(Handlings[i].Kind) != i) return false;
  return true;
}
static_assert(HandlingsInKindOrder(), "a kind's handling is found by its place");

const TKindHandling& HandlingOf(TNetKind kind) { return Handlings[static_cast<std::size_t>(kind)]; }

}  // namespace

bool PassOnFromClient(int connection, const TNetText& message) {
  if (!IsNetHost()) return false;
  const TKindHandling& kind = HandlingOf(message.Kind);
  return kind.PassOnAsRead && kind.PassOnAsRead(message.Text, connection);
}

void ApplyMessage(int connection, const TNetText& message, TReceiveResult& result, bool passedOn) {
  const TKindHandling& kind = HandlingOf(message.Kind);
  const std::string why = kind.Apply ? kind.Apply(message.Text, connection, !passedOn)
                                     : "the handshake and the abort are the network game's";
  if (why.empty()) ++result.Applied;
  else result.Rejected.push_back(why);
}
