// The kinds of message the peers exchange and their forms on the wire, in
// one table: each kind's first bytes and length, which starts may still
// become one, whether its bytes are a whole valid message, the letter our
// own chat texts turn so that no text can begin it. The message reader
// (MessageReader.cpp) and the chat filter (FilterChatText) read it; how a
// copy applies each kind and how the host passes it on as it reads it is
// the table beside ApplyMessage (PeerReceive.cpp), in the same order,
// which sends texts through the filter and so cannot be this one.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

enum class TNetKind : uint8_t { Game, Deal, Chat, Abort, JoinRequest, JoinReply, PeerJoined };
inline constexpr std::size_t NetKindCount = 7;

struct TMessageKind {
  TNetKind Kind = TNetKind::Game;
  // The bytes every message of the kind begins with.
  std::string_view Start;
  // Its whole length; 0 for a chat text, which has none: "s", the
  // writer's digit and what its read holds behind them.
  std::size_t Length = 0;
  // A message of the join handshake: read only while joins may come.
  bool Join = false;
  // The series has begun once one is read: no one joins behind it.
  bool EndsJoins = false;
  // Whether text (at most Length bytes, beginning with Start's first
  // letter) may still become a valid message, its fields checked as far as
  // they go. Null: any start that agrees with Start may.
  bool (*MayBegin)(std::string_view text) = nullptr;
  // Whether Length bytes parse as a valid message. Only a kind with a
  // parse ends a chat text where it stands whole in the same read; a
  // message cut short whose start MayBegin allows holds no text's start.
  bool (*Parses)(std::string_view text) = nullptr;
  // Our own chat texts turn Start's first letter into TurnedTo wherever
  // the TurnAfter bytes from there may begin the kind (MayBegin), so that
  // no text can begin it; 0: the letter stays.
  char TurnedTo = 0;
  std::size_t TurnAfter = 1;
};

// Every kind, in the order of TNetKind.
std::span<const TMessageKind> MessageKinds();
const TMessageKind& MessageKindOf(TNetKind kind);

// Whether text may begin a message of kind: its first letter is Start's,
// and MayBegin allows it, or (without one) it agrees with Start as far as
// both go.
bool MayBeginKind(const TMessageKind& kind, std::string_view text);
