// Who plays every seat's card, in every seat case of a local game and of a
// network series: the player's click, the main loop's computer and the
// check of a peer's card follow the one rule of who plays a card
// (WhoPlaysCardOf), and the rule is the start of play's table in a local
// game and one copy per seat (the passer's open hand to the whister's copy,
// the host playing player 3's place with one client) in a network series.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "deal/HandInput.h"
#include "deal/PhaseMachine.h"
#include "deal/TrickPlay.h"
#include "protocol/GameMessages.h"
#include "rules/NetRoles.h"
#include "tests/deal/DealWorld.h"

namespace {

// A deal in trick play, in the terms of the one who holds the seats (a local
// game's seats, or the players of a network series): the contract, the
// declarer (0: all-pass), the defenders' whists, the lone whister's closed
// play, the convention of checked tens and the misère and ten help in force.
struct TSituation {
  TBidCode Contract = 0;
  Byte Declarer = 0;
  std::array<Byte, 4> Whists{};
  bool Dark = false;
  Byte TenChecked = 0;
  Byte Help = 2;

  bool Helped() const {
    const bool checkedTen = Contract >= 22 && TenChecked == 1;
    return Declarer != 0 && (Contract == BidMisere || checkedTen) && Help != 2;
  }
  std::string Text() const {
    std::string t = "contract " + std::to_string(Contract) + ", declarer " + std::to_string(Declarer) +
                    ", whists " + std::to_string(Whists[1]) + std::to_string(Whists[2]) +
                    std::to_string(Whists[3]) + (Dark ? ", closed" : "") + ", ten checked " +
                    std::to_string(TenChecked) + ", help " + std::to_string(Help);
    return t;
  }
};

// Every situation of trick play: all-pass; six spades, a misère, a checked
// ten and a ten with whist decisions against each declarer, with every
// pair of the defenders' whists, open and closed, under every help.
std::vector<TSituation> EverySituation() {
  std::vector<TSituation> out;
  for (Byte help = 0; help <= 2; ++help)
    for (bool dark : {false, true}) {
      TSituation all;
      all.Help = help;
      all.Dark = dark;
      out.push_back(all);
      for (Byte d = 1; d <= 3; ++d)
        for (int kind = 0; kind < 4; ++kind)
          for (Byte wNext = 0; wNext <= 1; ++wNext)
            for (Byte wPrev = 0; wPrev <= 1; ++wPrev) {
              TSituation s;
              s.Contract = kind == 0 ? 1 : kind == 1 ? BidMisere : 22;
              s.TenChecked = kind == 2 ? 1 : 0;
              s.Declarer = d;
              s.Whists[NextSeat(d)] = wNext;
              s.Whists[PrevSeat(d)] = wPrev;
              s.Dark = dark;
              s.Help = help;
              out.push_back(s);
            }
    }
  return out;
}

// The start of play's table of who plays each seat in a local game: "co"
// the computer, "me" the player with the mouse.
std::string LocalSeatPlayer(const TSituation& s, Byte seat) {
  const Byte d = s.Declarer;
  const bool checkedTen = s.Contract >= 22 && s.TenChecked == 1;
  if (d == 0) return seat == 3 ? "me" : "co";
  if (s.Contract == BidMisere || checkedTen) {
    if (d == 3 || s.Help == 2) return seat == 3 ? "me" : "co";
    if (s.Help == 0) return seat == d ? "co" : "me";
    return "co";
  }
  if (s.Dark) return seat == 3 ? "me" : "co";
  const auto& w = s.Whists;
  const char* row = "co co me";
  if (d == 1 && w[2] == 1 && w[3] == 0) row = "co co co";
  if (d == 1 && w[2] == 0 && w[3] == 1) row = "co me me";
  if (d == 2 && w[1] == 1 && w[3] == 0) row = "co co co";
  if (d == 2 && w[1] == 0 && w[3] == 1) row = "me co me";
  return std::string(row).substr(3 * (seat - 1), 2);
}

class SeatCases : public DealWorld {
 protected:
  void TearDown() override {
    NetGame = 0;
    NetRole() = 0;
    NetPeers() = -1;
    NetMisereTenHelp() = 2;
    MisereTenHelp = 2;
    DealWorld::TearDown();
  }

  // Seat `seat` leads the last trick of situation s, whose declarer and
  // whists are given by seat at this copy (seatOf turns the holder's seat
  // or player into this copy's seat).
  template <class F>
  static void LastTrick(const TSituation& s, Byte seat, F seatOf) {
    GameState() = TGameState{};
    Conv().TenChecked = s.TenChecked;
    Conv().RaspOpenTalon = 0;
    GameState().GameOn = true;
    GameState().StartState = 2;
    GameState().Contract = s.Contract;
    GameState().TrumpSuit = BidTrump(s.Contract);
    GameState().Declarer = s.Declarer == 0 ? 0 : seatOf(s.Declarer);
    for (Byte p = 1; p <= 3; ++p) GameState().WhistFlags[seatOf(p)] = s.Whists[p];
    GameState().DarkWhist = s.Dark;
    GameState().HandsOpen = true;
    const char* cards[4] = {nullptr, "7h", "8h", "9h"};
    for (Byte t = 1; t <= 3; ++t) SetHand(t, cards[t]);
    GameState().TrickNo = 10;
    GameState().Leader = seat;
    GameState().Phase = PhasePlay(seat);
  }

