// The one rule of whether a copy may take a step of the deal now.
#include "rules/StepRules.h"

#include <array>

#include "rules/BidRules.h"
#include "rules/Conventions.h"

namespace {

// Whether places 1..10 hold a card of the suit (empty places match none).
bool HoldsSuit(const TCardList& hand, char suit) {
  for (int i = 1; i <= 10; ++i)
    if (!hand[i].IsEmpty() && hand[i].Suit() == suit) return true;
  return false;
}

// Follow rules for the card in place entry when lead is led and trump is trumps (SuitNone for
// none). A lead-suit card is always allowed. A trump is barred only while the hand holds the lead
// suit. Any other card is barred while the hand holds the lead suit or a trump. Example: hearts
// led, spades trump, no hearts but a spade in hand: a club is forbidden and the spade is allowed.
bool ForbiddenWith(const TCardList& hand, Byte entry, char lead, char trump) {
  const char c = hand[entry].Suit();
  if (c == lead) return false;
  if (c == trump && trump != SuitNone) return HoldsSuit(hand, lead);
  return HoldsSuit(hand, lead) || (trump != SuitNone && HoldsSuit(hand, trump));
}

bool HasDeclarer(const TGameState& g) { return g.Declarer >= 1 && g.Declarer <= 3; }

// ---- Each kind of step --------------------------------------------------------------

std::string_view BidRefusal(const TCopyState& c, const TSeatActor& taker, const TBidDealStep& s,
                            bool whole) {
  const TGameState& g = c.Game;
  // The sender's right to the seat is checked first, so a step for a seat it does not play gets
  // this message even out of turn.
  if (!ActsFor(taker, s.Seat, c)) return "bid: for a seat the sender does not play";
  // The player's bid is taken with his dialog still marking the phase.
  const bool dialog = s.Seat == 3 && taker.Actor == TActor::Player && g.Phase == PhaseHumanBid;
  if ((g.Phase != PhaseBid(s.Seat) && !dialog) || !SeatMaySpeak(g.BidState, s.Seat))
    return "bid: not that seat's turn";
  // Without whole (StepDue) the question ends here: only the sender and the turn are checked, not
  // the code.
  if (!whole) return {};
  // The range is checked before may is indexed with the code.
  if (s.Code > BidHighest) return "bid: not a step the bidding offers that seat";
  const TBidSituation b = BidSituationOf(s.Seat, c);
  // Each kind of seat is checked against its own table, the computer's or the player's.
  const TBidChoices may = IsComputerSeat(s.Seat, c) ? ComputerBidChoices(b) : PlayerBidChoices(b);
  if (!may[s.Code]) return "bid: not a step the bidding offers that seat";
  return {};
}

std::string_view WhistRefusal(const TCopyState& c, const TSeatActor& taker, const TWhistDealStep& s,
                              bool whole) {
  const TGameState& g = c.Game;
  if (!ActsFor(taker, s.Seat, c)) return "whist: for a seat the sender does not play";
  if (!HasDeclarer(g) || s.Seat == g.Declarer) return "whist: not a defender";
  if (g.Phase != PhaseWhist(s.Seat)) return "whist: not that seat's turn";
  // The next phase the step carries must match the one WhistStepOf recomputes from this copy's
  // state, so every copy moves to the same phase.
  if (whole && s.Next != WhistStepOf(c, taker, s.Seat, s.Whists).Next)
    return "whist: the next phase does not follow from the decisions";
  return {};
}

std::string_view PlayChoiceRefusal(const TCopyState& c, const TSeatActor& taker,
                                   const TPlayChoiceDealStep& s) {
  const TGameState& g = c.Game;
  if (!ActsFor(taker, s.Seat, c)) return "whist: for a seat the sender does not play";
  if (!HasDeclarer(g) || s.Seat == g.Declarer) return "whist: not a defender";
  // An open or closed choice is due only in PhaseDarkChoice, only where DarkWhistAllowed is set,
  // and only from the seat LoneWhister gives.
  if (g.Phase != PhaseDarkChoice || c.Conventions.DarkWhistAllowed == 0 || LoneWhister(g) != s.Seat)
    return "whist: no open or closed choice is due from that seat";
  return {};
}

// The talon's steps are the declarer's.
std::string_view TalonRefusal(const TCopyState& c, const TSeatActor& taker, TGamePhase phase,
                              std::string_view why) {
  const TGameState& g = c.Game;
  // A wrong phase, no declarer and a sender that does not act for the declarer all give the one
  // message why.
  if (g.Phase != phase || !HasDeclarer(g) || !ActsFor(taker, g.Declarer, c)) return why;
  return {};
}

// The declarer's two cards: his own, and two.
std::string_view CardsRefusal(const TCopyState& c, TStr2 first, TStr2 second) {
  // Declarer indexes Hands without a check here, since both callers refuse first when HasDeclarer
  // fails. A CardIndex12 result of 0 is read as a card not held.
  const TCardList& hand = c.Game.Hands[c.Game.Declarer];
  if (CardIndex12(first, hand) == 0 || CardIndex12(second, hand) == 0)
    return "discard: a card the declarer does not hold";
  // This is checked after both cards are found in the hand, so only a held card named twice
  // reaches it.
  if (first == second) return "discard: one card twice";
  return {};
}

// The contract the declarer names, or his concession: a misère is never
// named again, any other contract at least the bid he won (ContractChoices),
// and he gives up only where the conventions allow it.
std::string_view ContractRefusal(const TCopyState& c, bool gaveUp, TBidCode contract) {
  const TGameState& g = c.Game;
  // A concession is refused for a misère and wherever WithoutThreeAllowed is 0; the named contract
  // is not looked at.
  if (gaveUp) {
    if (g.Contract == BidMisere || c.Conventions.WithoutThreeAllowed == 0)
      return "discard: a concession the conventions do not allow";
    return {};
  }
  // A misère must be named as misère again. Any other bid must name a code in 1..BidHighest that
  // ContractChoices marks for the bid won.
  const bool named = g.Contract == BidMisere
                         ? contract == BidMisere
                         : contract >= 1 && contract <= BidHighest &&
                               ContractChoices(g.Contract, false)[contract];
  if (!named) return "discard: a contract below the bid";
  return {};
}

// The computer's discard or a peer's, whole (phase 6).
std::string_view DiscardRefusal(const TCopyState& c, const TSeatActor& taker,
                                const TDiscardDealStep& s, bool whole) {
  const TGameState& g = c.Game;
  const Byte d = g.Declarer;
  if (g.Phase != PhaseDiscard || !HasDeclarer(g)) return "discard: no one is laying away";
  // The player lays his cards away himself (TLayAwayDealStep).
  if (taker.Actor == TActor::Player || !ActsFor(taker, d, c))
    return "discard: the sender is not the declarer";
  // Twelve cards show the declarer holds the talon. What the step carries is checked only when
  // whole.
  if (g.CardsLeft[d] != 12) return "discard: the declarer has not taken the talon";
  if (!whole) return {};
  // Cards are checked before the contract, so a bad card gives its message even where the contract
  // is wrong too.
  if (const auto why = CardsRefusal(c, s.First, s.Second); !why.empty()) return why;
  return ContractRefusal(c, s.GaveUp, s.Contract);
}

// The player's discard, in its two halves (phase 7).
// Whether the player, as declarer with two cards picked (phase 7), holds
// cardsLeft cards: 12 before his cards are laid away, 10 after.
bool PlayersDiscardDue(const TCopyState& c, const TSeatActor& taker, Byte cardsLeft) {
  // The card count tells the two halves apart: a lay-away is due at 12 cards and a declaration at
  // 10, so the player's two steps are taken only in that order.
  const TGameState& g = c.Game;
  return g.Phase == PhaseDiscardReady && HasDeclarer(g) && taker.Actor == TActor::Player &&
         ActsFor(taker, g.Declarer, c) && g.CardsLeft[g.Declarer] == cardsLeft;
}
std::string_view LayAwayRefusal(const TCopyState& c, const TSeatActor& taker,
                                const TLayAwayDealStep& s, bool whole) {
  if (!PlayersDiscardDue(c, taker, 12)) return "discard: no one is laying away";
  return whole ? CardsRefusal(c, s.First, s.Second) : std::string_view{};
}
std::string_view DeclareRefusal(const TCopyState& c, const TSeatActor& taker,
                                const TDeclareDealStep& s, bool whole) {
  if (!PlayersDiscardDue(c, taker, 10)) return "discard: no cards laid away to declare";
  return whole ? ContractRefusal(c, s.GaveUp, s.Contract) : std::string_view{};
}

// The steps that only the host takes.
std::string_view HostRefusal(const TCopyState& c, const TSeatActor& taker, bool due,
                             std::string_view why) {
  // The host test comes first, so a sender that is not the host gets this message even when the
  // step is not due.
  if (!ActsForHost(taker, c)) return "a step only the host takes";
  return due ? std::string_view{} : why;
}

enum class TCardRefusal : uint8_t { None, NotDue, NotTheirs, NoCard, NotFollowing };

TCardRefusal CardRefusal(const TCopyState& c, const TSeatActor& taker, Byte seat, Byte entry,
                         bool whole = true) {
  const TGameState& g = c.Game;
  if (seat < 1 || seat > 3 || g.Phase != PhasePlay(seat)) return TCardRefusal::NotDue;
  const TCardActor plays = WhoPlaysCardOf(seat, c);
  // A peer's right to the seat is asked of MayPlayCardOf by its sender; a local taker must be the
  // first actor WhoPlaysCardOf names for the seat.
  const bool theirs = taker.Actor == TActor::Peer
                          ? MayPlayCardOf(taker.Sender, seat, c)
                          : plays.First.Actor == taker.Actor;
  if (!theirs) return TCardRefusal::NotTheirs;
  if (!whole) return TCardRefusal::None;
  // The entry's range is checked before the hand is indexed with it.
  if (entry < 1 || entry > 10 || g.Hands[seat][entry].IsEmpty()) return TCardRefusal::NoCard;
  if (IsPlayForbidden(c, seat, entry)) return TCardRefusal::NotFollowing;
  return TCardRefusal::None;
}

std::string_view CardStepRefusal(const TCopyState& c, const TSeatActor& taker,
                                 const TCardDealStep& s, bool whole) {
  switch (CardRefusal(c, taker, s.Seat, s.Entry, whole)) {
    case TCardRefusal::None: return {};
    case TCardRefusal::NotDue: return "card: no card is due";
    case TCardRefusal::NotTheirs: return "card: the sender does not play that seat";
    case TCardRefusal::NoCard: return "card: an empty hand place";
    case TCardRefusal::NotFollowing: return "card: does not follow suit";
  }
  return "card: refused";
}

// Each kind's refusal, by the step's type; the talon's and the host's
// steps carry nothing.
std::string_view KindRefusal(const TCopyState& c, const TSeatActor& t, const TBidDealStep& s,
                             bool whole) {
  return BidRefusal(c, t, s, whole);
}
std::string_view KindRefusal(const TCopyState& c, const TSeatActor& t, const TWhistDealStep& s,
                             bool whole) {
  return WhistRefusal(c, t, s, whole);
}
std::string_view KindRefusal(const TCopyState& c, const TSeatActor& t, const TPlayChoiceDealStep& s,
                             bool) {
  return PlayChoiceRefusal(c, t, s);
}
std::string_view KindRefusal(const TCopyState& c, const TSeatActor& t, const TOpenTalonDealStep&,
                             bool) {
  return TalonRefusal(c, t, PhaseTalonClosed, "open talon: not due from the sender");
}
std::string_view KindRefusal(const TCopyState& c, const TSeatActor& t, const TTakeTalonDealStep&,
                             bool) {
  return TalonRefusal(c, t, PhaseTalonOpen, "take talon: not due from the sender");
}
std::string_view KindRefusal(const TCopyState& c, const TSeatActor& t, const TDiscardDealStep& s,
                             bool whole) {
  return DiscardRefusal(c, t, s, whole);
}
std::string_view KindRefusal(const TCopyState& c, const TSeatActor& t, const TLayAwayDealStep& s,
                             bool whole) {
  return LayAwayRefusal(c, t, s, whole);
}
std::string_view KindRefusal(const TCopyState& c, const TSeatActor& t, const TDeclareDealStep& s,
                             bool whole) {
  return DeclareRefusal(c, t, s, whole);
}
std::string_view KindRefusal(const TCopyState& c, const TSeatActor& t, const TStartPlayDealStep&,
                             bool) {
  // A copy that never heard the lone whister's choice (phase 8) takes the
  // host's start of play as open play.
  const TGamePhase p = c.Game.Phase;
  const bool due = p == PhaseReady || (p == PhaseDarkChoice && t.Actor == TActor::Peer);
  return HostRefusal(c, t, due, "start of play: not due");
}
std::string_view KindRefusal(const TCopyState& c, const TSeatActor& t, const TCardDealStep& s,
                             bool whole) {
  return CardStepRefusal(c, t, s, whole);
}
std::string_view KindRefusal(const TCopyState& c, const TSeatActor& t, const TCollectTrickDealStep&,
                             bool) {
  return HostRefusal(c, t, c.Game.Phase == PhaseTrickDone, "collect: no complete trick");
}
std::string_view KindRefusal(const TCopyState& c, const TSeatActor& t, const TDealTotalDealStep&,
                             bool) {
  return HostRefusal(c, t, c.Game.Phase == PhaseNoWhist,
                     "total: the deal is not one nobody whists");
}

// StepRefusal, with the checks of what the step carries only when whole.
std::string_view Refusal(const TCopyState& c, const TSeatActor& taker, const TDealStep& step,
                         bool whole) {
  // With no deal on, every kind of step is refused with this one message before its own checks.
  if (!c.Game.GameOn) return "no deal on the table";
  // std::visit calls the KindRefusal overload for the step's alternative type; a step type without
  // an overload does not compile.
  return std::visit([&](const auto& s) { return KindRefusal(c, taker, s, whole); }, step);
}

}  // namespace

