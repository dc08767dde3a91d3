/*
 * Turns the player's pointing and clicking on the table into actions: cursor checks, discard
 * picks, card plays through PlayCardFrom, and which card lies under a point. The picks live in
 * DiscardPick1 and DiscardPick2 and move the phase between PhaseDiscard and PhaseDiscardReady.
 */
#include "deal/DealStep.h"
#include "deal/HandInput.h"

#include "deal/TableButtons.h"
#include "deal/TablePort.h"
#include "deal/TrickPlay.h"
#include "rules/Conventions.h"
#include "rules/NetRoles.h"

namespace {

bool HoldsCard(Byte seat, Byte entry) {
  return seat >= 1 && seat <= 3 && entry >= 1 && entry <= 12 &&
         !GameState().Hands[seat][entry].IsEmpty();
}

bool PlayerPicksDiscards() {
  const TGameState& g = GameState();
  return g.Declarer == 3 && (g.Phase == PhaseDiscard || g.Phase == PhaseDiscardReady);
}

bool Inside(const TTablePlaces& places, int place, TTablePoint p) {
  const int32_t l = places.Left[place], t = places.Top[place];
  return p.X >= l && p.X <= l + places.CardWidth && p.Y >= t && p.Y <= t + places.CardHeight;
}

}  // namespace

bool PlayerToPlay(Byte seat) {
  const TGameState& g = GameState();
  return seat >= 1 && seat <= 3 && g.Phase == PhasePlay(seat) &&
         WhoPlaysCardOf(seat).First.Actor == TActor::Player;
}

bool HandCursorOverCard(Byte seat, Byte entry) {
  const TGameState& g = GameState();
  if (!HoldsCard(seat, entry)) return false;
  if (seat == 3 && PlayerPicksDiscards()) {
    if (g.Phase == PhaseDiscard) return true;
    return entry == g.DiscardPick1 || entry == g.DiscardPick2;
  }
  // Outside the discard, the cursor marks only a card the player could play now, judged by the
  // same verdict that PlayCardFrom uses.
  return CardVerdict(ThisCopy(), OwnTaker(TActor::Player), seat, entry) == TCardVerdict::Played;
}

bool DiscardPickClick(Byte entry) {
  TGameState& g = GameState();
  if (!PlayerPicksDiscards() || !HoldsCard(3, entry)) return false;
  if (g.Phase == PhaseDiscard) {
    // The first click picks a card, a click on that pick drops it, and any other card becomes the
    // second pick, which makes the discard ready.
    if (g.DiscardPick1 == 0) {
      g.DiscardPick1 = entry;
    } else if (entry == g.DiscardPick1) {
      g.DiscardPick1 = 0;
    } else {
      g.DiscardPick2 = entry;
      g.Phase = PhaseDiscardReady;
      EnableTableButtons();
    }
    return true;
  }
  // In PhaseDiscardReady only a picked card answers: it is dropped, the other pick moves to slot
  // 1, and picking resumes. For example, with picks 4 and 9, a click on 4 leaves DiscardPick1 at 9
  // and DiscardPick2 at 0.
  if (entry != g.DiscardPick1 && entry != g.DiscardPick2) return false;
  if (entry == g.DiscardPick1) g.DiscardPick1 = g.DiscardPick2;
  g.DiscardPick2 = 0;
  g.Phase = PhaseDiscard;
  EnableTableButtons();
  return true;
}

bool PlayerPlaysCard(Byte seat, Byte entry) {
  TTablePort& port = TablePort();
  const TCardVerdict verdict = PlayCardFrom(TStepSource::Player, seat, entry);
  // Only a card refused for not following makes a sound; other refusals are silent.
  if (verdict == TCardVerdict::NotFollowing) port.PlaySoundResource("WWrongs", false);
  if (verdict != TCardVerdict::Played) return false;
  if (seat == 3) port.RestoreCursor();
  return true;
}

bool CardMayBeSpoken(Byte seat, Byte entry) {
  const TGameState& g = GameState();
  if (!g.GameOn || !HoldsCard(seat, entry)) return false;
  if (seat == 3) return true;
  if (g.Phase == PhaseResult) return true;
  return g.Phase >= PhasePlay1 && g.HandsOpen && seat != g.Declarer;
}

TStr2 TableCardAt(const TTablePlaces& places, TTablePoint point) {
  const TGameState& g = GameState();
  if (g.Phase == PhaseTalonOpen) {
    if (Inside(places, 11, point)) return g.Deck[31];
    if (Inside(places, 12, point)) return g.Deck[32];
    return EmptyCard;
  }
  if (g.Phase < PhasePlay1 || g.Phase > PhaseTrickDone) return EmptyCard;
  if (g.Contract == BidPass && Conv().RaspOpenTalon == 1) {
    if (g.TrickNo == 1 && Inside(places, 11, point)) return g.Deck[31];
    if (g.TrickNo == 2 && Inside(places, 12, point)) return g.Deck[32];
  }
  // Once TrickPos passes 3, the positions count from PrevLeader rather than Leader.
  const Byte lead = g.TrickPos <= 3 ? g.Leader : g.PrevLeader;
  if (lead < 1 || lead > 3) return EmptyCard;
  for (Byte s = 1; s <= 3; ++s) {
    if (!Inside(places, s, point)) continue;
    // The table position of seat s counted from the leader: with lead 2, seat 2 is 1, seat 3 is 2
    // and seat 1 is 3.
    const int pos = (s - lead + 3) % 3 + 1;
    return g.Table[pos];
  }
  return EmptyCard;
}
