/*
 * Holds the one table of message kinds, in TNetKind order, with its lookups. The game and deal
 * kinds hand their start and whole-message checks to their own parsers, the chat kind has a local
 * start test, and the abort and join kinds are judged by their Start text alone. A compile-time
 * check ties each row's place to its kind, so MessageKindOf can index the table directly.
 */
#include "protocol/MessageKinds.h"

#include <algorithm>
#include <array>

#include "protocol/DealMessage.h"
#include "protocol/GameMessages.h"
#include "protocol/JoinMessages.h"

namespace {

// These wrappers turn a TParsed into a bool, so the parsers fit the table's plain function
// pointers.
bool GameParses(std::string_view text) { return static_cast<bool>(ParseGameMessage(text)); }
bool DealParses(std::string_view text) { return static_cast<bool>(ParseDealMessage(text)); }

// "s" alone, or "s" and a player's digit.
bool MayBeginChat(std::string_view text) {
  // For example, "s" and "s2" may begin a text; "s4" and "sx" may not.
  return !text.empty() && text[0] == 's' && (text.size() < 2 || (text[1] >= '1' && text[1] <= '3'));
}

constexpr std::array<TMessageKind, NetKindCount> Kinds = {{
    {.Kind = TNetKind::Game,
     .Start = "h",
     .Length = GameMessageLength,
     .MayBegin = MayBeginGameMessage,
     .Parses = GameParses,
     .TurnedTo = 'H'},
    {.Kind = TNetKind::Deal,
     .Start = "b",
     .Length = DealMessageLength,
     .EndsJoins = true,
     .MayBegin = MayBeginDealMessage,
     .Parses = DealParses,
     .TurnedTo = 'B'},
    // "s" turns only before a writer's digit: the digit tells a text.
    {.Kind = TNetKind::Chat,
     .Start = "s",
     .Length = 0,
     .MayBegin = MayBeginChat,
     .TurnedTo = 'S',
     .TurnAfter = 2},
    // Our texts need not turn the abort's "a": its "b" is turned.
    {.Kind = TNetKind::Abort, .Start = "abort", .Length = 5},
    {.Kind = TNetKind::JoinRequest, .Start = "zor", .Length = JoinRequestLength, .Join = true},
    {.Kind = TNetKind::JoinReply, .Start = "connect2+", .Length = JoinReplyLength, .Join = true},
    {.Kind = TNetKind::PeerJoined, .Start = "connect3+", .Length = PeerJoinedLength, .Join = true},
}};

constexpr bool InKindOrder() {
  for (std::size_t i = 0; i < Kinds.size(); ++i)
    if (static_cast<std::size_t>(Kinds[i].Kind) != i) return false;
  return true;
}
// A kind added out of order stops the build instead of making MessageKindOf return the wrong row.
static_assert(InKindOrder(), "MessageKindOf finds a kind by its place");

}  // namespace

std::span<const TMessageKind> MessageKinds() { return Kinds; }

const TMessageKind& MessageKindOf(TNetKind kind) { return Kinds[static_cast<std::size_t>(kind)]; }

bool MayBeginKind(const TMessageKind& kind, std::string_view text) {
  if (text.empty() || text[0] != kind.Start[0]) return false;
  if (kind.MayBegin) return kind.MayBegin(text);
  // Without MayBegin only the prefix counts: "con" agrees with "connect2+". The length is not
  // checked here.
  const std::size_t n = std::min(text.size(), kind.Start.size());
  return text.substr(0, n) == kind.Start.substr(0, n);
}
