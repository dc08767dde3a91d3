// Every reader of a network game, set up as the program sets it up (each
// read goes through ReadPeer, which tells the reader from this copy's role
// whose texts may come, which come already settled and whether the abort
// may come; the sockets' readers hold a text that ends a read), reads what
// a peer that follows the protocol writes exactly as it was written,
// however the network cuts it: at every single cut and at random pairs of
// cuts, with no quiet between the reads, or with the writer's quiet (one,
// or the long one) where one message ends and the next begins. A peer
// that follows the protocol writes each message in one write, its
// player's texts as they were typed; a host that follows it passes a
// client's text on unchanged, ours filtered.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "base/Random.h"
#include "base/State.h"
#include "deal/NewDeal.h"
#include "protocol/ChatMessages.h"
#include "protocol/DealMessage.h"
#include "protocol/GameMessages.h"
#include "protocol/MessageReader.h"
#include "protocol/PeerReceive.h"
#include "rules/Cards.h"
#include "rules/Conventions.h"
#include "rules/GameState.h"

void PrintTo(const TNetText& m, std::ostream* os);

namespace {

// The reader roles: the host reading a client's connection, a client
// reading the host's.
struct TReaderRole {
  const char* What;
  Byte Role;      // NetRole
  int32_t Peers;  // NetPeers
  int Connection;
  friend void PrintTo(const TReaderRole& r, std::ostream* os) { *os << r.What; }
};

const TReaderRole ReaderRoles[] = {
    {"host of three, player 2's connection", 1, 1, 0},
    {"host of three, player 3's connection", 1, 1, 1},
    {"host of two", 1, 0, 0},
    {"player 2 alone with the host", 2, 0, 0},
    {"player 2 of three", 2, 1, 0},
    {"player 3", 3, 1, 0},
};

// What players type, as a copy that follows the protocol sends it: the
// letters messages begin with, a last letter that could begin the next
// message or text, the longest text, Cyrillic.
const AnsiText Typed[] = {"yes", "no s", "ok a", "hi", "s", "a", "ok", "abcdefghijklmno", "y", "club", "h",
                          "b", "ok htor", "hello htorg", "yes3", "ab", "let's go", "okabort",
                          "\xEF\xF0\xE8\xE2\xE5\xF2"};

// Whether a text of writer can be read as it was written at all, wherever
// it stands: at a client a text that ends in "abort" is the text and the
// host's abort behind it (our copies turn its "b"; only a peer's own text
// can hold it).
bool ReadableAt(const TReaderRole& role, const AnsiText& said) {
  return role.Role == 1 || !said.ends_with(AbortMessage);
}

// A host's deal: a shuffled deck.
AnsiText ShuffledDeal() {
  SeedRandom(5);
  ShuffleDeck();
  TDealMessage d;
  d.Deck = GameState().Deck;
  d.DeckValues = GameState().DeckValues;
  d.DealNumber = 4;
  ApplyDefaultConventions(d.Conventions);
  return BuildDealMessage(d);
}

class ReaderCuts : public ::testing::TestWithParam<TReaderRole> {
 protected:
  void SetUp() override {
    ThisCopy() = TCopyState{};
    NetGame = 1;
    NetRole() = GetParam().Role;
    NetPeers() = GetParam().Peers;
  }
  void TearDown() override {
    ThisCopy() = TCopyState{};
    NetGame = 0;
  }

  // A socket's reader of this role, once the handshake is over.
  TMessageReader Reader() const {
    TMessageReader reader;
    reader.HoldChats = true;
    reader.ReadsJoins = false;
    return reader;
  }

  // The texts on this connection: each writer's typed lines, and a text
  // the host passed on both as a host that follows the protocol does
  // (unchanged) and as ours does (filtered).
  std::vector<TNetText> Texts() const {
    std::vector<TNetText> out;
    const AnsiText writers = ChatWritersOn(GetParam().Connection);
    const AnsiText settled = SettledWritersOn();
    for (char w : writers)
      for (const AnsiText& said : Typed) {
        if (ReadableAt(GetParam(), said)) out.push_back({TNetKind::Chat, AnsiText("s") + w + said});
        const AnsiText filtered = FilterChatText(said);
        if (settled.find(w) != AnsiText::npos && filtered != said)
          out.push_back({TNetKind::Chat, AnsiText("s") + w + filtered});
      }
    return out;
  }

