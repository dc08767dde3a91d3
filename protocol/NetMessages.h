// The texts that copies of the program exchange over TCP: a builder and a
// parser for every message, and the receive buffer that cuts a connection's
// byte stream into whole messages.
//
// Every text is code page 1251 bytes (AnsiText), without terminator or
// length field; a message is recognised by its first bytes and has a known
// length, except the chat text. The parsers check every field before any of
// it is used: a message that fails is rejected whole with a reason, never
// half read. Whether a valid message fits the deal on the table is for the
// receiver to check (TPeerReceiver, protocol/PeerReceive.h).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Text1251.h"
#include "rules/Cards.h"
#include "rules/Conventions.h"
#include "rules/GameState.h"

// ---- Lengths and fixed texts -------------------------------------------------------

inline constexpr std::size_t GameMessageLength = 12;
inline constexpr std::size_t DealMessageLength = 125;
inline constexpr std::size_t JoinRequestLength = 21;
inline constexpr std::size_t JoinReplyLength = 28;
inline constexpr std::size_t PeerJoinedLength = 27;
inline constexpr std::size_t ChatTextMax = 15;  // the chat line takes at most 15 characters
inline constexpr std::size_t NetNameLength = 6;
inline const AnsiText AbortMessage = "abort";
inline const AnsiText ComputerSeatNetName = "PC    ";

inline constexpr char BidMark = '\xC8';   // "И": a bid
inline constexpr char PassMark = '\xCB';  // "Л": a pass

// The contract field of a discard message when the declarer gave up.
inline constexpr Byte DiscardGaveUp = 30;

// The largest deal number the message's seven digits hold. A larger one is
// sent as the largest number with the same remainder by 3 (the only use the
// clients make of it), so the message keeps its length.
inline constexpr int32_t DealNumberMax = 9999999;

// A player's name as it travels: its first six characters, padded with blanks.
AnsiText NetName(std::string_view name);

// ---- Game messages (12 characters, "h" + command + fields + sender digit) ------------

enum class TGameCommand : uint8_t {
  Bid,           // "htorg"
  OpenTalon,     // "hopen######"
  TakeTalon,     // "htake######"
  Discard,       // "hsno"
  Whist,         // "hvist"
  StartPlay,     // "hgo########"
  Card,          // "hhods"
  CollectTrick,  // "hslit######"
  DealTotal,     // "hitog######"
};

inline constexpr Byte WhistPlayNone = 0;
inline constexpr Byte WhistPlayOpen = 1;    // "OP"
inline constexpr Byte WhistPlayClosed = 2;  // "DK"

struct TGameMessage {
  TGameCommand Command = TGameCommand::Bid;
  Byte Sender = 1;        // the sender's player number 1..3 (1 also for the host's computer seat)
  Byte Seat = 0;          // Bid, Whist: the seat that spoke, in the sender's table
  bool Yes = false;       // Bid: a bid ("И") rather than a pass; Whist: whists ("Y")
  TBidCode Contract = 0;  // Bid: the contract after the step; Discard: it, or DiscardGaveUp
  Byte NextPhase = 0;     // Bid, Whist: the next phase, in the sender's table
  // Whist: a lone whister's choice of open or closed play, sent after the
  // whist itself with next phase 14 ("OP" or "DK" in place of the fill "##";
  // copies that do not know it read the fill as nothing).
  Byte WhistPlay = 0;     // WhistPlayNone, WhistPlayOpen, WhistPlayClosed
  Byte Entry = 0;         // Card: the hand place 1..12 of the card played
  TStr2 Discard1;         // Discard: the two cards laid away
  TStr2 Discard2;

  friend bool operator==(const TGameMessage&, const TGameMessage&) = default;
};

// The message's 12 characters. Two-digit fields get a leading "0"; a value
// above 99 cannot occur and is written as 99.
AnsiText BuildGameMessage(const TGameMessage& message);

AnsiText BidMessage(Byte seat, bool bids, TBidCode contract, Byte nextPhase, Byte sender);
AnsiText WhistMessage(Byte seat, bool whists, Byte nextPhase, Byte sender);
// The lone whister's choice, from the copy where it was made (own seat 3):
// "hvist3Y14OP" or "hvist3Y14DK" and the sender.
AnsiText WhistPlayMessage(bool closed, Byte sender);
AnsiText DiscardMessage(TStr2 first, TStr2 second, Byte contract, Byte sender);
AnsiText CardMessage(Byte entry, Byte sender);
AnsiText OpenTalonMessage(Byte sender);
AnsiText TakeTalonMessage(Byte sender);
AnsiText StartPlayMessage(Byte sender);
AnsiText CollectTrickMessage(Byte sender);
AnsiText DealTotalMessage(Byte sender);

// A parse: the value, or nothing and the reason it was rejected.
template <class T>
struct TParsed {
  std::optional<T> Value;
  std::string Error;
  explicit operator bool() const { return Value.has_value(); }
};

// Accepts exactly the texts the builders make: 12 characters; a known
// command; sender 1..3; seat 1..3; "И"/"Л" and "Y"/"N"; a bid's contract
// 0..26 and next phase 1..5 or 14; a whist's next phase 8 or 11..15, and
// "OP" or "DK" in its fill only with "Y" and next phase 14; two
// different cards and a contract 1..26 or 30 in a discard; a hand place
// 1..12; every fill character "#".
TParsed<TGameMessage> ParseGameMessage(std::string_view text);

