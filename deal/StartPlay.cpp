// The start of trick play: which hands lie open, the all-pass talon turned
// up or taken off the table.
#include "deal/StartPlay.h"

#include "base/State.h"
#include "deal/NewDeal.h"
#include "deal/TablePort.h"
#include "players/DiscardGuesses.h"
#include "rules/Conventions.h"
#include "rules/NetRoles.h"

void StartPlay() {
  TGameState& g = GameState();
  TTablePort& port = TablePort();
  const Byte d = g.Declarer;

  // The search memo and the defenders' discard guesses are emptied before the first card, so
  // nothing left from the previous deal feeds the computer seats' play.
  TableSearchContext().ClearMemo();
  ClearDiscardGuesses();

  // Declarer 0 is the all-pass deal. The talon is turned up here, or cleared whole, or flown face
  // down off the table card by card.
  if (d == 0) {
    if (Conv().RaspOpenTalon == 1) {
      port.DrawTableCard(TablePlaceTalon1, g.Deck[31], true);
      port.PlaySoundResource("WPrik_1", true);
      // The first talon card is kept in Table[4] while trick 1 is played.
      g.Table[4] = g.Deck[31];
      g.TableValues[4] = g.DeckValues[31];
    } else if (FlyCards == 0) {
      port.RestoreTable(TablePlaceWhole);
    } else {
      for (Byte t = 1; t <= 2; ++t) {
        port.RestoreTable(static_cast<Byte>(TablePlaceTalon1 - 1 + t));
        port.AnimateCardMove({TFlightPoint::TalonPlace, t}, {TFlightPoint::LeftOfTalon, t},
                             CardBack, true);
      }
    }
    g.Phase = PhasePlay(g.Leader);
  }

  const bool misere = g.Contract == BidMisere;
  const bool checkedTen = g.Contract >= 22 && g.Contract <= BidHighest && Conv().TenChecked == 1;
  const Byte next = d != 0 ? NextSeat(d) : 0;
  const Byte prev = d != 0 ? PrevSeat(d) : 0;
  const bool bothWhist = d != 0 && g.WhistFlags[next] == 1 && g.WhistFlags[prev] == 1;

  // Example: one defender whists and the other passes, with no dark whist. Then bothWhist is false
  // and the hands lie open, unless checkedTen overrides below.
  if (d == 0) {
    g.HandsOpen = false;
  } else if (misere) {
    g.HandsOpen = true;
  } else {
    g.HandsOpen = !bothWhist;
    if (g.DarkWhist) g.HandsOpen = false;
  }
  if (checkedTen) g.HandsOpen = true;

  if (IsLocalGame() || IsNetHost()) TrackVoids();

  // Who plays which seat's cards is the rule of rules/NetRoles.h
  // (WhoPlaysCardOf), asked at every card.
  if (d != 0 && (misere || checkedTen)) {
    // When the declarer leads, the defenders are shown only after his first card, by PlayCard.
    if (d != g.Leader) {
      ShowHand(next, true);
      ShowHand(prev, true);
    }
  } else if (d != 0) {
    // Here the hands lie closed for the first lead, and PlayCard opens them after it through
    // OpenAfterFirstCard.
    if (g.HandsOpen && d == g.Leader && Conv().FirstLeadDark == 1) {
      g.OpenAfterFirstCard = true;
      g.HandsOpen = false;
    } else if (!bothWhist && !g.DarkWhist) {
      for (Byte s : {next, prev})
        if (s != 3) ShowHand(s, true);
    }
  }

  g.Phase = PhasePlay(g.Leader);
  port.SetButtonCaption(ActionButton, "Ok");
}
