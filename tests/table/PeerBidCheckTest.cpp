// A peer is held to the bidding our own copy follows. Copies of a network
// series (the host and its one or two clients, each its own table) bid from
// the host's deal message on, through every bid sequence the bidding allows,
// under every convention that changes the bidding; in every state reached,
// every bid message a peer could send is offered to every copy that receives
// it: the copy accepts exactly the messages that the speaking seat's copy
// sends from its bidding dialog (the real dialog, each enabled button
// pressed) or, for the host's computer seat, at any bid limit.
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdio>
#include <deque>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "base/State.h"
#include "deal/Bidding.h"
#include "deal/NewDeal.h"
#include "deal/PhaseMachine.h"
#include "deal/TablePort.h"
#include "protocol/DealMessage.h"
#include "protocol/GameMessages.h"
#include "protocol/PeerSend.h"
#include "rules/Conventions.h"
#include "rules/NetRoles.h"
#include "table/BiddingDialog.h"
#include "tests/protocol/RecordingTransport.h"

namespace {

// A silent table whose bidding dialog is the real one: shown (its buttons
// enabled as the copy's state has them), then the button Press pressed.
class TDialogPort : public TSilentTablePort {
 public:
  TFormTorg* Form = nullptr;
  int Press = -1;
  TBidCode ShowBiddingDialog() override {
    Form->FormShow();
    Form->BitBtnClick(Press);
    return Form->Choice();
  }
};

// One copy of the series: its player number and its own table.
struct TCopy {
  Byte Player = 1;
  TCopyState State;
};
using TWorld = std::vector<TCopy>;  // the host first, then its clients

// Makes c the copy that runs.
void Enter(TCopy& c) {
  MakeCurrentCopy(c.State);
  NetRole() = c.Player;
  TorgMode() = TorgModeBidding;
}

// The bidding as every copy holds it: the copies must agree on all but
// their own players' flags, which are part of the state too.
std::string Key(const TWorld& w) {
  std::string key;
  for (const TCopy& c : w) {
    const TGameState& g = c.State.Game;
    key += std::to_string(g.Contract) + "," + std::to_string(g.Phase) + "," +
           std::to_string(g.MineState) + "," + std::to_string(g.BidState[1]) +
           std::to_string(g.BidState[2]) + std::to_string(g.BidState[3]) +
           (c.State.NumberBid ? "n" : "-") + ";";
  }
  return key;
}

class PeerBidCheck : public ::testing::Test {
 protected:
  TDialogPort Port;
  RecordingTransport Transport;
  std::unique_ptr<TFormTorg> Form;
  int States = 0;         // bidding states walked, over all series
  long Offered = 0;       // bid messages offered to a receiving copy
  long Accepted = 0;
  int Mismatches = 0;
  std::string FirstMismatch;

  void SetUp() override {
    Form = std::make_unique<TFormTorg>();
    Port.Form = Form.get();
    SetTablePort(&Port);
    SetPeerTransport(&Transport);
    NetGame = 1;
    FlyCards = 0;
    InfoMode = 0;
    LangIndex = 0;
  }

  void TearDown() override {
    MakeCurrentCopy(ProgramCopy);
    SetTablePort(nullptr);
    SetPeerTransport(nullptr);
    NetGame = 0;
    Form.reset();
  }

  // The one message the last step sent, without its connection.
  std::string SentMessage() {
    EXPECT_FALSE(Transport.Sent.empty());
    if (Transport.Sent.empty()) return {};
    const std::string& first = Transport.Sent.front();
    return first.substr(first.find(':') + 1);
  }

  // The host deals deal number `deal` under conv; each client takes the
  // deal message; every copy's bidding begins.
  TWorld Deal(int32_t peers, int32_t deal, const TConv& conv) {
    TWorld w(peers == 1 ? 3 : 2);
    for (std::size_t i = 0; i < w.size(); ++i) {
      TCopyState& c = w[i].State;
      w[i].Player = static_cast<Byte>(i + 1);
      c.Net.Peers = peers;
      c.Net.Stage = 3;
      c.Net.Names = {"", "A", "B", "C", ""};
      c.Player.Slot = 6;
      c.Conventions = conv;
    }
    Enter(w[0]);
    GameState().DealNumber = deal - 1;
    Transport.Sent.clear();
    NewDeal(true);
    GameState().StartState = 2;
    const std::string dealMessage = SentMessage();
    for (std::size_t i = 1; i < w.size(); ++i) {
      Enter(w[i]);
      EXPECT_EQ(ApplyDealMessage(dealMessage), "");
      GameState().StartState = 2;
    }
    for (TCopy& c : w) c.State.Conventions = conv;
    return w;
  }

