#include <gtest/gtest.h>

#include <random>
#include <string>
#include <utility>
#include <vector>

#include "base/State.h"
#include "deal/DealAnnouncer.h"
#include "protocol/ChatMessages.h"
#include "protocol/DealMessage.h"
#include "protocol/GameMessages.h"
#include "protocol/JoinMessages.h"
#include "protocol/MessageKinds.h"
#include "protocol/MessageReader.h"
#include "protocol/PeerSend.h"
#include "tests/protocol/RecordingTransport.h"

namespace {

TStr2 C(const char* ascii) { return *CardFromAscii(ascii); }

// The conventions of the worked example and their text.
TConv ExampleConv() {
  TConv c{};
  c.RaspProgression = 1;
  c.RaspOpenTalon = 1;
  c.RaspTrickCost = 1;
  c.WhistFullResponsible = 1;
  c.WhistGreedy = 1;
  c.TenChecked = 1;
  c.BothResponsible = 1;
  c.JumpsAllowed = 1;
  c.Spare17 = 1;
  c.OpenTalon = 1;
  return c;
}
const AnsiText ExampleConvText = "100\xE8" "1\xE8\xEB\xE8\xE8\xEB\xE8\xEB" "0\xEB\xE8\xEB\xE8\xE8" "00";

// The deck in card-number order: 7ч 7б 7к 7п 8ч ... Тп.
TDealMessage OrderedDeal() {
  TDealMessage d;
  for (int k = 1; k <= 32; ++k) {
    d.Deck[k] = TStr2(RankChars[(k - 1) / 4 + 1], SuitChars[(k - 1) % 4 + 1]);
    d.DeckValues[k] = static_cast<Byte>((k - 1) / 4 + 1);
  }
  d.MisereTenHelp = 2;
  d.DealNumber = 42;
  d.Conventions = ExampleConv();
  return d;
}

TEST(DealMessage, ByteForByte) {
  const AnsiText text = BuildDealMessage(OrderedDeal());
  AnsiText expected = "b";
  for (const char* rank : {"7", "8", "9", "1", "\xC2", "\xC4", "\xCA", "\xD2"})
    for (const char* suit : {"\xF7", "\xE1", "\xEA", "\xEF"}) expected += std::string(rank) + suit;
  expected += "11112222333344445555666677778888";
  expected += "2";
  expected += "0000042";
  expected += ExampleConvText;
  EXPECT_EQ(text, expected);
  ASSERT_EQ(text.size(), DealMessageLength);
  EXPECT_EQ(text.substr(1, 2), "7\xF7");      // positions 2-3: card 1
  EXPECT_EQ(text.substr(63, 2), "\xD2\xEF");  // positions 64-65: card 32
  EXPECT_EQ(text[65], '1');                   // position 66: value of card 1
  EXPECT_EQ(text[97], '2');                   // position 98: the option digit

  const auto parsed = ParseDealMessage(text);
  ASSERT_TRUE(parsed) << parsed.Error;
  EXPECT_EQ(*parsed.Value, OrderedDeal());
}

TEST(DealMessage, DealNumberKeepsSevenDigits) {
  TDealMessage d = OrderedDeal();
  for (int32_t n : {9999999, 10000000, 10000001, 123456789}) {
    d.DealNumber = n;
    const AnsiText text = BuildDealMessage(d);
    ASSERT_EQ(text.size(), DealMessageLength) << n;
    const auto parsed = ParseDealMessage(text);
    ASSERT_TRUE(parsed);
    EXPECT_LE(parsed.Value->DealNumber, DealNumberMax);
    EXPECT_EQ(parsed.Value->DealNumber % 3, n % 3) << n;  // the first hand stays the same
    EXPECT_EQ(parsed.Value->DealNumber % 10, n % 10) << n;  // and so does the end of the series
  }
}

TEST(DealMessage, RejectsBadFields) {
  const AnsiText good = BuildDealMessage(OrderedDeal());
  struct Case {
    const char* what;
    std::size_t pos;
    const char* bytes;
  };
  const Case cases[] = {
      {"not a deal", 0, "x"},
      {"a card twice", 3, "7\xF7"},
      {"no card", 1, "##"},
      {"a rank that is no rank", 1, "X\xF7"},
      {"a value that does not match", 65, "2"},
      {"a value that is no digit", 70, "a"},
      {"option digit 3", 97, "3"},
      {"deal number", 100, "x"},
      {"a flag that is neither", 108, "1"},
      {"consolation", 117, "C"},
      {"progression 3", 105, "3"},
      {"trick cost 0", 109, "0"},
      {"streak not digits", 123, "x"},
  };
  for (const Case& c : cases) {
    AnsiText bad = good;
    bad.replace(c.pos, std::string(c.bytes).size(), c.bytes);
    const auto parsed = ParseDealMessage(bad);
    EXPECT_FALSE(parsed) << c.what;
    EXPECT_FALSE(parsed.Error.empty()) << c.what;
  }
  EXPECT_FALSE(ParseDealMessage(good.substr(0, 124)));
  EXPECT_FALSE(ParseDealMessage(good + "x"));
}

// Only the all-pass terms the scoring knows are read, from a player line as
// from a deal: progression 1 or 2, trick cost 1 to 5.
TEST(DealMessage, RefusesTheConventionsAStoredLineRefuses) {
  const AnsiText good = BuildDealMessage(OrderedDeal());
  for (const std::size_t pos : {0u, 4u}) {
    for (char digit = '0'; digit <= '9'; ++digit) {
      AnsiText conv = ExampleConvText;
      conv[pos] = digit;
      const bool known = pos == 0 ? digit == '1' || digit == '2' : digit >= '1' && digit <= '5';
      EXPECT_EQ(StrToConv(conv).has_value(), known) << "position " << pos + 1 << " " << digit;
      AnsiText deal = good;
      deal.replace(105, ConvTextLength, conv);
      EXPECT_EQ(static_cast<bool>(ParseDealMessage(deal)), known) << "position " << pos + 1 << " " << digit;
    }
  }
}

TEST(GameMessages, ByteForByte) {
  const std::pair<AnsiText, AnsiText> cases[] = {
      {BidMessage(2, true, 5, 3, 1), "htorg2\xC8" "05031"},
      {BidMessage(3, false, 0, 14, 2), "htorg3\xCB" "00142"},
      {BidMessage(3, true, 26, 4, 3), "htorg3\xC8" "26043"},
      {WhistMessage(2, true, 13, 1), "hvist2Y13##1"},
      {WhistMessage(3, false, 8, 3), "hvist3N08##3"},
      {WhistPlayMessage(false, 2), "hvist3Y14OP2"},
      {WhistPlayMessage(true, 1), "hvist3Y14DK1"},
      {OpenTalonMessage(1), "hopen######1"},
      {TakeTalonMessage(2), "htake######2"},
      {DiscardMessage(C("7h"), C("As"), 30, 3), "hsno7\xF7\xD2\xEF" "30#3"},
      {DiscardMessage(C("Td"), C("Jc"), 7, 1), "hsno1\xE1\xC2\xEA" "07#1"},
      {StartPlayMessage(1), "hgo########1"},
      {CardMessage(7, 2), "hhods07####2"},
      {CardMessage(12, 1), "hhods12####1"},
      {CollectTrickMessage(1), "hslit######1"},
      {DealTotalMessage(1), "hitog######1"},
  };
  for (const auto& [built, expected] : cases) {
    EXPECT_EQ(built, expected);
    ASSERT_EQ(built.size(), GameMessageLength);
    const auto parsed = ParseGameMessage(built);
    ASSERT_TRUE(parsed) << expected << ": " << parsed.Error;
    EXPECT_EQ(BuildGameMessage(*parsed.Value), expected);
  }
  const auto bid = ParseGameMessage("htorg2\xC8" "05031");
  EXPECT_EQ(bid.Value->Command, TGameCommand::Bid);
  EXPECT_EQ(bid.Value->Seat, 2);
  EXPECT_TRUE(bid.Value->Yes);
  EXPECT_EQ(bid.Value->Contract, 5);
  EXPECT_EQ(bid.Value->NextPhase, 3);
  EXPECT_EQ(bid.Value->Sender, 1);
  const auto discard = ParseGameMessage("hsno7\xF7\xD2\xEF" "30#3");
  EXPECT_EQ(discard.Value->Discard1, C("7h"));
  EXPECT_EQ(discard.Value->Discard2, C("As"));
  EXPECT_EQ(discard.Value->Contract, DiscardGaveUp);
  EXPECT_EQ(ParseGameMessage("hvist3Y14DK2").Value->WhistPlay, WhistPlayClosed);
  EXPECT_EQ(ParseGameMessage("hvist3Y14OP2").Value->WhistPlay, WhistPlayOpen);
  EXPECT_EQ(ParseGameMessage("hvist3Y08##2").Value->WhistPlay, WhistPlayNone);
}

TEST(GameMessages, RejectsBadFields) {
  const char* bad[] = {
      "htorg2\xC8" "0503",     // 11 characters
      "htorg2\xC8" "050311",   // 13
      "hxxxx2\xC8" "05031",    // no such command
      "htorg2\xC8" "05034",    // sender 4
      "htorg0\xC8" "05031",    // seat 0
      "htorg2X05031",          // neither bid nor pass
      "htorg2\xC8" "27031",    // contract 27
      "htorg2\xC8" "0a031",    // contract not digits
      "htorg2\xC8" "05061",    // next phase 6
      "htorg2\xC8" "05111",    // next phase 11
      "hvist2X13##1",          // neither whist nor pass
      "hvist2Y07##1",          // next phase 7
      "hvist2Y13#x1",          // fill
      "hvist3N14OP1",          // open play without a whist
      "hvist3Y13DK1",          // closed play before the whists are over
      "hvist3Y14DO1",          // neither open nor closed
      "hopen#####x1",          // fill
      "hgo#######x1",
      "hsno7\xF7" "7\xF7" "05#1",   // the same card twice
      "hsno##\xD2\xEF" "05#1",      // no card
      "hsno7\xF7\xD2\xEF" "00#1",   // contract 0
      "hsno7\xF7\xD2\xEF" "31#1",   // contract 31
      "hsno7\xF7\xD2\xEF" "05x1",   // fill
      "hhods00####1",          // hand place 0
      "hhods13####1",          // hand place 13
      "hhods07###x1",
  };
  for (const char* text : bad) {
    const auto parsed = ParseGameMessage(text);
    EXPECT_FALSE(parsed) << text;
    EXPECT_FALSE(parsed.Error.empty()) << text;
  }
}

TEST(Handshake, ByteForByte) {
  EXPECT_EQ(JoinRequest(31, "Ann"), "zor3120connect1Ann   ");
  EXPECT_EQ(JoinRequest(31, "Maximilian"), "zor3120connect1Maximi");
  EXPECT_EQ(*ParseJoinRequest("zor3120connect1Ann   ", 31).Value, "Ann   ");
  EXPECT_FALSE(ParseJoinRequest("zor1420connect1Ann   ", 31));
  EXPECT_FALSE(ParseJoinRequest("zor3120connect2Ann   ", 31));
  // A control character in the name becomes a blank: the client joins, and
  // nothing unprintable reaches the seat names.
  EXPECT_EQ(*ParseJoinRequest(std::string("zor3120connect1A\x01n\x7Fn\t", 21), 31).Value, "A n n ");

  const AnsiText reply = JoinReply({2, "Host", "Ann", ComputerSeatNetName});
  EXPECT_EQ(reply, "connect2+2Host  Ann   PC    ");
  const auto r = ParseJoinReply(reply);
  ASSERT_TRUE(r);
  EXPECT_EQ(r.Value->PlayerNumber, 2);
  EXPECT_EQ(r.Value->Seat2Name, "PC    ");
  EXPECT_FALSE(ParseJoinReply("connect2+4Host  Ann   PC    "));

  const AnsiText joined = PeerJoined({"Host", "Ann", "Bob"});
  EXPECT_EQ(joined, "connect3+Host  Ann   Bob   ");
  EXPECT_EQ(ParsePeerJoined(joined).Value->Player3Name, "Bob   ");
  // The names of the host's answers are read as the host reads a request's:
  // a control character, DEL too, is a blank.
  const auto blanked = ParseJoinReply(std::string("connect2+3H\x7Fst\x01\x1F" "A\tn\x7F\x7F\x7F" "PC  \x01\n", 28));
  ASSERT_TRUE(blanked);
  EXPECT_EQ(blanked.Value->HostName, "H st  ");
  EXPECT_EQ(blanked.Value->Seat1Name, "A n   ");
  EXPECT_EQ(blanked.Value->Seat2Name, "PC    ");
  const auto three = ParsePeerJoined(std::string("connect3+Ho\x7Fst A\x02nn  B\x7F" "b   ", 27));
  ASSERT_TRUE(three);
  EXPECT_EQ(three.Value->Player1Name, "Ho st ");
  EXPECT_EQ(three.Value->Player2Name, "A nn  ");
  EXPECT_EQ(three.Value->Player3Name, "B b   ");

  EXPECT_EQ(ChatMessage(2, "hello"), "s2Hello");
  EXPECT_EQ(ChatMessage(1, "0123456789acdefgh"), "s10123456789acdef");
  EXPECT_EQ(ParseChatMessage("s3hi").Value->Text, "hi");
  EXPECT_FALSE(ParseChatMessage("s4hi"));
  EXPECT_EQ(ParseChatMessage("s2\x01").Value->Text, "");  // control characters are left out
}

// ---- The table of kinds ----------------------------------------------------------------

// One real message of each kind, as its builder makes it, and what the
// protocol says of the kind: a message of the join handshake, the one
// after which no one joins, the letter our own texts turn its first into.
struct TKindCase {
  AnsiText Bytes;
  bool Join = false;
  bool EndsJoins = false;
  char Turned = 0;
};
TKindCase KindCase(TNetKind kind) {
  switch (kind) {
    case TNetKind::Game: return {BidMessage(2, true, 5, 3, 1), false, false, 'H'};
    case TNetKind::Deal: return {BuildDealMessage(OrderedDeal()), false, true, 'B'};
    case TNetKind::Chat: return {ChatMessage(2, "hello"), false, false, 'S'};
    case TNetKind::Abort: return {AbortMessage};
    case TNetKind::JoinRequest: return {JoinRequest(31, "Ann"), true};
    case TNetKind::JoinReply: return {JoinReply({2, "Host", "Ann", ComputerSeatNetName}), true};
    case TNetKind::PeerJoined: return {PeerJoined({"Host", "Ann", "Bob"}), true};
  }
  return {};
}

// The reader, the chat filter and the builders agree with the table on
// every kind: its first bytes and length, which of its starts may still
// become one, its parse, the joins, the letters our texts turn.
TEST(MessageKinds, TheTableAgreesWithRealMessagesOfEveryKind) {
  ASSERT_EQ(MessageKinds().size(), 7u);
  for (std::size_t i = 0; i < MessageKinds().size(); ++i) {
    const TMessageKind& kind = MessageKinds()[i];
    SCOPED_TRACE(kind.Start);
    EXPECT_EQ(static_cast<std::size_t>(kind.Kind), i);
    EXPECT_EQ(&MessageKindOf(kind.Kind), &kind);
    const TKindCase c = KindCase(kind.Kind);
    const AnsiText& bytes = c.Bytes;
    EXPECT_TRUE(bytes.starts_with(kind.Start));
    EXPECT_EQ(kind.Length, kind.Kind == TNetKind::Chat ? 0 : bytes.size());
    EXPECT_EQ(kind.Join, c.Join);
    EXPECT_EQ(kind.EndsJoins, c.EndsJoins);
    for (std::size_t n = 1; n <= bytes.size(); ++n) EXPECT_TRUE(MayBeginKind(kind, bytes.substr(0, n))) << n;
    EXPECT_EQ(kind.Parses == nullptr, kind.Kind != TNetKind::Game && kind.Kind != TNetKind::Deal);
    EXPECT_TRUE(!kind.Parses || kind.Parses(bytes));

    // Whole in one read, and (a kind with a length) cut anywhere into two.
    TMessageReader reader;
    auto r = reader.Feed(bytes);
    EXPECT_EQ(r.Messages, (std::vector<TNetText>{{kind.Kind, bytes}}));
    EXPECT_TRUE(r.Dropped.empty());
    // Behind the deal a join's bytes begin nothing.
    r = reader.Feed(JoinRequest(31, "Bob"));
    EXPECT_EQ(r.Dropped.size(), c.EndsJoins ? 1u : 0u);
    for (std::size_t cut = 1; kind.Length > 0 && cut < bytes.size(); ++cut) {
      TMessageReader split;
      EXPECT_TRUE(split.Feed(bytes.substr(0, cut)).Messages.empty()) << cut;
      EXPECT_EQ(split.Feed(bytes.substr(cut)).Messages, (std::vector<TNetText>{{kind.Kind, bytes}})) << cut;
    }
    // Once the series has begun a join's bytes begin nothing.
    TMessageReader begun;
    begun.ReadsJoins = false;
    r = begun.Feed(bytes);
    EXPECT_EQ(r.Messages.empty(), c.Join);
    EXPECT_EQ(r.Dropped.empty(), !c.Join);

    // Our own text made of the message's letters: its first turned where
    // the kind's is, and it holds the start of no kind whose letter turns.
    const AnsiText said = FilterChatText(bytes.substr(0, ChatTextMax));
    EXPECT_EQ(said[0], c.Turned != 0 ? c.Turned : bytes[0]);
    EXPECT_EQ(kind.TurnedTo, c.Turned);
    for (const TMessageKind& turned : MessageKinds())
      for (std::size_t p = 0; turned.TurnedTo != 0 && p + turned.TurnAfter <= said.size(); ++p)
        EXPECT_FALSE(MayBeginKind(turned, said.substr(p, turned.TurnAfter))) << said << " at " << p;
  }
}

// ---- The receive buffer ----------------------------------------------------------------

std::vector<AnsiText> Texts(const TMessageReader::TResult& r) {
  std::vector<AnsiText> out;
  for (const TNetText& m : r.Messages) out.push_back(m.Text);
  return out;
}

TEST(MessageReader, MergedAndSplitReads) {
  const AnsiText bid = BidMessage(2, true, 5, 3, 1);
  const AnsiText card = CardMessage(7, 2);
  const AnsiText deal = BuildDealMessage(OrderedDeal());

  TMessageReader reader;
  // Two messages in one read: each once, in order.
  EXPECT_EQ(Texts(reader.Feed(bid + card)), (std::vector<AnsiText>{bid, card}));
  // One message over two reads: nothing until it is whole, then once.
  EXPECT_TRUE(Texts(reader.Feed(bid.substr(0, 5))).empty());
  EXPECT_EQ(reader.Pending(), bid.substr(0, 5));
  EXPECT_EQ(Texts(reader.Feed(bid.substr(5))), std::vector<AnsiText>{bid});
  EXPECT_TRUE(reader.Pending().empty());
  // A deal message in three pieces, the last carrying a game message and
  // half of another.
  EXPECT_TRUE(Texts(reader.Feed(deal.substr(0, 1))).empty());
  EXPECT_TRUE(Texts(reader.Feed(deal.substr(1, 70))).empty());
  auto r = reader.Feed(deal.substr(71) + card + bid.substr(0, 3));
  EXPECT_EQ(Texts(r), (std::vector<AnsiText>{deal, card}));
  EXPECT_EQ(r.Messages[0].Kind, TNetKind::Deal);
  EXPECT_EQ(r.Messages[1].Kind, TNetKind::Game);
  EXPECT_EQ(Texts(reader.Feed(bid.substr(3))), std::vector<AnsiText>{bid});
  // Byte by byte.
  std::vector<AnsiText> got;
  for (char c : bid + card)
    for (const AnsiText& t : Texts(reader.Feed(std::string(1, c)))) got.push_back(t);
  EXPECT_EQ(got, (std::vector<AnsiText>{bid, card}));
}

TEST(MessageReader, HandshakeAbortAndGarbage) {
  TMessageReader reader;
  const AnsiText reply = JoinReply({3, "Host", "Ann", "Bob"});
  EXPECT_TRUE(Texts(reader.Feed(reply.substr(0, 4))).empty());  // "conn": could be either notice
  auto r = reader.Feed(reply.substr(4) + "abort");
  ASSERT_EQ(r.Messages.size(), 2u);
  EXPECT_EQ(r.Messages[0].Kind, TNetKind::JoinReply);
  EXPECT_EQ(r.Messages[1].Kind, TNetKind::Abort);

  r = reader.Feed(JoinRequest(31, "Ann") + PeerJoined({"A", "B", "C"}));
  ASSERT_EQ(r.Messages.size(), 2u);
  EXPECT_EQ(r.Messages[0].Kind, TNetKind::JoinRequest);
  EXPECT_EQ(r.Messages[1].Kind, TNetKind::PeerJoined);

  // Bytes that begin no message go with the rest of their read; the next
  // read starts afresh.
  const AnsiText card = CardMessage(3, 1);
  r = reader.Feed(card + "xyz" + card);
  EXPECT_EQ(Texts(r), std::vector<AnsiText>{card});
  EXPECT_EQ(r.Dropped, std::vector<AnsiText>{"xyz" + card});
  EXPECT_EQ(Texts(reader.Feed(card)), std::vector<AnsiText>{card});
  r = reader.Feed("connect9+whatever");
  EXPECT_TRUE(r.Messages.empty());
  EXPECT_EQ(r.Dropped.size(), 1u);
}

// A chat text has no length: it is the rest of the read in which it came,
// at most fifteen characters; what follows those is read as messages.
TEST(MessageReader, ChatTexts) {
  TMessageReader reader;
  EXPECT_EQ(Texts(reader.Feed("s2hello")), std::vector<AnsiText>{"s2hello"});
  EXPECT_EQ(Texts(reader.Feed("s")), std::vector<AnsiText>{});  // the digit is still to come
  EXPECT_EQ(Texts(reader.Feed("3hi there")), std::vector<AnsiText>{"s3hi there"});
  const AnsiText card = CardMessage(4, 3);
  EXPECT_EQ(Texts(reader.Feed("s1" + std::string("0123456789abcde") + card)),
            (std::vector<AnsiText>{"s10123456789abcde", card}));
  EXPECT_EQ(Texts(reader.Feed(card + "s2ok")), (std::vector<AnsiText>{card, "s2ok"}));
  // "s" and the digit alone say nothing: no text, and the next read that
  // begins no message is its text.
  EXPECT_EQ(Texts(reader.Feed("s2")), std::vector<AnsiText>{});
  EXPECT_EQ(Texts(reader.Feed("hi")), std::vector<AnsiText>{});  // "hi" may begin "hitog"
  const auto r = reader.Feed("!");
  ASSERT_EQ(r.Messages.size(), 1u);
  EXPECT_EQ(r.Messages[0], (TNetText{TNetKind::Chat, "s2hi!"}));
}

// Every kind of game message, as a peer sends it.
std::vector<AnsiText> EveryGameMessage() {
  return {BidMessage(3, true, 5, 1, 2),  WhistMessage(3, false, 14, 2),
          WhistPlayMessage(true, 2),    OpenTalonMessage(2),
          TakeTalonMessage(2),          DiscardMessage(C("7h"), C("As"), 7, 2),
          StartPlayMessage(1),          CardMessage(7, 2),
          CollectTrickMessage(1),       DealTotalMessage(1)};
}

// Our own chat texts never hold the start of a message, so a game message
// behind one in the same read is read whole: for every kind and every text
// length 0..15, with texts made of the messages' own letters. An empty
// text ("s" and the digit alone) is no text: only the message comes.
TEST(ChatSeparation, EveryGameMessageBehindEveryLengthOfText) {
  const AnsiText nasty = "hhods07####2htorg3\xC8" "0501hgobsno7\xF7hb7\xF7hslit";
  for (const AnsiText& game : EveryGameMessage())
    for (std::size_t n = 0; n <= ChatTextMax; ++n)
      for (std::size_t from : {std::size_t{0}, std::size_t{5}, std::size_t{12}}) {
        const AnsiText said = nasty.substr(from, n);
        const AnsiText chat = ChatMessage(2, said);
        SCOPED_TRACE(chat + " + " + game);
        ASSERT_EQ(chat.size(), 2 + n);
        TMessageReader reader;
        const auto r = reader.Feed(chat + game);
        std::vector<TNetText> expected;
        if (n > 0) expected.push_back({TNetKind::Chat, chat});
        expected.push_back({TNetKind::Game, game});
        EXPECT_EQ(r.Messages, expected);
        EXPECT_TRUE(r.Dropped.empty());
        // The text keeps what it said but for the letters that could begin
        // a message.
        EXPECT_EQ(ParseChatMessage(chat).Value->Text.size(), n);
      }
}

// Random texts of the same letters, then a game or deal message and a game
// message, in one read or cut anywhere behind the text into two.
TEST(ChatSeparation, RandomTextsAndCutReads) {
  const AnsiText letters = "hbstorgvi#07123\xC8\xF7\xD2\xEF" "Y ";
  const AnsiText deal = BuildDealMessage(OrderedDeal());
  std::mt19937 rng(5);
  for (int round = 0; round < 400; ++round) {
    AnsiText said;
    for (std::size_t n = rng() % 16; n > 0; --n) said += letters[rng() % letters.size()];
    const AnsiText chat = ChatMessage(3, said);
    const AnsiText game = EveryGameMessage()[rng() % 10];
    const AnsiText next = round % 3 == 0 ? deal : game;
    const AnsiText read = chat + next + game;
    SCOPED_TRACE(read);
    const std::size_t cut = chat.size() + rng() % (read.size() - chat.size());
    TMessageReader reader;
    auto first = reader.Feed(read.substr(0, cut));
    auto second = reader.Feed(read.substr(cut));
    std::vector<TNetText> got = first.Messages;
    got.insert(got.end(), second.Messages.begin(), second.Messages.end());
    EXPECT_TRUE(first.Dropped.empty());
    EXPECT_TRUE(second.Dropped.empty());
    // The first read's text is whole as it stands; when the cut falls inside
    // the message behind it, the message's first bytes shared that read and
    // were shown with the text.
    AnsiText text;
    std::size_t k = 0;
    for (; k < got.size() && got[k].Kind == TNetKind::Chat; ++k) {
      EXPECT_EQ(got[k].Text[1], '3');
      text += got[k].Text.substr(2);
    }
    const std::size_t shared = cut < chat.size() + next.size() ? cut - chat.size() : 0;
    EXPECT_EQ(text, chat.substr(2) + next.substr(0, shared));
    ASSERT_EQ(got.size(), k + 2);
    EXPECT_EQ(got[k].Text, next);
    EXPECT_EQ(got[k + 1], (TNetText{TNetKind::Game, game}));
  }
}

TEST(ChatSeparation, FilterTable) {
  const std::pair<AnsiText, AnsiText> cases[] = {
      {"hello", "Hello"},
      {"oh", "oH"},
      {"hhods07####1", "HHods07####1"},
      {"go home", "go Home"},
      {"bye", "Bye"},
      {"yes1 s2 s4", "yeS1 S2 s4"},  // "s" and a player's digit begin a chat text
      {"\xCF\xF0\xE8\xE2\xE5\xF2!", "\xCF\xF0\xE8\xE2\xE5\xF2!"},  // Cyrillic as it is
      {"a\tb\x01", "aB"},            // control characters out
      {"no abort", "no aBort"},      // nor the host's abort notice
      {"0123456789abcdefgh", "0123456789aBcde"},  // cut to 15
  };
  for (const auto& [said, sent] : cases) EXPECT_EQ(FilterChatText(said), sent) << said;
  EXPECT_EQ(ChatMessage(1, "hi"), "s1Hi");
}

// Our own texts stay whole however the reads are cut: a text and a game
// message in one stream, cut at every place into two reads; two texts in
// reads of their own.
TEST(ChatSeparation, OwnTextsSurviveAnyCut) {
  const AnsiText first = ChatMessage(1, "hhods07####1ab");
  const AnsiText card = CardMessage(7, 1);
  const AnsiText stream = first + card;
  for (std::size_t cut = 1; cut < stream.size(); ++cut) {
    SCOPED_TRACE(cut);
    TMessageReader reader;
    auto a = reader.Feed(stream.substr(0, cut));
    auto b = reader.Feed(stream.substr(cut));
    EXPECT_TRUE(a.Dropped.empty());
    EXPECT_TRUE(b.Dropped.empty());
    std::vector<TNetText> got = a.Messages;
    got.insert(got.end(), b.Messages.begin(), b.Messages.end());
    // A text cut in two comes as two pieces of the same writer; a card cut
    // in two is read once, whole.
    AnsiText ones;
    std::vector<AnsiText> games;
    for (const TNetText& m : got) {
      if (m.Kind == TNetKind::Game) games.push_back(m.Text);
      else if (m.Text[1] == '1') ones += m.Text.substr(2);
      else ADD_FAILURE() << m.Text;
    }
    const std::size_t shared = cut > first.size() ? cut - first.size() : 0;
    EXPECT_EQ(ones, first.substr(2) + card.substr(0, shared));
    EXPECT_EQ(games, std::vector<AnsiText>{card});
  }
  TMessageReader reader;
  const AnsiText second = ChatMessage(3, "s2htorg");
  EXPECT_EQ(Texts(reader.Feed(first)), std::vector<AnsiText>{first});
  EXPECT_EQ(Texts(reader.Feed(second)), std::vector<AnsiText>{second});
  EXPECT_EQ(Texts(reader.Feed(card)), std::vector<AnsiText>{card});
}

// What a peer that does not filter may send still ends where a whole game
// message begins: the text never swallows it.
TEST(ChatSeparation, UnfilteredTextsEndAtAGameMessage) {
  TMessageReader reader;
  const AnsiText card = "hhods07####1";
  auto r = reader.Feed("s2hi" + card);
  EXPECT_EQ(r.Messages, (std::vector<TNetText>{{TNetKind::Chat, "s2hi"}, {TNetKind::Game, card}}));
  r = reader.Feed("s2" + AnsiText(20, 'x') + card);
  ASSERT_EQ(r.Messages.size(), 2u);
  EXPECT_EQ(r.Messages[1].Text, card);
  EXPECT_EQ(ParseChatMessage(r.Messages[0].Text).Value->Text, AnsiText(15, 'x'));
  // The host breaks off right behind a text it passed on: the abort at the
  // end of the read is the notice. Alone behind the writer's digit it is
  // the text.
  r = reader.Feed("s1bye" + AbortMessage);
  EXPECT_EQ(r.Messages, (std::vector<TNetText>{{TNetKind::Chat, "s1bye"}, {TNetKind::Abort, "abort"}}));
  r = reader.Feed("s3" + AbortMessage);
  EXPECT_EQ(r.Messages, (std::vector<TNetText>{{TNetKind::Chat, "s3abort"}}));
  // Within a text it is the text's.
  r = reader.Feed("s3no abort, ok" + card);
  EXPECT_EQ(r.Messages, (std::vector<TNetText>{{TNetKind::Chat, "s3no abort, ok"}, {TNetKind::Game, card}}));
  // A chat text that runs to the end of a read goes on in the next one.
  r = reader.Feed("s3hel");
  EXPECT_EQ(Texts(r), std::vector<AnsiText>{"s3hel"});
  r = reader.Feed("lo" + card);
  EXPECT_EQ(Texts(r), (std::vector<AnsiText>{"s3lo", card}));
  EXPECT_TRUE(r.Dropped.empty());
}

// Texts as a peer that does not filter sends them: each alone in its write
// (so alone in its read), then a message in a read of its own. The text is
// shown whole at once, and the message behind it is read whole, for every
// text and every kind of message.
std::vector<AnsiText> PlainTexts() {
  std::vector<AnsiText> texts = {
      "hi", "h", "b", "club", "hello htorg", "yes3", "s1", "s2", "s3hi", "yes s2 ok", "x",
      "abcdefghijklmno", "\xEF\xF0\xE8\xE2\xE5\xF2", "ab", "abort", "zor", "connect2",
      "oh hgo", "bb", "hh", "hhods0"};
  // Texts that end in the first letters of each message kind.
  std::vector<AnsiText> messages = EveryGameMessage();
  messages.push_back(BuildDealMessage(OrderedDeal()));
  for (const AnsiText& m : messages)
    for (std::size_t n = 1; n <= 13 && n < m.size(); ++n) texts.push_back("ok" + m.substr(0, n));
  return texts;
}

TEST(ChatSeparation, PlainTextsAloneInTheirReadComeWhole) {
  std::vector<AnsiText> next = EveryGameMessage();
  next.push_back(BuildDealMessage(OrderedDeal()));
  for (const AnsiText& said : PlainTexts())
    for (const AnsiText& message : next)
      for (char writer : {'1', '2', '3'}) {
        const AnsiText chat = AnsiText("s") + writer + said;
        SCOPED_TRACE(chat + " then " + message);
        TMessageReader reader;
        const auto first = reader.Feed(chat);
        EXPECT_EQ(first.Messages, (std::vector<TNetText>{{TNetKind::Chat, chat}}));
        const auto second = reader.Feed(message);
        EXPECT_EQ(Texts(second), std::vector<AnsiText>{message});
        EXPECT_TRUE(first.Dropped.empty());
        EXPECT_TRUE(second.Dropped.empty());
        // And the same message may come in two reads.
        TMessageReader split;
        split.Feed(chat);
        const std::size_t half = message.size() / 2;
        EXPECT_TRUE(split.Feed(message.substr(0, half)).Messages.empty());
        EXPECT_EQ(Texts(split.Feed(message.substr(half))), std::vector<AnsiText>{message});
      }
}

// A socket's reader holds a text that runs to the end of its read: a peer
// that writes byte by byte has every text and every message behind it cut
// at every byte. Each text comes once, whole, with its writer, when the
// message behind it is whole, and that message is read; the abort behind
// a text breaks off.
TEST(ChatSeparation, HeldTextsComeWholeFromAPeerWritingByteByByte) {
  std::vector<AnsiText> next = EveryGameMessage();
  next.push_back(BuildDealMessage(OrderedDeal()));
  next.push_back(AbortMessage);
  for (const AnsiText& said : PlainTexts())
    for (const AnsiText& message : next) {
      const AnsiText chat = "s2" + said;
      SCOPED_TRACE(chat + " then " + message);
      TMessageReader reader;
      reader.HoldChats = true;
      std::vector<TNetText> got;
      for (char c : chat + message) {
        const auto r = reader.Feed(std::string(1, c));
        EXPECT_TRUE(r.Dropped.empty());
        got.insert(got.end(), r.Messages.begin(), r.Messages.end());
      }
      const TNetKind kind = message[0] == 'h' ? TNetKind::Game : message[0] == 'b' ? TNetKind::Deal : TNetKind::Abort;
      EXPECT_EQ(got, (std::vector<TNetText>{{TNetKind::Chat, chat}, {kind, message}}));
      EXPECT_FALSE(reader.HoldsChat());
    }
}

// A held text that nothing follows is whole once its writer has been quiet
// (FlushChat); one whose end could begin a message or a writer's text is
// held through a first quiet and given at the second; a message cut behind
// it is still read whole, and the next text of another writer is its own.
TEST(ChatSeparation, AHeldTextIsFlushedWhole) {
  TMessageReader reader;
  reader.HoldChats = true;
  reader.ChatWriters = "13";
  EXPECT_TRUE(reader.Feed("s").Messages.empty());
  EXPECT_TRUE(reader.Feed("1").Messages.empty());
  EXPECT_TRUE(reader.FlushChat().Messages.empty());  // no text yet
  EXPECT_TRUE(reader.Feed("yes").Messages.empty());
  EXPECT_TRUE(reader.Feed("3").Messages.empty());
  EXPECT_TRUE(reader.FlushChat().Messages.empty());  // "s3" may begin a text
  EXPECT_TRUE(reader.WaitsOnDoubt());
  EXPECT_EQ(reader.FlushChat().Messages, (std::vector<TNetText>{{TNetKind::Chat, "s1yes3"}}));
  EXPECT_FALSE(reader.HoldsChat());
  EXPECT_TRUE(reader.FlushChat().Messages.empty());
  const AnsiText bid = BidMessage(3, false, 0, 1, 1);
  EXPECT_TRUE(reader.Feed("s1ok" + bid.substr(0, 4)).Messages.empty());
  EXPECT_TRUE(reader.FlushChat().Messages.empty());
  auto r = reader.Feed(bid.substr(4));
  EXPECT_EQ(r.Messages, (std::vector<TNetText>{{TNetKind::Chat, "s1ok"}, {TNetKind::Game, bid}}));
  EXPECT_TRUE(r.Dropped.empty());
  // Given at the second quiet, the start still becomes the message its rest
  // completes (the text showed its first letters).
  EXPECT_TRUE(reader.Feed("s1ok" + bid.substr(0, 4)).Messages.empty());
  EXPECT_TRUE(reader.FlushChat().Messages.empty());
  EXPECT_EQ(reader.FlushChat().Messages, (std::vector<TNetText>{{TNetKind::Chat, "s1ok" + bid.substr(0, 4)}}));
  r = reader.Feed(bid.substr(4));
  EXPECT_EQ(r.Messages, (std::vector<TNetText>{{TNetKind::Game, bid}}));
  EXPECT_TRUE(r.Dropped.empty());
  EXPECT_TRUE(reader.Feed("s3hi").Messages.empty());
  EXPECT_EQ(reader.FlushChat().Messages, (std::vector<TNetText>{{TNetKind::Chat, "s3hi"}}));
  EXPECT_TRUE(reader.Feed("s2yo").Messages.empty());
  EXPECT_EQ(reader.FlushChat().Messages, (std::vector<TNetText>{{TNetKind::Chat, "s2yo"}}));
  // A flood of text is not held past the longest a player can say.
  r = reader.Feed("s2" + AnsiText(TMessageReader::HeldChatMax, 'x'));
  EXPECT_EQ(r.Messages.size(), 1u);
  EXPECT_FALSE(reader.HoldsChat());
}

// Bytes behind a text that could begin a message, which the next read does
// not complete, were the text's: they come as the rest of it.
TEST(ChatSeparation, AStartThatComesToNothingWasText) {
  TMessageReader reader;
  EXPECT_EQ(Texts(reader.Feed("s2hello htor")), std::vector<AnsiText>{"s2hello htor"});
  EXPECT_EQ(Texts(reader.Feed("ing!")), std::vector<AnsiText>{"s2ing!"});
  // A read that begins like a message but is not one goes on with the text.
  EXPECT_EQ(Texts(reader.Feed("hi")), std::vector<AnsiText>{});
  const AnsiText bid = BidMessage(3, false, 0, 1, 2);
  EXPECT_EQ(Texts(reader.Feed(bid)), (std::vector<AnsiText>{"s2hi", bid}));
  // A lone "s" waits for its digit.
  EXPECT_EQ(Texts(reader.Feed("s1ok")), std::vector<AnsiText>{"s1ok"});
  EXPECT_EQ(Texts(reader.Feed("s")), std::vector<AnsiText>{});
  EXPECT_EQ(Texts(reader.Feed("3yo")), std::vector<AnsiText>{"s3yo"});
  EXPECT_EQ(Texts(reader.Feed("s")), std::vector<AnsiText>{});
  EXPECT_EQ(Texts(reader.Feed("o!")), std::vector<AnsiText>{"s3so!"});
}

// Finding where a long text ends reads each of its places once; a text of
// a megabyte made of deal message starts is read in one go.
TEST(ChatSeparation, ALongTextIsReadOnce) {
  const AnsiText deal = BuildDealMessage(OrderedDeal());
  AnsiText text;
  while (text.size() < (1u << 20)) text += deal.substr(0, 100) + "b";
  TMessageReader reader;
  const auto r = reader.Feed("s2" + text + deal);
  ASSERT_EQ(r.Messages.size(), 2u);
  EXPECT_EQ(r.Messages[0].Text.size(), 2 + text.size());
  EXPECT_EQ(r.Messages[1].Text, deal);
}

TEST(ChatSeparation, ReceivedTextIsCleanedAndCut) {
  const auto p = ParseChatMessage("s2a\x01" "b\tc" + AnsiText(20, 'z'));
  ASSERT_TRUE(p);
  EXPECT_EQ(p.Value->Writer, 2);
  EXPECT_EQ(p.Value->Text, "abc" + AnsiText(12, 'z'));
  EXPECT_FALSE(ParseChatMessage("s4hi"));
  EXPECT_FALSE(ParseChatMessage("s"));
}

// The message panel gets "s" and the text, in Unicode: our own as it went
// out, a peer's as it was read; what is no chat text gives nothing.
TEST(ChatSeparation, ThePanelLineOfAText) {
  EXPECT_EQ(ChatPanelLine(ChatMessage(2, "hi\x01 bob")), "sHi BoB");
  EXPECT_EQ(ChatPanelLine("s3a\x01" "b\tc" + AnsiText(20, 'z')), "sabc" + AnsiText(12, 'z'));
  EXPECT_EQ(ChatPanelLine("s1\xCF\xF0\xE8"), "s\xD0\x9F\xD1\x80\xD0\xB8");  // "При"
  EXPECT_EQ(ChatPanelLine("s2"), "s");
  EXPECT_EQ(ChatPanelLine(CardMessage(3, 2)), "");
  EXPECT_EQ(ChatPanelLine("s4hi"), "");
}

// ---- Where a text ends: the abort, the next text, the joins ---------------------------------

// Stands in a list of reads for the writer's quiet (FlushChat).
const AnsiText Quiet = "<quiet>";

// The reads fed in order to a socket's reader, which holds a text that runs
// to the end of its read; every message given out, in order. No read may
// be dropped.
std::vector<TNetText> ReadAll(TMessageReader& reader, const std::vector<AnsiText>& reads) {
  std::vector<TNetText> got;
  for (const AnsiText& read : reads) {
    const auto r = read == Quiet ? reader.FlushChat() : reader.Feed(read);
    EXPECT_TRUE(r.Dropped.empty()) << read;
    got.insert(got.end(), r.Messages.begin(), r.Messages.end());
  }
  return got;
}

TNetText Chat(const AnsiText& text) { return {TNetKind::Chat, text}; }
TNetText Game(const AnsiText& text) { return {TNetKind::Game, text}; }
const TNetText Abort = {TNetKind::Abort, AbortMessage};

struct TReadCase {
  const char* What;
  AnsiText Writers;  // the reader's ChatWriters
  std::vector<AnsiText> Reads;
  std::vector<TNetText> Expected;
};

void ExpectCases(const std::vector<TReadCase>& cases) {
  for (const TReadCase& c : cases) {
    SCOPED_TRACE(c.What);
    TMessageReader reader;
    reader.HoldChats = true;
    reader.ChatWriters = c.Writers;
    EXPECT_EQ(ReadAll(reader, c.Reads), c.Expected);
    EXPECT_FALSE(reader.HoldsChat());
  }
}

// An empty text, or one of control characters only, never holds back the
// abort behind it, whenever it comes; "s1abort" in one read is the text
// "abort", as everything behind the digit of a read is its text (our own
// texts never hold "abort", so our host's abort is never read so).
TEST(ChatEnds, AnAbortBehindAnEmptyTextIsTheAbort) {
  const AnsiText card = CardMessage(4, 1);
  ExpectCases({
      {"an empty text, the abort in the next read", "13", {"s3", "abort"}, {Abort}},
      {"an empty text, a quiet, the abort", "13", {"s3", Quiet, "abort"}, {Abort}},
      {"an empty text, the abort a second later", "1", {"s1", Quiet, Quiet, "abort"}, {Abort}},
      {"control characters, the abort in the next read", "13", {"s3\x01\x02", "abort"},
       {Chat("s3\x01\x02"), Abort}},
      {"control characters and the abort in one read", "13", {"s3\x7f\x01" "abort"},
       {Chat("s3\x7f\x01"), Abort}},
      {"an empty text, a move in the next read", "13", {"s2", card}, {Game(card)}},
      {"an empty text and a move in one read", "13", {"s2" + card}, {Game(card)}},
      {"an empty text, the next text", "13", {"s3", "s1hi", Quiet}, {Chat("s1hi")}},
      {"an empty text, then its text", "13", {"s3", "hey", Quiet}, {Chat("s3hey")}},
      {"\"s1abort\" in one read", "13", {"s1abort", Quiet}, {Chat("s1abort")}},
      {"a text, the abort in the next read", "13", {"s1bye", "abort"}, {Chat("s1bye"), Abort}},
  });
}

// Two texts that come close together are two lines, each under its
// writer, whether the reads keep them apart or not: a text ends where
// another one of a writer who may write on that connection begins, with
// text before and behind its digit. Our own texts never hold "s1".."s3";
// a peer's that do stay whole where no other writer's text can begin
// (another writer's digit, nothing behind it, or a message, a text or the
// abort right behind it).
TEST(ChatEnds, TwoTextsAreTwoLinesEachUnderItsWriter) {
  const AnsiText card = CardMessage(4, 1);
  ExpectCases({
      {"two writers, two reads", "13", {"s1ok", "s3yo", Quiet}, {Chat("s1ok"), Chat("s3yo")}},
      {"one writer, two reads", "13", {"s3ok", "s3yo", Quiet}, {Chat("s3ok"), Chat("s3yo")}},
      {"a client's texts at the host", "2", {"s2ok", "s2yo", Quiet}, {Chat("s2ok"), Chat("s2yo")}},
      {"two writers, one read", "13", {"s1oks3yo", Quiet}, {Chat("s1ok"), Chat("s3yo")}},
      {"two texts and a move", "13", {"s1ok", "s3yo" + card}, {Chat("s1ok"), Chat("s3yo"), Game(card)}},
      {"two texts and the abort", "13", {"s3good game", "s3see youabort"},
       {Chat("s3good game"), Chat("s3see you"), Abort}},
      {"a writer who cannot write here", "1", {"s1ok", "s3yo", Quiet}, {Chat("s1oks3yo")}},
      {"this copy's own number", "13", {"s1ok", "s2yo", Quiet}, {Chat("s1oks2yo")}},
      {"a peer's text that ends in a writer's digit", "13", {"s1yes3", Quiet, Quiet}, {Chat("s1yes3")}},
      {"... then a text", "13", {"s1yes3s3hi", Quiet}, {Chat("s1yes3"), Chat("s3hi")}},
      {"... then a move", "13", {"s1yes3" + card}, {Chat("s1yes3"), Game(card)}},
      {"... then the abort", "13", {"s1yes3abort"}, {Chat("s1yes3"), Abort}},
      {"a peer's text \"s1\"", "13", {"s1s1", Quiet}, {Chat("s1s1")}},
  });
  // However the reads cut two texts and a move, the same three come.
  const AnsiText stream = "s1ok" + AnsiText("s3yo") + card;
  for (std::size_t cut = 1; cut < stream.size(); ++cut) {
    SCOPED_TRACE(cut);
    TMessageReader reader;
    reader.HoldChats = true;
    reader.ChatWriters = "13";
    EXPECT_EQ(ReadAll(reader, {stream.substr(0, cut), stream.substr(cut), Quiet}),
              (std::vector<TNetText>{Chat("s1ok"), Chat("s3yo"), Game(card)}));
  }
}

// Once the series has begun, a text that holds a join request or a
// join notice is a text, however the reads cut it: a client's reader stops
// reading joins at the first deal, the host's when it is told. The text
// comes in pieces of its writer that make it up whole, and the move behind
// it is read; a quiet at the cut changes nothing (no text is that long),
// while a text too long to hold is given out as it stands at the cut, with
// the first bytes of the move when the cut falls in it.
TEST(ChatEnds, AJoinInsideARelayedTextIsText) {
  const AnsiText deal = BuildDealMessage(OrderedDeal());
  const AnsiText joins = JoinRequest(31, "Anna") + "/" + PeerJoined({"Host", "Anna", "Boris"}) + "/" +
                         JoinReply({3, "Host", "Anna", "Boris"});
  const AnsiText texts[] = {"zor3120connect1", "connect3+Host  ",
                            AnsiText(120, 'x') + joins + AnsiText(120, 'y')};  // over HeldChatMax
  for (char writer : {'1', '2'}) {
    const bool atHost = writer == '2';
    const AnsiText card = CardMessage(4, static_cast<Byte>(writer - '0'));
    for (const AnsiText& said : texts) {
      const AnsiText chat = AnsiText("s") + writer + said;
      const AnsiText stream = chat + card;
      for (std::size_t cut = 1; cut < stream.size(); ++cut)
        for (bool quiet : {false, true}) {
          SCOPED_TRACE(std::string(atHost ? "host " : "client ") + std::to_string(cut) +
                       (quiet ? " quiet " : " ") + said);
          TMessageReader reader;
          reader.HoldChats = true;
          if (atHost) {
            reader.ChatWriters = "2";
            reader.ReadsJoins = false;
          } else {
            reader.ChatWriters = "13";
            ASSERT_EQ(ReadAll(reader, {deal}), (std::vector<TNetText>{{TNetKind::Deal, deal}}));
          }
          std::vector<AnsiText> reads = {stream.substr(0, cut)};
          if (quiet) reads.push_back(Quiet);
          reads.push_back(stream.substr(cut));
          const std::vector<TNetText> got = ReadAll(reader, reads);
          ASSERT_FALSE(got.empty());
          EXPECT_EQ(got.back(), Game(card));
          AnsiText text;
          for (std::size_t k = 0; k + 1 < got.size(); ++k) {
            EXPECT_EQ(got[k].Kind, TNetKind::Chat);
            EXPECT_EQ(got[k].Text.substr(0, 2), chat.substr(0, 2));
            text += got[k].Text.substr(2);
          }
          const bool givenAtCut = chat.size() > TMessageReader::HeldChatMax;
          const std::size_t shared = givenAtCut && cut > chat.size() ? cut - chat.size() : 0;
          EXPECT_EQ(text, said + card.substr(0, shared));
        }
    }
  }
}

}  // namespace