std::string_view StepRefusal(const TCopyState& c, const TSeatActor& taker, const TDealStep& step) {
  return Refusal(c, taker, step, true);
}

bool StepDue(const TCopyState& c, const TSeatActor& taker, const TDealStep& step) {
  // Passing false skips what the step carries (the bid code, the whist's next phase, cards,
  // contract, card entry). A step that is due may therefore still be refused by StepRefusal.
  return Refusal(c, taker, step, false).empty();
}

TWhistDealStep WhistStepOf(const TCopyState& c, const TSeatActor& taker, Byte seat, bool whists) {
  const TGameState& g = c.Game;
  // The seat's decision goes into a copy of the flags, so PhaseAfterWhist sees it as made while
  // the game state stays unchanged. A seat outside 1..3 changes no flag.
  std::array<Byte, 4> flags = g.WhistFlags;
  if (seat >= 1 && seat <= 3) flags[seat] = whists ? 1 : 0;
  // A peer chooses for the seat its sender holds; any local taker counts as seat 3.
  const Byte chooser = taker.Actor == TActor::Peer ? SeatOfPlayer(taker.Sender, c) : Byte{3};
  return {seat, whists,
          PhaseAfterWhist(g.Declarer, seat, flags, c.Conventions.DarkWhistAllowed != 0, chooser)};
}

