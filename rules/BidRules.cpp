// The rule of which bids may be said, and the order of the whist decisions.
#include "rules/BidRules.h"

namespace {

bool Numbered(int c) { return c >= 1 && c <= BidHighest && c != BidMisere; }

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
