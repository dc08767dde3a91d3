// The talon after a won bidding: shown, taken into the declarer's hand, two
// cards laid away and the contract announced, then the whist decisions.
#include "deal/Talon.h"

#include "base/State.h"
#include "base/Words.h"
#include "deal/Bidding.h"
#include "deal/NewDeal.h"
#include "deal/TablePort.h"
#include "rules/Conventions.h"
#include "rules/NetRoles.h"

namespace {

// The first hand place 1..12 holding the card, 0 when none.
Byte FirstPlaceOf(const TCardList& hand, TStr2 card) {
  for (Byte i = 1; i <= 12; ++i)
    if (hand[i] == card) return i;
  return 0;
}

// One discard leaves the declarer's hand: emptied, the hand redrawn and, with
// card flights, a card back glides off the table.
void RemoveDiscard(Byte declarer, Byte place, Byte cardsLeft) {
  TGameState& g = GameState();
  TTablePort& port = TablePort();
  if (place >= 1 && place <= 12) {
    g.Hands[declarer][place] = EmptyCard;
    g.HandValues[declarer][place] = EmptyValue;
    g.HandMarks[declarer][place] = EmptyValue;
  }
  g.CardsLeft[declarer] = cardsLeft;
  ShowHand(declarer, false);
  if (FlyCards != 0)
    port.AnimateCardMove({TFlightPoint::HandMiddle, declarer}, {TFlightPoint::LeftOfTable},
                         CardBack, true);
  port.PlaySoundResource("WHodsDo", true);
}

// The announcement of a contract the declarer plays.
void AnnounceContract(Byte declarer) {
  TGameState& g = GameState();
  TTablePort& port = TablePort();
  port.ShowSayBubble(declarer, LangText(TxtIPlay) + ContractName(g.Contract), BubbleBlue);
  g.TrumpSuit = BidTrump(g.Contract);
  port.DrawKonPanel(true);
  ShowHand(1, false);
  ShowHand(2, false);
  ShowHand(3, true);
}

// The declarer gives up without three tricks: the deal is over, every hand
// shown; in a network game the host goes on with it.
void Concede(Byte declarer) {
  TGameState& g = GameState();
  TTablePort& port = TablePort();
  port.ShowSayBubble(declarer, LangText(TxtWithoutThree), BubbleRed);
  ShowHand(1, true);
  ShowHand(2, true);
  g.Phase = PhaseDealOver;
}

}  // namespace

void ShowWhistSaid(Byte seat) {
  TTablePort& port = TablePort();
  port.ShowSayBubble(seat, LangText(TxtWhist), BubbleBlue);
  port.DrawPlayerTablo(seat, 0, TabloKeep, TabloKeep, TabloKeep, false, 0, 31);
  port.PlaySoundResource("WDiPlay", true);
}

void ShowWhistPassed(Byte seat, bool wait) {
  TTablePort& port = TablePort();
  port.ShowSayBubble(seat, LangText(TxtPass), BubbleGreen);
  port.PlaySoundResource("WDiPass", wait);
}

void ShowTalon() {
  TGameState& g = GameState();
  TTablePort& port = TablePort();
  port.DrawTableCard(TablePlaceTalon1, g.Deck[31], true);
  port.PlaySoundResource("WPrik_1", true);
  port.DrawTableCard(TablePlaceTalon2, g.Deck[32], true);
  port.PlaySoundResource("WPrik_2", true);
  port.SetButtonCaption(ActionButton, "Ok");
  g.Phase = PhaseTalonOpen;
}