TCardVerdict CardVerdict(const TCopyState& c, const TSeatActor& taker, Byte seat, Byte entry) {
  // CardRefusal runs whole here, and NotDue and NotTheirs both read as NotTheirTurn.
  switch (CardRefusal(c, taker, seat, entry)) {
    case TCardRefusal::None: return TCardVerdict::Played;
    case TCardRefusal::NotDue:
    case TCardRefusal::NotTheirs: return TCardVerdict::NotTheirTurn;
    case TCardRefusal::NoCard: return TCardVerdict::NoCard;
    case TCardRefusal::NotFollowing: return TCardVerdict::NotFollowing;
  }
  return TCardVerdict::NotTheirTurn;
}

bool OpenAllPassTalon(const TCopyState& c) {
  // Only contract 0 with RaspOpenTalon equal to 1 counts; any other value of that convention gives
  // false.
  return c.Game.Contract == 0 && c.Conventions.RaspOpenTalon == 1;
}

bool IsMoveForbidden(const TCopyState& c, Byte seat, Byte entry) {
  const TGameState& g = c.Game;
  // A seat or entry out of range counts as forbidden; an empty place is not tested here.
  if (seat < 1 || seat > 3 || entry < 1 || entry > 10) return true;
  return ForbiddenWith(g.Hands[seat], entry, g.LeadSuit, g.TrumpSuit);
}

bool IsPlayForbidden(const TCopyState& c, Byte seat, Byte entry) {
  const TGameState& g = c.Game;
  if (seat < 1 || seat > 3 || entry < 1 || entry > 10 || g.Hands[seat][entry].IsEmpty())
    return true;
  // A seat that does not lead must follow the trick's LeadSuit under ForbiddenWith.
  if (g.TrickPos != 1) return IsMoveForbidden(c, seat, entry);
  // When leading in trick 1 or 2 of such a deal, the card in Table place 4 sets the suit to
  // follow.
  if (OpenAllPassTalon(c) && g.TrickNo <= 2)
    return ForbiddenWith(g.Hands[seat], entry, g.Table[4].Suit(), g.TrumpSuit);
  // Any other lead is free.
  return false;
}