  // Every other message that may come on this connection.
  std::vector<TNetText> Messages() const {
    std::vector<Byte> senders;
    if (NetRole() == 1) senders.push_back(static_cast<Byte>(GetParam().Connection + 2));
    else senders.push_back(1);
    if (NetRole() != 1 && NetPeers() == 1) senders.push_back(NetRole() == 2 ? 3 : 2);
    std::vector<TNetText> out;
    for (Byte k : senders) {
      for (const AnsiText& m :
           {BidMessage(3, true, 5, 1, k), BidMessage(3, false, 0, 14, k), WhistMessage(3, true, 13, k),
            WhistPlayMessage(false, k), OpenTalonMessage(k), TakeTalonMessage(k),
            DiscardMessage(*CardFromAscii("7h"), *CardFromAscii("As"), 7, k)})
        out.push_back({TNetKind::Game, m});
      for (Byte place = 1; place <= 12; ++place) out.push_back({TNetKind::Game, CardMessage(place, k)});
    }
    if (NetRole() != 1) {
      for (const AnsiText& m : {StartPlayMessage(1), CollectTrickMessage(1), DealTotalMessage(1)})
        out.push_back({TNetKind::Game, m});
      out.push_back({TNetKind::Deal, ShuffledDeal()});
      out.push_back({TNetKind::Abort, AbortMessage});
    }
    const std::vector<TNetText> texts = Texts();
    out.insert(out.end(), texts.begin(), texts.end());
    return out;
  }

  // The stream cut at cuts (ascending), with `quiets` of the writer's
  // quiets at the cut `quietAt` (none when it is no cut); then the long
  // quiet at its end. Every read goes through ReadPeer.
  std::vector<TNetText> Read(const AnsiText& stream, const std::vector<std::size_t>& cuts, std::size_t quietAt,
                             int quiets) const {
    TMessageReader reader = Reader();
    std::vector<TNetText> got;
    auto take = [&](const TMessageReader::TResult& r) {
      EXPECT_TRUE(r.Dropped.empty());
      got.insert(got.end(), r.Messages.begin(), r.Messages.end());
    };
    std::size_t at = 0;
    for (std::size_t cut : cuts) {
      take(ReadPeer(reader, GetParam().Connection, std::string_view(stream).substr(at, cut - at)));
      if (cut == quietAt)
        for (int q = 0; q < quiets; ++q) take(reader.FlushChat());
      at = cut;
    }
    take(ReadPeer(reader, GetParam().Connection, std::string_view(stream).substr(at)));
    take(reader.FlushChat());
    take(reader.FlushChat());
    EXPECT_FALSE(reader.HoldsChat());
    return got;
  }
};

TEST_P(ReaderCuts, EveryStreamComesOutAsWrittenAtEveryCut) {
  std::mt19937 rng(77);
  const std::vector<TNetText> texts = Texts();
  const std::vector<TNetText> messages = Messages();
  ASSERT_FALSE(texts.empty());
  std::size_t streams = 0;
  for (const TNetText& text : texts)
    for (const TNetText& message : messages) {
      const std::vector<TNetText> sent = {text, message};
      const AnsiText stream = text.Text + message.Text;
      const std::size_t boundary = text.Text.size();
      SCOPED_TRACE(stream);
      ++streams;
      ASSERT_EQ(Read(stream, {}, 0, 0), sent);
      for (std::size_t a = 1; a < stream.size(); ++a) {
        ASSERT_EQ(Read(stream, {a}, 0, 0), sent) << "cut " << a;
        // The writer's quiet and the long quiet, where a message ends, with
        // a cut anywhere.
        const std::vector<std::size_t> cuts = a == boundary ? std::vector<std::size_t>{a}
                                              : a < boundary ? std::vector<std::size_t>{a, boundary}
                                                             : std::vector<std::size_t>{boundary, a};
        for (int quiets : {1, 2})
          ASSERT_EQ(Read(stream, cuts, boundary, quiets), sent)
              << "cut " << a << ", " << quiets << " quiets at " << boundary;
      }
      // Random pairs of cuts, with no quiet and with the quiets between the
      // two.
      std::uniform_int_distribution<std::size_t> place(1, stream.size() - 1);
      for (int k = 0; k < 4; ++k) {
        std::size_t a = place(rng), b = place(rng);
        if (a == b) continue;
        if (a > b) std::swap(a, b);
        ASSERT_EQ(Read(stream, {a, b}, 0, 0), sent) << "cuts " << a << ", " << b;
        if (a == boundary || b == boundary)
          for (int quiets : {1, 2})
            ASSERT_EQ(Read(stream, {a, b}, boundary, quiets), sent)
                << "cuts " << a << ", " << b << ", " << quiets << " quiets";
      }
    }
  EXPECT_GT(streams, 700u);
}

INSTANTIATE_TEST_SUITE_P(, ReaderCuts, ::testing::ValuesIn(ReaderRoles));

}  // namespace