  // What the main loop's tick does for the seat due: whether its computer
  // played the card. The deal is left as it was.
  static bool TickPlays(Byte seat) {
    const TGameState before = GameState();
    const bool stepped = DealTimerTick();
    const bool played = GameState().Hands[seat][1].IsEmpty();
    EXPECT_EQ(stepped, played);
    GameState() = before;
    return played;
  }
};

// A local game: every seat of every situation is played as the start of
// play's table has it, by the player's click or by the main loop's
// computer, and the rule says the same.
TEST_F(SeatCases, LocalGameFollowsTheTable) {
  NetGame = 0;
  NetRole() = 0;
  int cases = 0;
  for (const TSituation& s : EverySituation()) {
    MisereTenHelp = s.Help;
    for (Byte seat = 1; seat <= 3; ++seat) {
      SCOPED_TRACE(s.Text() + ", seat " + std::to_string(seat));
      LastTrick(s, seat, [](Byte p) { return p; });
      const std::string expected = LocalSeatPlayer(s, seat);
      const TActor rule = WhoPlaysCardOf(seat).First.Actor;
      EXPECT_EQ(rule == TActor::Player ? "me" : rule == TActor::Computer ? "co" : "peer", expected);
      EXPECT_EQ(PlayerToPlay(seat), expected == "me");
      EXPECT_EQ(HandCursorOverCard(seat, 1), expected == "me");
      EXPECT_EQ(
          CardVerdict(ThisCopy(), OwnTaker(TActor::Computer), seat, 1) == TCardVerdict::Played,
          expected == "co");
      EXPECT_EQ(TickPlays(seat), expected == "co");
      ++cases;
    }
  }
  EXPECT_EQ(cases, 3 * 2 * (1 + 3 * 4 * 4) * 3);
}

// A network series of three copies, and of the host with one client (which
// plays player 3's place as its computer seat). For every situation and
// every player's hand: the copies that play its card (by their player's
// click or their computer's tick) are those the rule gives it at each copy,
// and every other copy takes that card from them and from no one else. The
// card comes from one copy: the hand's own player's, the whister's for the
// passer's hand played open, the host's for player 3's with one client; in
// a misère or a checked ten whose defenders are helped, from either
// defender's copy (help 0: a defending player plays both hands, the host's
// computer seat its own; help 1: each copy's computer plays its own
// player's hand). A series is always each his own (a deal message with
// other help is refused); the rule still answers the helped cases alike at
// every copy.
TEST_F(SeatCases, NetworkCopiesAgreeWhoPlaysEachHand) {
  NetGame = 1;
  int cases = 0;
  for (Byte copies : {Byte{3}, Byte{2}}) {
    // The copy whose messages carry player p's steps.
    const auto copyOf = [copies](Byte p) { return copies == 2 && p == 3 ? Byte{1} : p; };
    for (const TSituation& s : EverySituation()) {
      NetMisereTenHelp() = s.Help;
      for (Byte hand = 1; hand <= 3; ++hand) {
        SCOPED_TRACE(std::to_string(copies) + " copies, " + s.Text() + ", player " +
                     std::to_string(hand) + "'s hand");
        // Who may send this hand's card, by the situation alone.
        std::set<Byte> may;
        const Byte d = s.Declarer;
        const Byte other = d == 0 || hand == d ? 0 : static_cast<Byte>(6 - d - hand);
        const bool checkedTen = s.Contract >= 22 && s.TenChecked == 1;
        if (s.Helped() && hand != d) {
          may = {copyOf(hand), copyOf(other)};
        } else if (other != 0 && s.Contract != BidMisere && !checkedTen && !s.Dark &&
                   s.Whists[hand] == 0 && s.Whists[other] == 1) {
          may = {copyOf(other)};
        } else {
          may = {copyOf(hand)};
        }
        std::set<Byte> plays;
        for (Byte c = 1; c <= copies; ++c) {
          NetRole() = c;
          NetPeers() = copies == 3 ? 1 : 0;
          const Byte seat = SeatOfPlayer(hand);
          LastTrick(s, seat, [](Byte p) { return SeatOfPlayer(p); });
          const TActor rule = WhoPlaysCardOf(seat).First.Actor;
          const bool player = PlayerToPlay(seat);
          const bool computer = TickPlays(seat);
          EXPECT_EQ(player, rule == TActor::Player) << "at copy " << int{c};
          EXPECT_EQ(computer, rule == TActor::Computer) << "at copy " << int{c};
          EXPECT_EQ(
              CardVerdict(ThisCopy(), OwnTaker(TActor::Computer), seat, 1) == TCardVerdict::Played,
              computer);
          if (player || computer) plays.insert(c);
          for (Byte sender = 1; sender <= 3; ++sender) {
            if (sender == c || (copies == 2 && sender == 3)) continue;
            const int connection = c == 1 ? sender - 2 : 0;
            const auto m = ParseGameMessage(CardMessage(1, sender));
            const bool takes = CheckGameMessage(*m.Value, connection).empty();
            EXPECT_EQ(takes, may.count(sender) == 1) << "copy " << int{c} << ", sender " << int{sender};
          }
        }
        if (s.Helped() && hand != d && s.Help == 0) {
          // Each defender's player plays both hands; the host's computer
          // seat only its own.
          std::set<Byte> players = {copyOf(hand)};
          if (!(copies == 2 && other == 3)) players.insert(copyOf(other));
          EXPECT_EQ(plays, players);
        } else {
          EXPECT_EQ(plays, std::set<Byte>{copyOf(s.Helped() && hand != d ? hand : *may.begin())});
        }
        ++cases;
      }
    }
  }
  EXPECT_EQ(cases, 2 * 3 * 2 * (1 + 3 * 4 * 4) * 3);
}

}  // namespace
