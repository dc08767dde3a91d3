#include "protocol/JoinMessages.h"

AnsiText JoinRequest(Byte gameId, std::string_view name) {
  return "zor" + TwoDigits(gameId) + "20" + "connect1" + NetName(name);
}

TParsed<AnsiText> ParseJoinRequest(std::string_view t, Byte gameId) {
  if (t.size() != JoinRequestLength) return Reject<AnsiText>("a join request has 21 characters");
  if (t.substr(0, 3) != "zor" || t.substr(3, 2) != TwoDigits(gameId) || t.substr(5, 2) != "20" ||
      t.substr(7, 8) != "connect1")
    return Reject<AnsiText>("not a join request for this game");
  // A control character would reach the window's seat names and the
  // history: it becomes a blank, and the client still joins.
  AnsiText name(t.substr(15, NetNameLength));
  for (char& c : name)
    if (IsControlChar(c)) c = ' ';
  return Accept(name);
}

AnsiText JoinReply(const TJoinReply& r) {
  AnsiText out = "connect2+";
  out += Digit(r.PlayerNumber);
  out += NetName(r.HostName) + NetName(r.Seat1Name) + NetName(r.Seat2Name);
  return out;
}

TParsed<TJoinReply> ParseJoinReply(std::string_view t) {
  if (t.size() != JoinReplyLength || t.substr(0, 9) != "connect2+")
    return Reject<TJoinReply>("not a join reply");
  const int number = ReadDigits(t.substr(9, 1));
  if (number != 2 && number != 3) return Reject<TJoinReply>("join reply: player number");
  if (!IsNameText(t.substr(10))) return Reject<TJoinReply>("join reply: names");
  TJoinReply r;
  r.PlayerNumber = static_cast<Byte>(number);
  r.HostName = AnsiText(t.substr(10, 6));
  r.Seat1Name = AnsiText(t.substr(16, 6));
  r.Seat2Name = AnsiText(t.substr(22, 6));
  return Accept(r);
}

AnsiText PeerJoined(const TPeerJoined& n) {
  return "connect3+" + NetName(n.Player1Name) + NetName(n.Player2Name) + NetName(n.Player3Name);
}

TParsed<TPeerJoined> ParsePeerJoined(std::string_view t) {
  if (t.size() != PeerJoinedLength || t.substr(0, 9) != "connect3+")
    return Reject<TPeerJoined>("not a peer-joined notice");
  if (!IsNameText(t.substr(9))) return Reject<TPeerJoined>("peer joined: names");
  return Accept(TPeerJoined{AnsiText(t.substr(9, 6)), AnsiText(t.substr(15, 6)),
                            AnsiText(t.substr(21, 6))});
}
