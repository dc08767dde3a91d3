// Cutting a connection's byte stream into messages: one reader per
// connection, which knows each message's length and where a chat text,
// which has none, ends.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "base/Text1251.h"
#include "protocol/MessageKinds.h"

struct TNetText {
  TNetKind Kind = TNetKind::Game;
  AnsiText Text;
  friend bool operator==(const TNetText&, const TNetText&) = default;
};

// One per connection. Feed takes the bytes of one read and returns every
// message that is now whole, in order; a message split over reads waits in
// the buffer for its rest, and several messages in one read come out one
// by one. Each kind has its first bytes and length in the table of kinds
// (protocol/MessageKinds.h): "h" 12, "b" 125, "abort" 5, "zor" 21,
// "connect2+" 28, "connect3+" 27. A chat text has none: the read decides.
// It is "s" and the writer's digit (which may come in the next read)
// followed by the rest of the read, up to the first place where a whole
// valid game or deal message begins, or another text of a writer who may
// write here (ChatWriters), or, where the abort may come (ReadsAbort), to
// an "abort" that ends the read behind at least one character of text
// (the host breaking off right after a text);
// so a text that arrives alone in its read comes whole, at once, whatever
// letters it holds. "s" and the digit with nothing behind them are no
// text: nothing is given out for them, and they hold back neither the
// abort nor another writer's text that begins the next read. A text's
// last bytes may also be the start of a game or deal message that the next
// read completes (a text and a message sent close together and cut by the
// sockets): that message is read then. Otherwise a next read that begins
// no message is the rest of the same text and comes as a chat text of the
// same writer. Bytes that begin no message are dropped with the rest of
// their read and listed in Dropped.
class TMessageReader {
 public:
  struct TResult {
    std::vector<TNetText> Messages;
    std::vector<AnsiText> Dropped;
  };
  TResult Feed(std::string_view bytes);
  // The bytes of an unfinished message waiting for the next read.
  const AnsiText& Pending() const { return PendingBytes; }
  // Forgets everything read so far; the joins may come again.
  void Clear();

  // The writers ('1'..'3') whose texts may come on this connection, as
  // the network game knows them. A text ends where a text of one of them
  // begins: "s" and the writer's digit behind at least one character of
  // text, with text behind the digit (not a message, a text of theirs or
  // the abort right behind it). Our own texts never hold "s1".."s3"; a
  // peer's text that does is cut there only where one of these writers
  // could have begun a text. Empty: a text runs on to the end of its read.
  AnsiText ChatWriters;
  // Whether the join handshake's messages ("zor", "connect2+",
  // "connect3+") may still come on this connection. A deal message read
  // on it ends them (the series has begun); the host's readers are told.
  // Once they are over their letters are a text's like any others, and a
  // read that begins with them is no message.
  bool ReadsJoins = true;
  // Whether the abort may come on this connection: only the host breaks a
  // series off. Where it may not (a client's connection at the host), a
  // text that holds "abort" holds it as any letters, and only a read that
  // begins with it is the abort (which means nothing there).
  bool ReadsAbort = true;

  // A reader of a socket, whose reads may cut a text anywhere (a peer
  // that writes byte by byte, or a network that cuts a write): a text that
  // runs to the end of its read is held, not taken as whole, until a later
  // read shows where it ends (a whole message behind it) or its writer has
  // been quiet a moment (FlushChat). The next read is read together with
  // it. A held text longer than HeldChatMax is taken as it stands (no
  // player's text is so long).
  bool HoldChats = false;
  static constexpr std::size_t HeldChatMax = 256;
  // The writers whose texts reach this connection settled: the host
  // passes a client's text on to the other client only once it knows
  // where the text ends. A text of theirs that runs to the end of its read
  // is held for its writer's first quiet like any (the network may have
  // cut the host's write), but its end is in no doubt: the quiet gives it
  // as it stands, with no second quiet, unless its end is what no text
  // passed on holds (the start of a game or deal message, or "s" and a
  // writer's digit: the host's next bytes, cut by the read).
  AnsiText SettledWriters;
  // Whether a text, or the bytes that go on with one, wait for the quiet.
  bool HoldsChat() const { return !HeldChat.empty() || RestWaits(); }
  // The held text, as whole: the peer has said no more for a while. A text
  // whose end could be the start of a message or of a writer's next text
  // (a game message, "s", "s" and a writer's digit, the first letters of
  // the abort) is still held at the first call, and given at the second
  // without a read between (a longer quiet): a read cut there and late by
  // less still comes out exactly as sent. Behind ChatTextMax characters of
  // text such a start is no text's: it is held back from it at once.
  // Bytes read behind a text already given out that could begin something
  // but did not yet ("a", "s") are such a doubtful end too: at the second
  // call they are that text's rest, however short. Only a game or deal
  // message that a read begins waits on for its rest, as any message does.
  TResult FlushChat();
  // Whether the held text waits out its second quiet.
  bool WaitsOnDoubt() const { return WaitedOnDoubt; }

 private:
  void ReadFrom(std::string_view buf, TResult& result);
  void GoOnFromChat(std::string_view bytes, TResult& result);
  void ClearBuffers();
  bool RestWaits() const;

  AnsiText PendingBytes;
  // With HoldChats: "s", the digit and the text read so far, not yet given out.
  AnsiText HeldChat;
  // FlushChat held the text once for its doubtful end.
  bool WaitedOnDoubt = false;
  // The writer digit of a chat text that ran to the end of the last read;
  // 0 for none.
  char OpenChatWriter = 0;
  // That text's last bytes (at most a deal message's length less one),
  // which may begin a message cut by the read.
  AnsiText ChatTail;
  // How many of the tail's last bytes were held back from the text given
  // out (a start behind ChatTextMax characters of text).
  std::size_t Unshown = 0;
  // Bytes read since, kept until the next read tells whether they (with
  // the tail) begin a message or go on with the text.
  AnsiText Held;
};