// ---- The deal message (125 characters, host to clients) -----------------------------

struct TDealMessage {
  TCardList Deck;                          // places 1..32: the shuffled deck
  TValueList DeckValues = EmptyValues();  // places 1..32: their rank values
  Byte MisereTenHelp = 2;                  // 0..2
  int32_t DealNumber = 0;                  // the host's deal counter
  TConv Conventions;

  friend bool operator==(const TDealMessage&, const TDealMessage&) = default;
};

// "b", the 32 cards, their 32 values as digits, the option digit, the deal
// number in seven digits, the 20-character conventions text.
AnsiText BuildDealMessage(const TDealMessage& deal);

// Accepts a deck of the 32 different cards with their true values, an
// option digit 0..2, seven digits of deal number and a conventions text
// whose flags read "и" or "л", whose consolation is "0", "A" or "B",
// whose progression is 1 or 2 and whose trick cost is 1..5.
TParsed<TDealMessage> ParseDealMessage(std::string_view text);

// ---- Chat, abort and the join handshake ----------------------------------------------

// A chat text has no length field: it runs to the end of its read, and
// another message may follow it in the same read. So that the receiver can
// always tell where a text ends, even when a read is cut inside the text,
// a text that leaves this copy never holds the start of another message:
// every "h" (a game message) and "b" (a deal message) becomes "H" and "B",
// and an "s" followed by a player's digit (another chat text) becomes "S"
// (so no text holds "abort" either).
// Control characters are left out and the text is cut to ChatTextMax.
AnsiText FilterChatText(std::string_view text);

// Whether text begins a chat text: "s" and a player's digit 1..3.
bool BeginsChatMessage(std::string_view text);

// Whether text could be the start of a game message ("h" and a command, as
// far as text reaches) or of a deal message ("b" and cards, as far as text
// reaches). A text that has a whole message's length is judged by its start
// only.
bool MayBeginGameMessage(std::string_view text);
bool MayBeginDealMessage(std::string_view text);

// "s" + the writer's player number + the text, filtered (FilterChatText).
AnsiText ChatMessage(Byte writer, std::string_view text);

struct TChatMessage {
  Byte Writer = 1;  // 1..3
  AnsiText Text;    // at most ChatTextMax characters, no control characters
};
// Rejects a writer other than 1..3; the text is read as a peer may have
// sent it: control characters are left out and it is cut to ChatTextMax.
TParsed<TChatMessage> ParseChatMessage(std::string_view text);

// "zor" + the game number in two digits + "20" + "connect1" + name.
AnsiText JoinRequest(Byte gameId, std::string_view name);
// The name of a request for this game; rejects any other game or form.
TParsed<AnsiText> ParseJoinRequest(std::string_view text, Byte gameId);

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

// ---- Cutting a connection's stream into messages ----------------------------------------

enum class TNetKind : uint8_t { Game, Deal, Chat, Abort, JoinRequest, JoinReply, PeerJoined };

struct TNetText {
  TNetKind Kind = TNetKind::Game;
  AnsiText Text;
  friend bool operator==(const TNetText&, const TNetText&) = default;
};

// One per connection. Feed takes the bytes of one read and returns every
// message that is now whole, in order; a message split over reads waits in
// the buffer for its rest, and several messages in one read come out one
// by one. Each kind has its length: "h" 12, "b" 125, "abort" 5, "zor" 21,
// "connect2+" 28, "connect3+" 27. A chat text has none: the read decides.
// It is "s" and the writer's digit (which may come in the next read)
// followed by the rest of the read, up to the first place where a whole
// valid game or deal message begins, or another text of a writer who may
// write here (ChatWriters), or to an "abort" that ends the read behind at
// least one character of text (the host breaking off right after a text);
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

  // A reader of a socket, whose reads may cut a text anywhere (a peer
  // that writes byte by byte): a text that runs to the end of its read is
  // held, not taken as whole, until a later read shows where it ends (a
  // whole message behind it) or its writer has been quiet a moment
  // (FlushChat). The next read is read together with it. A held text
  // longer than HeldChatMax is taken as it stands (no player's text is so
  // long).
  bool HoldChats = false;
  static constexpr std::size_t HeldChatMax = 256;
  bool HoldsChat() const { return !HeldChat.empty(); }
  // The held text, as whole: the peer has said no more for a while.
  TResult FlushChat();

 private:
  void ReadFrom(std::string_view buf, TResult& result);
  void GoOnFromChat(std::string_view bytes, TResult& result);
  void ClearBuffers();

  AnsiText PendingBytes;
  // With HoldChats: "s", the digit and the text read so far, not yet given out.
  AnsiText HeldChat;
  // The writer digit of a chat text that ran to the end of the last read;
  // 0 for none.
  char OpenChatWriter = 0;
  // That text's last bytes (at most a deal message's length less one),
  // which may begin a message cut by the read.
  AnsiText ChatTail;
  // Bytes read since, kept until the next read tells whether they (with
  // the tail) begin a message or go on with the text.
  AnsiText Held;
};
