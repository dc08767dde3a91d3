// The start of trick play: who plays each seat's cards, which hands lie
// open, the all-pass talon turned up or taken off the table.
#include "deal/StartPlay.h"

#include "base/State.h"
#include "deal/NewDeal.h"
#include "deal/TablePort.h"
#include "players/DiscardGuesses.h"
#include "rules/Conventions.h"
#include "rules/NetRoles.h"

namespace {

void SetSeatPlayers(std::string_view s1, std::string_view s2, std::string_view s3) {
  GameState.SeatPlayer[1] = AnsiText(s1);
  GameState.SeatPlayer[2] = AnsiText(s2);
  GameState.SeatPlayer[3] = AnsiText(s3);
}

constexpr std::string_view co = SeatComputer;
constexpr std::string_view me = SeatHuman;

// A contract other than misère and a checked ten: the seat players by the
// declarer and the defenders' whists.
void SetContractSeatPlayers() {
  const TGameState& g = GameState;
  const auto& w = g.WhistFlags;
  switch (g.Declarer) {
    case 1:
      if (w[2] == 1 && w[3] == 0) SetSeatPlayers(co, co, co);
      else if (w[2] == 0 && w[3] == 1) SetSeatPlayers(co, me, me);
      else SetSeatPlayers(co, co, me);
      break;
    case 2:
      if (w[1] == 1 && w[3] == 0) SetSeatPlayers(co, co, co);
      else if (w[1] == 0 && w[3] == 1) SetSeatPlayers(me, co, me);
      else SetSeatPlayers(co, co, me);
      break;
    default:
      SetSeatPlayers(co, co, me);
      break;
  }
  if (g.DarkWhist) {
    // The lone whister plays closed: each defender plays his own hand.
    for (Byte s = 1; s <= 2; ++s) GameState.SeatPlayer[s] = AnsiText(co);
    GameState.SeatPlayer[3] = AnsiText(me);
  }
}

}  // namespace

void StartPlay() {
  TGameState& g = GameState;
  TTablePort& port = TablePort();
  const Byte d = g.Declarer;

  TableSearchContext().ClearMemo();
  ClearDiscardGuesses();

  if (d == 0) {
    SetSeatPlayers(co, co, me);
    if (Conv.RaspOpenTalon == 1) {
      port.DrawTableCard(TablePlaceTalon1, g.Deck[31], true);
      port.PlaySoundResource("WPrik_1", true);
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
  const bool checkedTen = g.Contract >= 22 && g.Contract <= BidHighest && Conv.TenChecked == 1;
  const Byte next = d != 0 ? NextSeat(d) : 0;
  const Byte prev = d != 0 ? PrevSeat(d) : 0;
  const bool bothWhist = d != 0 && g.WhistFlags[next] == 1 && g.WhistFlags[prev] == 1;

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

  if (d != 0 && (misere || checkedTen)) {
    const Byte help = MisereTenHelpInForce();
    if (d == 3 || help == 2) {
      SetSeatPlayers(co, co, me);
    } else if (help == 0) {
      SetSeatPlayers(me, me, me);
      g.SeatPlayer[d] = AnsiText(co);
    } else {
      SetSeatPlayers(co, co, co);
    }
    if (d != g.Leader) {
      ShowHand(next, true);
      ShowHand(prev, true);
    }
  } else if (d != 0) {
    SetContractSeatPlayers();
    if (g.HandsOpen && d == g.Leader && Conv.FirstLeadDark == 1) {
      g.OpenAfterFirstCard = true;
      g.HandsOpen = false;
    } else if (!bothWhist && !g.DarkWhist) {
      for (Byte s : {next, prev})
        if (s != 3) ShowHand(s, true);
    }
  }

  g.Phase = PhasePlay(g.Leader);
  port.SetButtonEnabled(ActionButton, false);
  port.SetButtonCaption(ActionButton, "Ok");
}
