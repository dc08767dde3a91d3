// The join handshake: a client asks to join the host's game ("zor"), the
// host answers with the player number and the names at its table
// ("connect2+") and, when the third copy joins, tells the first client the
// three names ("connect3+"). Built and parsed here; the network game
// (netplay/NetGame.h) answers and takes them.
#pragma once

#include <cstdint>
#include <string_view>

#include "base/Text1251.h"
#include "protocol/WireFields.h"

inline constexpr std::size_t JoinRequestLength = 21;
inline constexpr std::size_t JoinReplyLength = 28;
inline constexpr std::size_t PeerJoinedLength = 27;
inline const AnsiText ComputerSeatNetName = "PC    ";

// "zor" + the game number in two digits + "20" + "connect1" + name.
AnsiText JoinRequest(Byte gameId, std::string_view name);
// The name of a request for this game, each control character in it a
// blank; rejects any other game or form.
TParsed<AnsiText> ParseJoinRequest(std::string_view text, Byte gameId);
// Whether text could still become a join request for this game: it agrees
// with one as far as it goes.
bool MayBeginJoinRequest(std::string_view text, Byte gameId);

struct TJoinReply {
  Byte PlayerNumber = 2;  // 2 or 3
  AnsiText HostName;      // player 1
  AnsiText Seat1Name;     // the host's seat 1 (player 2)
  AnsiText Seat2Name;     // the host's seat 2 (player 3, or ComputerSeatNetName)
};
// "connect2+" + the player number + three names of six characters.
AnsiText JoinReply(const TJoinReply& reply);
TParsed<TJoinReply> ParseJoinReply(std::string_view text);

struct TPeerJoined {
  AnsiText Player1Name, Player2Name, Player3Name;
};
// "connect3+" + the names of players 1, 2 and 3.
AnsiText PeerJoined(const TPeerJoined& names);
TParsed<TPeerJoined> ParsePeerJoined(std::string_view text);