void TakeTalon() {
  TGameState& g = GameState();
  TTablePort& port = TablePort();
  const Byte d = g.Declarer;
  if (d != 0) {
    g.DeclarerDealtHand = g.Hands[d];
    g.DeclarerDealtValues = g.HandValues[d];
  }
  const bool seenAlone = Conv().OpenTalon == 0 && d == 3;
  if (d >= 1 && d <= 3) {
    if (FlyCards == 0) {
      if (seenAlone) {
        port.DrawTableCard(TablePlaceTalon1, g.Deck[31], true);
        port.DrawTableCard(TablePlaceTalon2, g.Deck[32], true);
        port.Wait(1000);
      }
      port.RestoreTable(TablePlaceWhole);
      for (int t = 1; t <= 2; ++t) {
        g.Hands[d][10 + t] = g.Deck[30 + t];
        g.HandValues[d][10 + t] = g.DeckValues[30 + t];
        g.HandMarks[d][10 + t] = g.DeckMarks[30 + t];
      }
      g.CardsLeft[d] = 12;
      ShowHand(d, false);
    } else {
      for (Byte t = 1; t <= 2; ++t) {
        const TStr2 card = g.Deck[30 + t];
        const Byte place = static_cast<Byte>(TablePlaceTalon1 - 1 + t);
        if (seenAlone) {
          if (t == 2) port.Wait(500);
          port.DrawTableCard(place, card, true);
          port.Wait(1000);
        }
        port.RestoreTable(place);
        // After the redraw of the first card the hand stands in places
        // 1..11, so both talon cards find their place empty.
        g.Hands[d][10 + t] = card;
        g.HandValues[d][10 + t] = g.DeckValues[30 + t];
        g.HandMarks[d][10 + t] = g.DeckMarks[30 + t];
        g.CardsLeft[d] = static_cast<Byte>(10 + t);
        port.AnimateCardMove({TFlightPoint::TalonPlace, t}, {TFlightPoint::HandMiddle, d},
                             Conv().OpenTalon != 0 ? card : CardBack, false);
        ShowHand(d, false);
      }
    }
  }
  if (d == 3) port.SetButtonCaption(ActionButton, LangText(TxtDiscardCards));
  g.Phase = PhaseDiscard;
}

void LayAwayDiscards(TStr2 first, TStr2 second) {
  TGameState& g = GameState();
  const Byte d = g.Declarer;
  if (d < 1 || d > 3) return;
  g.Discard1 = first;
  g.Discard2 = second;
  g.DiscardPick1 = FirstPlaceOf(g.Hands[d], first);
  g.DiscardPick2 = FirstPlaceOf(g.Hands[d], second);
  RemoveDiscard(d, FirstPlaceOf(g.Hands[d], first), 11);
  RemoveDiscard(d, FirstPlaceOf(g.Hands[d], second), 10);
}

void DeclareContract(bool gaveUp, TBidCode contract) {
  TGameState& g = GameState();
  TTablePort& port = TablePort();
  const Byte d = g.Declarer;
  if (d < 1 || d > 3) return;
  if (gaveUp) {
    DealResult().WithoutThree = 1;
    Concede(d);
    return;
  }
  g.Contract = contract;
  AnnounceContract(d);

  port.DrawPlayerTablo(d, 0, TabloKeep, TabloKeep, TabloKeep, false, 0, g.Contract);
  if (d == 3) port.SetButtonCaption(ActionButton, "Ok");

  const Byte next = NextSeat(d);
  const Byte prev = PrevSeat(d);
  const bool forcedSix = g.Contract == 1 && Conv().WhistSixSpadesForced != 0;
  const bool checkedTen = g.Contract >= 22 && g.Contract <= BidHighest && Conv().TenChecked != 0;
  if (g.Contract == BidMisere) {
    g.Phase = PhaseReady;
  } else if (forcedSix) {
    for (Byte s : {next, prev}) {
      g.WhistFlags[s] = 1;
      ShowWhistSaid(s);
    }
    g.Phase = PhaseReady;
  } else if (checkedTen) {
    g.WhistFlags[next] = 1;
    g.WhistFlags[prev] = 0;
    g.Phase = PhaseReady;
  } else {
    g.Phase = PhaseWhist(next);
    if (d != 3) port.SetButtonCaption(ActionButton, LangText(TxtWhist));
  }
}

void DiscardAndDeclare(TStr2 first, TStr2 second, bool gaveUp, TBidCode contract) {
  // The contract stands before the cards leave the hand, as the computer
  // declarer's choice has it.
  if (!gaveUp) GameState().Contract = contract;
  LayAwayDiscards(first, second);
  DeclareContract(gaveUp, contract);
}
