/*
 * Builds and parses the three fixed-length messages of the join handshake: the request, the reply
 * and the peer-joined notice. Each builder joins a fixed prefix, digits and six-character names
 * made by NetName. Each parser checks the length and prefix, then cuts the names at fixed offsets
 * and blanks their control characters. The request's prefix holds the game number, so its builder,
 * its parser and its start test share JoinRequestHead.
 */
#include "protocol/JoinMessages.h"

#include <algorithm>

namespace {

// A name as it came, each control character in it a blank: it reaches the
// window's seat names and the history, and the player still joins.
AnsiText PrintableName(std::string_view name) { return BlankControlChars(name); }

// A join request's bytes before the name.
AnsiText JoinRequestHead(Byte gameId) { return "zor" + TwoDigits(gameId) + "20" + "connect1"; }

}  // namespace

AnsiText JoinRequest(Byte gameId, std::string_view name) { return JoinRequestHead(gameId) + NetName(name); }

// The head is 15 characters ("zor", two digits, "20", "connect1"), so the name is what follows it
// in the 21. A request for another game differs in its head and is rejected.
TParsed<AnsiText> ParseJoinRequest(std::string_view t, Byte gameId) {
  if (t.size() != JoinRequestLength) return Reject<AnsiText>("a join request has 21 characters");
  const AnsiText head = JoinRequestHead(gameId);
  if (t.substr(0, head.size()) != head) return Reject<AnsiText>("not a join request for this game");
  return Accept(PrintableName(t.substr(head.size(), NetNameLength)));
}

bool MayBeginJoinRequest(std::string_view text, Byte gameId) {
  const AnsiText head = JoinRequestHead(gameId);
  // Comparing only as far as both reach lets a read cut short, such as "zo", still count. Any text
  // longer than 21 never counts, and name bytes are not checked.
  const std::size_t n = std::min(text.size(), head.size());
  return text.size() <= JoinRequestLength && text.substr(0, n) == std::string_view(head).substr(0, n);
}

AnsiText JoinReply(const TJoinReply& r) {
  AnsiText out = "connect2+";
  out += Digit(r.PlayerNumber);
  out += NetName(r.HostName) + NetName(r.Seat1Name) + NetName(r.Seat2Name);
  return out;
}

// The number must be 2 or 3 because the host is player 1. The names sit at offsets 10, 16 and 22,
// six characters each: 10 + 18 = 28.
TParsed<TJoinReply> ParseJoinReply(std::string_view t) {
  if (t.size() != JoinReplyLength || t.substr(0, 9) != "connect2+")
    return Reject<TJoinReply>("not a join reply");
  const int number = ReadDigits(t.substr(9, 1));
  if (number != 2 && number != 3) return Reject<TJoinReply>("join reply: player number");
  TJoinReply r;
  r.PlayerNumber = static_cast<Byte>(number);
  r.HostName = PrintableName(t.substr(10, 6));
  r.Seat1Name = PrintableName(t.substr(16, 6));
  r.Seat2Name = PrintableName(t.substr(22, 6));
  return Accept(r);
}

AnsiText PeerJoined(const TPeerJoined& n) {
  return "connect3+" + NetName(n.Player1Name) + NetName(n.Player2Name) + NetName(n.Player3Name);
}

TParsed<TPeerJoined> ParsePeerJoined(std::string_view t) {
  if (t.size() != PeerJoinedLength || t.substr(0, 9) != "connect3+")
    return Reject<TPeerJoined>("not a peer-joined notice");
  // Names at offsets 9, 15 and 21: 9 + 18 = 27.
  return Accept(TPeerJoined{PrintableName(t.substr(9, 6)), PrintableName(t.substr(15, 6)),
                            PrintableName(t.substr(21, 6))});
}