  // Every bid message a peer could send for the turn, offered to receiver:
  // accepted exactly when it is one of sent.
  void OfferEveryBid(TCopy& receiver, Byte seatDigit, Byte sender,
                     const std::map<std::string, TWorld>& sent) {
    Enter(receiver);
    const int connection = receiver.Player == 1 ? sender - 2 : 0;
    for (bool yes : {false, true})
      for (int contract = 0; contract <= BidHighest; ++contract)
        for (Byte phase : {1, 2, 3, 4, 5, 14}) {
          const AnsiText text =
              BidMessage(seatDigit, yes, static_cast<TBidCode>(contract), phase, sender);
          const auto parsed = ParseGameMessage(text);
          ASSERT_TRUE(parsed) << text;
          const bool accepted = CheckGameMessage(*parsed.Value, connection).empty();
          const bool honest = sent.count(text) == 1;
          ++Offered;
          if (accepted) ++Accepted;
          if (accepted != honest && Mismatches++ == 0)
            FirstMismatch = text + " at player " + std::to_string(receiver.Player) + " in " +
                            Key({receiver}) + (accepted ? ": accepted" : ": refused");
        }
  }

  // Walks every bidding state of one deal from its start.
  void Walk(int32_t peers, int32_t deal, const TConv& conv) {
    std::deque<TWorld> todo{Deal(peers, deal, conv)};
    std::set<std::string> seen{Key(todo.front())};
    while (!todo.empty()) {
      const TWorld w = todo.front();
      todo.pop_front();
      const TGamePhase hostPhase = w[0].State.Game.Phase;
      if (hostPhase < PhaseBid1 || hostPhase > PhaseBid3) continue;  // the bidding is over
      ++States;
      // At the host seat s holds player s mod 3 + 1; with one client the
      // host plays player 3's place as its computer seat 2.
      const Byte turn = static_cast<Byte>(hostPhase % 3 + 1);
      const bool computer = peers == 0 && turn == 3;
      const std::size_t speaker = computer ? 0 : turn - 1;
      const Byte sender = computer ? 1 : turn;
      const Byte seatDigit = computer ? 2 : 3;

      // What the speaking copy sends, and every copy's table after it.
      std::map<std::string, TWorld> sent;
      auto step = [&](auto take) {
        TWorld after = w;
        Enter(after[speaker]);
        Transport.Sent.clear();
        take();
        sent[SentMessage()] = after;
      };
      if (computer) {
        for (int limit = 0; limit <= BidHighest; ++limit)
          step([limit] {
            GameState().BidLimit2 = limit;
            ComputerBidTurn(2);
          });
      } else {
        TCopy shown = w[speaker];
        Enter(shown);
        Form->FormShow();
        std::vector<int> enabled;
        for (int code = 0; code <= BidHighest; ++code)
          if (Form->BitBtn(code)->isEnabled()) enabled.push_back(code);
        if (GameState().Contract > 25) enabled = {-1};  // the pass without the dialog
        for (int code : enabled)
          step([this, code] {
            Port.Press = code;
            PlayerBidTurn();
          });
      }

      for (std::size_t r = 0; r < w.size(); ++r) {
        if (r == speaker) continue;
        TCopy receiver = w[r];
        OfferEveryBid(receiver, seatDigit, sender, sent);
      }

      // Each message sent, taken by every other copy, is a state to walk.
      for (auto& [text, after] : sent) {
        for (std::size_t r = 0; r < after.size(); ++r) {
          if (r == speaker) continue;
          Enter(after[r]);
          const int connection = after[r].Player == 1 ? sender - 2 : 0;
          ASSERT_EQ(ApplyGameMessage(text, connection), "") << text;
        }
        if (seen.insert(Key(after)).second) todo.push_back(after);
      }
    }
  }
};

TEST_F(PeerBidCheck, APeerMayBidExactlyWhatOurOwnCopyOffers) {
  int series = 0;
  for (int32_t peers : {1, 0})
    for (bool jumps : {false, true})
      for (bool openTalon : {false, true})
        for (int32_t deal : {1, 2, 3}) {  // each player the first hand in turn
          TConv conv;
          ApplyDefaultConventions(conv);
          conv.JumpsAllowed = jumps ? 1 : 0;
          conv.OpenTalon = openTalon ? 1 : 0;
          conv.MineAllowed = 0;  // a network series never holds the bid
          SCOPED_TRACE(std::to_string(peers + 2) + " players, jumps " + std::to_string(jumps) +
                       ", open talon " + std::to_string(openTalon) + ", deal " +
                       std::to_string(deal));
          Walk(peers, deal, conv);
          ++series;
        }
  std::printf("bidding states %d in %d series; bid messages offered %ld, accepted %ld\n", States,
              series, Offered, Accepted);
  EXPECT_EQ(Mismatches, 0) << "first: " << FirstMismatch;
  // Every series reached the states of bids and passes beyond its start.
  EXPECT_GT(States, 24 * 100);
  EXPECT_GT(Accepted, 0);
}

}  // namespace
