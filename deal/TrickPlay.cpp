// Trick play: one card at a time to the table, the trick decided after the
// third, collected, and the next trick led.
#include "deal/TrickPlay.h"

#include "base/State.h"
#include "base/Words.h"
#include "deal/NewDeal.h"
#include "deal/TablePort.h"
#include "players/DiscardGuesses.h"
#include "rules/Conventions.h"
#include "rules/NetRoles.h"

namespace {

// Seat plays hand place entry (1..10), checked by the rule of the steps.
// After the third card the trick is decided (phase 24).
void PlayCard(Byte seat, Byte entry);

bool BothDefendersWhist() {
  const TGameState& g = GameState();
  if (g.Declarer == 0) return false;
  return g.WhistFlags[NextSeat(g.Declarer)] == 1 && g.WhistFlags[PrevSeat(g.Declarer)] == 1;
}

// The defenders' hands other than the player's own (always face up) shown.
void ShowDefenders() {
  const Byte d = GameState().Declarer;
  for (Byte s : {NextSeat(d), PrevSeat(d)})
    if (s != 3) ShowHand(s, true);
}

// Whether seat's hand shows its faces while it plays.
bool HandFacesUp(Byte seat) {
  const TGameState& g = GameState();
  if (seat == 3) return true;
  if (g.Contract == 0 || seat == g.Declarer) return false;
  if (g.Contract == BidMisere) return true;
  return !BothDefendersWhist() && !g.DarkWhist;
}

}  // namespace

Byte PosToSeat(Byte pos) {
  return static_cast<Byte>((GameState().Leader + pos - 2) % 3 + 1);
}

void PlayPassedCard(Byte seat, Byte entry) { PlayCard(seat, entry); }

namespace {

void PlayCard(Byte seat, Byte entry) {
  TGameState& g = GameState();
  TTablePort& port = TablePort();
  if (seat < 1 || seat > 3 || entry < 1 || entry > 12) return;
  const TStr2 card = g.Hands[seat][entry];
  const Byte value = g.HandValues[seat][entry];

  const bool checkedTen = g.Contract >= 22 && g.Contract <= BidHighest && Conv().TenChecked != 0;
  if ((g.Contract == BidMisere || checkedTen) && g.TrickNo == 1 && g.TrickPos == 1 &&
      seat == g.Declarer)
    ShowDefenders();

  const Byte p = g.TrickPos;
  g.Table[p] = card;
  g.TableValues[p] = value;
  if (p == 1) {
    if (OpenAllPassTalon(ThisCopy()) && g.TrickNo == 1) g.LeadSuit = g.Deck[31].Suit();
    else if (OpenAllPassTalon(ThisCopy()) && g.TrickNo == 2) g.LeadSuit = g.Deck[32].Suit();
    else g.LeadSuit = card.Suit();
  }

  port.ShowSayBubble(seat, SeatNames()[seat], BubbleYellow);
  --g.CardsLeft[seat];

  const bool faces = HandFacesUp(seat);
  if (FlyCards == 0) {
    port.DrawTableCard(seat, card, true);
    g.Hands[seat][entry] = EmptyCard;
    g.HandValues[seat][entry] = EmptyValue;
    g.HandMarks[seat][entry] = EmptyValue;
    ShowHand(seat, faces);
  } else {
    g.Hands[seat][entry] = EmptyCard;
    g.HandValues[seat][entry] = EmptyValue;
    g.HandMarks[seat][entry] = EmptyValue;
    const int32_t x = entry <= 36 ? HandCardX[seat][entry] : 0;
    ShowHand(seat, faces);
    // A card the player picked flies from its place in the hand; any other
    // from the middle of the hand.
    const bool picked = seat == 3 || WhoPlaysCardOf(seat).First.Actor == TActor::Player;
    const TFlightPoint from = !picked ? TFlightPoint{TFlightPoint::HandMiddle, seat}
                                            : TFlightPoint{TFlightPoint::HandCard, seat, x};
    port.AnimateCardMove(from, {TFlightPoint::TrickPlace, seat}, card, false);
    port.DrawTableCard(seat, card, true);
  }
  port.PlaySoundResource("WHodsDo", true);

  g.Phase = p < 3 ? PhasePlay(NextSeat(seat)) : PhaseTrickDone;
  TrackVoids();
  ++g.TrickPos;
  if (g.TrickPos == 4) TakeTrick();

  if (g.OpenAfterFirstCard) {
    if (!BothDefendersWhist() && !g.DarkWhist) ShowDefenders();
    g.OpenAfterFirstCard = false;
    g.HandsOpen = true;
    // The guesses stood as play started; the computer defenders search the
    // open hands from the next card on, so they are rebuilt with the lead.
    TrackVoids();
  }
}

}  // namespace

