// The rule of which bids may be said, and the order of the whist decisions.
#include "rules/BidRules.h"

namespace {

bool Numbered(int c) { return c >= 1 && c <= BidHighest && c != BidMisere; }

// The next seat after seat, in the order 1 -> 2 -> 3 -> 1, that is still in
// the bidding by states; 0 when neither other seat is.
Byte NextBidder(Byte seat, const std::array<Byte, 4>& states) {
  for (Byte s = NextSeat(seat); s != seat; s = NextSeat(s))
    if (states[s] != 0) return s;
  return 0;
}

}  // namespace

TBidCode NextNumberedBid(TBidCode c) {
  if (c >= BidHighest) return BidHighest;
  return c == 15 || c == BidMisere ? 17 : static_cast<TBidCode>(c + 1);
}

TBidCode PrevNumberedBid(TBidCode c) {
  if (c <= 1) return 0;
  return c == 17 ? 15 : static_cast<TBidCode>(c - 1);
}

TBidCode AnnouncedBidOf(const TBidSituation& s) {
  if (s.MineAllowed && s.MineState == 1 && s.K != BidMisere) return NextNumberedBid(s.K);
  return s.K;
}

TBidChoices PlayerBidChoices(const TBidSituation& s) {
  TBidChoices out{};
  out[BidPass] = true;
  // Misère ranks below nine: it may be said only while the bid announced is
  // at most eight no trump, whatever step the holding rule left in K.
  out[BidMisere] = AnnouncedBidOf(s) < BidMisere && !s.NumberBid;
  if (s.JumpsAllowed) {
    for (int c = 1; c <= BidHighest; ++c)
      if (Numbered(c)) out[static_cast<std::size_t>(c)] = c > s.K;
  } else if (s.K < BidHighest) {
    out[NextNumberedBid(s.K)] = true;
  }
  return out;
}

TBidChoices ComputerBidChoices(const TBidSituation& s) {
  const TBidChoices player = PlayerBidChoices(s);
  TBidChoices out{};
  out[BidPass] = true;
  out[BidMisere] = player[BidMisere];
  if (s.K < BidHighest) out[NextNumberedBid(s.K)] = player[NextNumberedBid(s.K)];
  return out;
}

TBidCode ComputerBidOf(const TBidSituation& s, int32_t bidLimit) {
  // The limit is compared with K as stored, which under the holding rule
  // lets a seat hold the bid announced up to its own limit.
  if (bidLimit <= s.K || s.K >= BidHighest) return BidPass;
  const TBidChoices may = ComputerBidChoices(s);
  if (bidLimit == BidMisere) return may[BidMisere] ? BidMisere : BidPass;
  const TBidCode next = NextNumberedBid(s.K);
  return may[next] ? next : BidPass;
}

bool SkipsOpenBid(const TBidSituation& s, TBidCode c) {
  if (!s.MineAllowed || !Numbered(c) || c == 1) return false;
  return PlayerBidChoices(s)[PrevNumberedBid(c)];
}

bool SeatMaySpeak(const std::array<Byte, 4>& bidState, Byte seat) {
  const auto& b = bidState;
  if (b[seat] == 1) return true;
  return b[seat] == 2 && (b[NextSeat(seat)] != 0 || b[PrevSeat(seat)] != 0);
}

TBidStepResult BidStepOf(const std::array<Byte, 4>& bidState, Byte seat, bool bids, TBidCode bid,
                         Byte mineState, bool mineAllowed, bool openTalon) {
  std::array<Byte, 4> states = bidState;
  states[seat] = bids ? 2 : 0;
  TBidStepResult r;
  r.Contract = bid;
  r.MineState = mineState;
  bool over = false;
  if (bids) {
    over = NextBidder(seat, states) == 0;
  } else {
    // A pass ends the bidding when no other seat is still in, or when the
    // one still in has bid; a seat that has not spoken yet gets its turn.
    const Byte a = NextSeat(seat);
    const Byte b = NextSeat(a);
    const int stillIn = (states[a] != 0) + (states[b] != 0);
    over = stillIn == 0 || (stillIn == 1 && (states[a] == 2 || states[b] == 2));
  }
  if (!over) {
    r.Phase = PhaseBid(NextBidder(seat, states));
    if (bids && mineAllowed) {
      switch (r.MineState) {
        case 0: r.MineState = 1; break;
        case 1: r.MineState = 2; break;
        case 2: r.MineState = 1; break;
        case MineSkippedOpen: r.MineState = 1; break;
        default: break;
      }
      // Every other bid stands a step below the one announced, so that the
      // next bidder's raise announces the same level again (holding it).
      if (r.MineState == 1 && bid != BidMisere) r.Contract = PrevNumberedBid(bid);
    }
    return r;
  }
  // The step held back comes back at the end.
  if (mineAllowed && r.MineState == 1 && r.Contract != BidMisere) r.Contract = NextBid(r.Contract);
  if (r.Contract == BidPass) r.Phase = PhaseReady;
  else r.Phase = openTalon ? PhaseTalonClosed : PhaseTalonOpen;
  return r;
}

TBidSituation BidSituationOf(Byte seat, const TCopyState& copy) {
  const TGameState& g = copy.Game;
  TBidSituation s;
  s.K = g.Contract;
  s.NumberBid = seat == 3 ? copy.NumberBid : g.BidState[seat] == 2;
  s.JumpsAllowed = copy.Conventions.JumpsAllowed != 0;
  s.MineAllowed = copy.Conventions.MineAllowed != 0;
  s.MineState = g.MineState;
  return s;
}

TBidStepResult BidStepResult(Byte seat, bool bids, TBidCode bid, Byte mineState) {
  return BidStepOf(GameState().BidState, seat, bids, bid, mineState, Conv().MineAllowed != 0,
                   Conv().OpenTalon != 0);
}

TBidChoices ContractChoices(TBidCode won, bool withoutThreeAllowed) {
  TBidChoices out{};
  out[BidPass] = withoutThreeAllowed;
  for (int c = 1; c <= BidHighest; ++c)
    if (Numbered(c)) out[static_cast<std::size_t>(c)] = c >= won;
  return out;
}

TGamePhase PhaseAfterWhist(Byte declarer, Byte seat, const std::array<Byte, 4>& flags,
                           bool darkAllowed, Byte chooser) {
  const Byte first = NextSeat(declarer);
  const Byte second = PrevSeat(declarer);
  if (seat == first) return PhaseWhist(second);
  const bool firstWhists = flags[first] == 1;
  const bool secondWhists = flags[second] == 1;
  if (!firstWhists && !secondWhists) return PhaseNoWhist;
  if ((firstWhists && secondWhists) || !darkAllowed) return PhaseReady;
  const Byte lone = firstWhists ? first : second;
  return lone == chooser ? PhaseDarkChoice : PhaseReady;
}