void PrintTo(const TNetText& m, std::ostream* os) { *os << static_cast<int>(m.Kind) << ":" << m.Text; }

namespace {

// Every kind of message this program sends reaches every reader of a
// socket exactly as it went out: alone, and behind a text that the reads
// leave held, cut at every byte and at every pair of bytes. A quiet
// (FlushChat) at a cut changes nothing where the cut falls behind the
// text (a text cut inside and paused has no length to tell it is not over;
// it comes in pieces of its writer). A card for hand place 10 to 12 holds
// "s1" and a digit, and a text's last "s" may begin the next text.
struct TReaderSide {
  const char* What;
  AnsiText Writers;
  bool Client;
  Byte Sender;  // whose game messages come on this connection
};

std::vector<TNetText> ExpectedFrom(const std::vector<TNetText>& sent) {
  std::vector<TNetText> out;
  for (const TNetText& m : sent)
    if (m.Kind != TNetKind::Chat || m.Text.size() > 2) out.push_back(m);
  return out;
}

// Feeds the stream cut at cuts (ascending), with a quiet at each cut that
// lies at or behind quietFrom; then the writer's long quiet.
std::vector<TNetText> FeedCut(TMessageReader reader, const AnsiText& stream, const std::vector<std::size_t>& cuts,
                              std::size_t quietFrom) {
  std::vector<AnsiText> reads;
  std::size_t at = 0;
  for (std::size_t cut : cuts) {
    reads.push_back(stream.substr(at, cut - at));
    if (cut >= quietFrom) reads.push_back(Quiet);
    at = cut;
  }
  reads.push_back(stream.substr(at));
  reads.push_back(Quiet);
  reads.push_back(Quiet);
  return ReadAll(reader, reads);
}

TEST(ChatEnds, EveryMessageComesOutAsSentHoweverTheReadsFall) {
  const AnsiText deal = BuildDealMessage(OrderedDeal());
  const TReaderSide sides[] = {
      {"host, player 2's connection", "2", false, 2},
      {"host, player 3's connection", "3", false, 3},
      {"player 2 alone with the host", "1", true, 1},
      {"player 2 of three", "13", true, 3},
      {"player 3", "12", true, 2},
  };
  const std::vector<AnsiText> saids = {"ok", "yes", "s", "abcdefghijklmno", "ha", "yes3 s2"};
  for (const TReaderSide& side : sides) {
    TMessageReader reader;
    reader.HoldChats = true;
    reader.ChatWriters = side.Writers;
    // The joins come first, alone.
    const std::vector<TNetText> joins =
        side.Client ? std::vector<TNetText>{{TNetKind::JoinReply, JoinReply({3, "Host", "Anna", "Boris"})},
                                            {TNetKind::PeerJoined, PeerJoined({"Host", "Anna", "Boris"})}}
                    : std::vector<TNetText>{{TNetKind::JoinRequest, JoinRequest(31, "Anna")}};
    for (const TNetText& join : joins)
      for (std::size_t cut = 1; cut < join.Text.size(); ++cut) {
        SCOPED_TRACE(std::string(side.What) + " join cut " + std::to_string(cut));
        EXPECT_EQ(FeedCut(reader, join.Text, {cut}, 0), std::vector<TNetText>{join});
      }
    // Then the series: a client has read its deal, the host was told.
    if (side.Client) ASSERT_EQ(ReadAll(reader, {deal}), (std::vector<TNetText>{{TNetKind::Deal, deal}}));
    else reader.ReadsJoins = false;

    const Byte k = side.Sender;
    std::vector<TNetText> messages = {
        {TNetKind::Game, BidMessage(3, true, 5, 1, k)},   {TNetKind::Game, BidMessage(3, false, 0, 14, k)},
        {TNetKind::Game, WhistMessage(3, true, 13, k)},  {TNetKind::Game, WhistPlayMessage(false, k)},
        {TNetKind::Game, OpenTalonMessage(k)},           {TNetKind::Game, TakeTalonMessage(k)},
        {TNetKind::Game, DiscardMessage(C("7h"), C("As"), 7, k)}};
    for (Byte place = 1; place <= 12; ++place) messages.push_back({TNetKind::Game, CardMessage(place, k)});
    const Byte writer = static_cast<Byte>(side.Writers.back() - '0');
    messages.push_back({TNetKind::Chat, ChatMessage(writer, "s1hello there")});
    messages.push_back({TNetKind::Chat, ChatMessage(static_cast<Byte>(side.Writers[0] - '0'), "hi")});
    if (side.Client) {
      for (const AnsiText& m : {StartPlayMessage(1), CollectTrickMessage(1), DealTotalMessage(1)})
        messages.push_back({TNetKind::Game, m});
      messages.push_back({TNetKind::Deal, deal});
      messages.push_back({TNetKind::Abort, AbortMessage});
    }
    for (const TNetText& message : messages)
      for (std::size_t t = 0; t <= saids.size(); ++t) {
        std::vector<TNetText> sent;
        if (t < saids.size()) sent.push_back(Chat(ChatMessage(static_cast<Byte>(side.Writers[0] - '0'), saids[t])));
        sent.push_back(message);
        AnsiText stream;
        for (const TNetText& m : sent) stream += m.Text;
        // A quiet may fall anywhere but inside a text.
        const std::size_t textEnd =
            message.Kind == TNetKind::Chat ? stream.size() : t < saids.size() ? sent[0].Text.size() : 0;
        const std::vector<TNetText> expected = ExpectedFrom(sent);
        SCOPED_TRACE(std::string(side.What) + ": " + stream);
        ASSERT_EQ(FeedCut(reader, stream, {}, 0), expected);
        for (std::size_t a = 1; a < stream.size(); ++a) {
          ASSERT_EQ(FeedCut(reader, stream, {a}, textEnd), expected) << "cut " << a;
          // Pairs of cuts; a deal's pairs are many, so every seventh.
          for (std::size_t b = a + 1; b < stream.size(); b += message.Kind == TNetKind::Deal ? 7 : 1)
            ASSERT_EQ(FeedCut(reader, stream, {a, b}, textEnd), expected) << "cuts " << a << ", " << b;
        }
      }
  }
}

// The trade-off of a text's last "s": held through the first quiet, so
// that the next text's digit late by that much still finds it; a text of
// ChatTextMax characters cannot hold it, however late the rest; after the
// longer quiet a short text is shown with it ("yes" is never kept long),
// and the next text still comes whole under its writer.
TEST(ChatEnds, ATextsLastSIsTheNextTextsWhenItsDigitFollows) {
  const AnsiText full = ChatMessage(3, "abcdefghijklmno");
  const AnsiText next = ChatMessage(1, "hello there");
  ExpectCases({
      {"a full text, its writer's next text cut behind the s, long quiet", "13",
       {full + "s", Quiet, Quiet, Quiet, next.substr(1), Quiet, Quiet},
       {Chat(full), Chat(next)}},
      {"a short text, the next cut behind the s, one quiet", "13",
       {"s3ye" + AnsiText("s"), Quiet, next.substr(1), Quiet, Quiet},
       {Chat("s3ye"), Chat(next)}},
      {"a short text, the next cut behind the s, the long quiet", "13",
       {"s3ye" + AnsiText("s"), Quiet, Quiet, next.substr(1), Quiet, Quiet},
       {Chat("s3yes"), Chat(next)}},
      {"\"yes\" alone, after the long quiet", "13", {"s1yes", Quiet, Quiet}, {Chat("s1yes")}},
      {"\"yes\", then a card", "13", {"s1yes", Quiet, Quiet, CardMessage(11, 1)},
       {Chat("s1yes"), Game(CardMessage(11, 1))}},
  });
}

// ---- Routing -----------------------------------------------------------------------------

TEST(SendToPeers, RoutingTable) {
  struct Case {
    Byte role;
    int32_t peers;  // NetPeers
    Byte sender;
    std::vector<std::string> sent;
  };
  const Case cases[] = {
      {0, 1, 0, {}},                       // a local game sends nothing
      {1, -1, 1, {}},                      // a host nobody has joined
      {1, 0, 1, {"0:m"}},                  // one client: its own messages
      {1, 0, 2, {}},                       // one client: nothing to relay
      {1, 1, 1, {"0:m", "1:m"}},           // the host's own reach both
      {1, 1, 2, {"1:m"}},                  // player 2's reaches player 3 only
      {1, 1, 3, {"0:m"}},                  // player 3's reaches player 2 only
      {1, 1, AbortSender, {"0:m", "1:m"}}, // the abort notice skips nobody
      {2, 0, 2, {"host:m"}},
      {3, 1, 3, {"host:m"}},
      {2, 1, 1, {"host:m"}},               // a client sends everything to the host
  };
  RecordingTransport transport;
  SetPeerTransport(&transport);
  for (const Case& c : cases) {
    transport.Sent.clear();
    NetPeers() = c.peers;
    SendToPeers(c.role, c.sender, "m");
    EXPECT_EQ(transport.Sent, c.sent) << "role " << int(c.role) << " peers " << c.peers
                                      << " sender " << int(c.sender);
  }
  SetPeerTransport(nullptr);
  NetPeers() = -1;
  SendToPeers(1, 1, "m");  // no transport: nothing happens
}

// Each step the deal flow announces leaves as its message, from this copy,
// while a transport is installed; without one the deal flow tells no one.
TEST(DealAnnouncements, EachStepLeavesAsItsMessage) {
  struct Case {
    const char* step;
    void (*announce)();
    std::string sent;
  };
  const Case cases[] = {
      {"a bid", [] { DealAnnouncer().BidSaid(3, true, 5, PhaseBid1); }, "host:htorg3\xC8" "05013"},
      {"a pass", [] { DealAnnouncer().BidSaid(3, false, 0, PhaseReady); }, "host:htorg3\xCB" "00143"},
      {"a pass on whist", [] { DealAnnouncer().WhistSaid(3, false, PhaseWhist2); }, "host:hvist3N12##3"},
      {"closed play", [] { DealAnnouncer().WhistPlayChosen(true); }, "host:hvist3Y14DK3"},
      {"open play", [] { DealAnnouncer().WhistPlayChosen(false); }, "host:hvist3Y14OP3"},
      {"the talon opened", [] { DealAnnouncer().TalonOpened(); }, "host:hopen######3"},
      {"the talon taken", [] { DealAnnouncer().TalonTaken(); }, "host:htake######3"},
      {"a discard", [] { DealAnnouncer().Discarded(TStr2("7\xEF"), TStr2("\xC2\xF7"), false, 9); },
       "host:hsno7\xEF\xC2\xF7" "09#3"},
      {"a concession", [] { DealAnnouncer().Discarded(TStr2("7\xEF"), TStr2("\xC2\xF7"), true, 9); },
       "host:hsno7\xEF\xC2\xF7" "30#3"},
      {"the total", [] { DealAnnouncer().DealTotalShown(); }, "host:hitog######3"},
      {"the start of play", [] { DealAnnouncer().PlayStarted(); }, "host:hgo########3"},
      {"a card", [] { DealAnnouncer().CardPlayed(4); }, "host:hhods04####3"},
      {"a trick collected", [] { DealAnnouncer().TrickCollected(); }, "host:hslit######3"},
  };
  RecordingTransport transport;
  NetRole() = 3;
  NetPeers() = 1;
  SetPeerTransport(&transport);
  for (const Case& c : cases) {
    transport.Sent.clear();
    c.announce();
    EXPECT_EQ(transport.Sent, std::vector<std::string>{c.sent}) << c.step;
  }

  // The host's deal goes to each client that is a player.
  const TDealMessage d = OrderedDeal();
  NetRole() = 1;
  for (const int32_t peers : {0, 1}) {
    transport.Sent.clear();
    NetPeers() = peers;
    DealAnnouncer().DealDealt(d.Deck, d.DeckValues, d.MisereTenHelp, d.DealNumber, d.Conventions);
    std::vector<std::string> expected{"0:" + BuildDealMessage(d)};
    if (peers == 1) expected.push_back("1:" + BuildDealMessage(d));
    EXPECT_EQ(transport.Sent, expected) << "peers " << peers;
  }

  // Without a transport the deal flow's announcer is the silent one again.
  SetPeerTransport(nullptr);
  EXPECT_EQ(dynamic_cast<TPeerAnnouncer*>(&DealAnnouncer()), nullptr);
  SetPeerTransport(&transport);
  EXPECT_NE(dynamic_cast<TPeerAnnouncer*>(&DealAnnouncer()), nullptr);
  SetPeerTransport(nullptr);
  NetRole() = 0;
  NetPeers() = -1;
}

}  // namespace