void TakeTrick() {
  TGameState& g = GameState();
  TTablePort& port = TablePort();
  int best = 0;
  for (char suit : {g.TrumpSuit, g.LeadSuit}) {
    if (suit == SuitNone) continue;
    for (int i = 1; i <= 3; ++i)
      if (g.Table[i].Suit() == suit && (best == 0 || g.TableValues[i] > g.TableValues[best]))
        best = i;
    if (best != 0) break;
  }
  if (best == 0) best = 1;  // no card of the suit to follow: cannot happen in a legal trick
  const Byte winner = PosToSeat(static_cast<Byte>(best));
  g.PrevLeader = g.Leader;
  g.Leader = winner;
  ++g.Tricks[winner];

  if (OpenAllPassTalon(ThisCopy()) && g.TrickNo <= 2) {
    port.DrawPlayerTablo(winner, 0, TabloKeep, TabloKeep, g.Tricks[winner], false, 0, 0);
  } else {
    for (Byte s = 1; s <= 3; ++s)
      port.DrawPlayerTablo(s, s == winner ? 1 : 2, TabloKeep, TabloKeep, g.Tricks[s], false, 0,
                           0);
  }
}

void CollectTrick() {
  TGameState& g = GameState();
  TTablePort& port = TablePort();
  const bool talonTrick = OpenAllPassTalon(ThisCopy()) && g.TrickNo <= 2;

  port.ClearWorkCaption();
  if (FlyCards == 0) {
    port.RestoreTable(TablePlaceWhole);
  } else {
    const Byte leader = g.PrevLeader;  // who led the trick; Leader is its winner now
    const Byte winner = g.Leader;
    for (Byte s = 1; s <= 3; ++s) {
      const int pos = (s - leader + 3) % 3 + 1;
      port.RestoreTable(s);
      port.AnimateCardMove({TFlightPoint::TrickPlace, s}, {TFlightPoint::BeyondHand, winner},
                           g.Table[pos], true);
    }
    if (talonTrick) {
      const Byte t = g.TrickNo;
      port.RestoreTable(static_cast<Byte>(TablePlaceTalon1 - 1 + t));
      port.AnimateCardMove({TFlightPoint::TalonPlace, t}, {TFlightPoint::BeyondHand, winner},
                           g.Deck[30 + t], true);
    }
    port.Wait(700);
  }

  for (Byte s = 1; s <= 3; ++s) port.ShowSayBubble(s, SeatNames()[s], BubbleYellow);
  g.TrickPos = 1;
  if (talonTrick) g.Leader = g.PrevLeader;  // the seat that led leads again
  g.Phase = PhasePlay(g.Leader);

  for (int i = 1; i <= 3; ++i) g.PlayedCards[g.PlayedCount++] = g.Table[i];
  if (g.Contract == 0 && g.TrickNo <= 2) g.PlayedCards[g.PlayedCount++] = g.Deck[30 + g.TrickNo];

  ClearTable(g);
  ++g.TrickNo;

  if (g.CardsLeft[1] == 0 && g.CardsLeft[2] == 0 && g.CardsLeft[3] == 0) {
    g.Phase = PhaseDealOver;
    port.SetHelpTopic(10);
  }

  if (OpenAllPassTalon(ThisCopy()) && g.TrickNo == 2) {
    g.Table[4] = g.Deck[32];
    g.TableValues[4] = g.DeckValues[32];
    port.DrawTableCard(TablePlaceTalon2, g.Deck[32], true);
    port.PlaySoundResource("WPrik_2", true);
  }
}
