// The move driver.
#include "players/ComputerMove.h"

#include <string>

#include "base/Words.h"
#include "players/HeuristicMove.h"

// Every candidate's value list starts as EmptyValue in all places, so layouts left unfilled hold
// no values.
TMoveArgs::TMoveArgs() {
  for (TValueList& v : NextGuessValues) v.fill(EmptyValue);
  for (TValueList& v : ThirdGuessValues) v.fill(EmptyValue);
}

// In misère, memo and restriction are on through trick 3 and there is no clock; in a contract, the
// memo is on through trick 5, restriction through trick 3, and the clock in trick 1 only.
TSearchSwitches SearchSwitches(TBidCode contract, Byte trickNo) {
  TSearchSwitches s;
  if (contract == BidMisere) {
    s.UseMemo = s.Restrict = trickNo <= 3;
  } else {
    s.UseMemo = trickNo <= 5;
    s.Restrict = trickNo <= 3;
    s.UseClock = trickNo == 1;
  }
  return s;
}

namespace {

// Only places 1..10 are copied into the search hand.
TSearchHand Compact(const TCardList& cards, const TValueList& values) {
  TSearchHand h;
  for (int i = 1; i <= 10; ++i) {
    h.Cards[i] = cards[i];
    h.Values[i] = values[i];
  }
  return h;
}

// A guessed hand can still hold a card that has been played when the guesses
// were last rebuilt before that card (the first lead played closed): when the
// hand holds more cards than its seat can, the cards on the table or gone are
// dropped and the rest close up in their order.
void DropPlayedCards(TSearchHand& h, int expected, const TTableCards& table,
                     const TCardList& gone) {
  // A hand already at its seat's count stays as it is. Example: a 9-card guess when 8 are
  // expected, with one card on the table, closes up to 8.
  if (CountCards10(h.Cards) == expected) return;
  TSearchHand kept;
  int k = 1;
  for (int i = 1; i <= 10; ++i) {
    if (h.Cards[i].IsEmpty() || CardIn4(table, h.Cards[i]) || CardIn32(gone, h.Cards[i])) continue;
    kept.Cards[k] = h.Cards[i];
    kept.Values[k] = h.Values[i];
    ++k;
  }
  h = kept;
}

// The position of the first seat holding role, checked own, next, third; 0 when no seat holds it.
Byte RolePos(const TMoveArgs& a, TSeatRole role) {
  if (a.OwnRole == role) return 1;
  if (a.NextRole == role) return 2;
  if (a.ThirdRole == role) return 3;
  return 0;
}

// Whether place i of the hand may be played now.
bool LegalPlace(const TMoveArgs& a, Byte i) {
  if (i < 1 || i > 10 || a.Hand[i].IsEmpty()) return false;
  // The leader may play anything; a follower must follow the led suit, else trump if it holds one,
  // else play anything.
  if (a.TrickPos == 1) return true;
  const char led = a.Table[1].Suit();
  bool holdsLed = false, holdsTrump = false;
  for (int p = 1; p <= 10; ++p) {
    holdsLed |= a.Hand[p].Suit() == led && !a.Hand[p].IsEmpty();
    holdsTrump |= a.Trump != SuitNone && a.Hand[p].Suit() == a.Trump;
  }
  if (holdsLed) return a.Hand[i].Suit() == led;
  if (holdsTrump) return a.Hand[i].Suit() == a.Trump;
  return true;
}

// The lowest legal card: the last resort when no rule can choose.
Byte LowestLegalPlace(const TMoveArgs& a) {
  for (int v = 1; v <= 8; ++v)
    for (Byte i = 1; i <= 10; ++i)
      if (a.HandValues[i] == v && LegalPlace(a, i)) return i;
  // The second pass takes the first legal place whatever its value; 1 when no place is legal.
  for (Byte i = 1; i <= 10; ++i)
    if (LegalPlace(a, i)) return i;
  return 1;
}

Byte Heuristic(const TMoveArgs& a) {
  UText trace;
  return HeuristicMove(a.Hand, a.HandValues, a.Table, a.TableValues, a.TrickPos,
                       a.OwnRole == RoleDeclarer, a.Trump, a.Gone, a.DeclarerVoids, trace,
                       a.NextRole == RoleDeclarer);
}

Byte CandidateCount(const TGuessCandidates& list) {
  // Layout 1 always counts, and later ones count up to the first whose place 1 is empty. Example:
  // layouts 1..3 filled and 4 empty give 3.
  Byte count = 1;
  for (Byte k = 2; k <= 10; ++k) {
    if (list[k][1].IsEmpty()) break;
    count = k;
  }
  return count;
}

// The searches of a contract or misère move. Returns 0 when the hands cannot
// be searched (no declarer among the roles, or guessed hands that do not fit
// the trick).
Byte SearchMove(const TMoveArgs& a, TSearchContext& context, TMoveResult& report) {
  const bool misere = a.Contract == BidMisere;
  const Byte declarerPos = RolePos(a, misere ? RoleMisereDeclarer : RoleDeclarer);
  report.DeclarerPos = declarerPos;
  if (declarerPos == 0) return 0;

  const TGuessCandidates& declarerList = declarerPos == 2 ? a.NextGuesses : a.ThirdGuesses;
  // A declarer in own position has a known hand, so there is one layout. Every layout is searched
  // only from trick 3 on, for another seat's declarer with two or more layouts.
  const Byte count = declarerPos == 1 ? 1 : CandidateCount(declarerList);
  report.CandidateCount = count;
  const bool everyCandidate = a.TrickNo >= 3 && declarerPos != 1 && count >= 2;

  const int cards = CountCards10(Compact(a.Hand, a.HandValues).Cards);
  // A seat that has already played to this trick holds one card fewer. Example: 7 cards at
  // position 2 give next 7 and third 6.
  const int nextCards = cards - (a.TrickPos == 3 ? 1 : 0);
  const int thirdCards = cards - (a.TrickPos >= 2 ? 1 : 0);

  // The search under candidate layout k of the declarer's hand; place 0
  // when the guessed hands do not fit the trick.
  std::array<TPlaceSet, 11> bestSets{};
  auto search = [&](Byte k) -> TSearchResult {
    TSearchRequest request = MoveSearchRequest(a, declarerPos, k);
    TSearchHand& next = request.Hands[2];
    TSearchHand& third = request.Hands[3];
    DropPlayedCards(next, nextCards, a.Table, a.Gone);
    DropPlayedCards(third, thirdCards, a.Table, a.Gone);
    if (CountCards10(next.Cards) != nextCards || CountCards10(third.Cards) != thirdCards) return {};
    const TSearchResult found = SolvePlay(context, request);
    report.Nodes += found.Nodes;
    // bestSets keeps each layout's best places for the intersection below.
    bestSets[k] = found.BestSet;
    return found;
  };

  if (everyCandidate) context.Observer().SearchCount(1, count);
  const TSearchResult first = search(1);
  Byte result = first.Place;
  if (result == 0) return 0;
  report.Searched = true;
  report.DeclarerTricks = first.DeclarerTricks == NoResult ? 0 : first.DeclarerTricks;
  report.TimedOut = first.End == TSearchEnd::TimedOut;
  report.Cancelled = first.End == TSearchEnd::Cancelled;
  // A first search that timed out or was cancelled gives way to the heuristic, and its flags are
  // still reported.
  if (first.End != TSearchEnd::Finished) return Heuristic(a);

  if (everyCandidate) {
    for (Byte k = 2; k <= count; ++k) {
      // Each further layout is searched with a cleared memo and counts only through bestSets.
      context.ClearMemo();
      context.Observer().SearchCount(k, count);
      search(k);
    }
    // The lowest place that is best under every layout wins; with none in common, the first
    // layout's place stands. Example: sets {2,5} and {5,7} give 5.
    for (Byte c = 1; c <= 10; ++c) {
      bool inAll = true;
      for (Byte k = 1; k <= count; ++k) inAll = inAll && bestSets[k].Has(c);
      if (inAll) {
        result = c;
        break;
      }
    }
  }
  return result;
}

UText ForecastCaption(const TMoveArgs& a, const TMoveResult& report) {
  // The forecast is the declarer's tricks so far plus the tricks the search found. Example: 3 and
  // 4 give 7, shown as 7, as #7 when several layouts were searched, or as ? on a timeout; 12 or
  // more shows nothing.
  const int sofar = report.DeclarerPos == 1   ? a.OwnTricks
                    : report.DeclarerPos == 2 ? a.NextTricks
                                              : a.ThirdTricks;
  const int forecast = sofar + report.DeclarerTricks;
  if (forecast >= 12) return {};
  const bool plain = report.DeclarerPos == 1 || report.CandidateCount == 1;
  UText text;
  if (report.TimedOut)
    text = "?";
  else if (plain)
    text = std::to_string(forecast);
  else
    text.append("#").append(std::to_string(forecast));
  UText caption = LangText(TxtInfoForecast) + text;
  // For a declarer at another seat, the first guessed discard's two cards and the layout count are
  // added.
  if (report.DeclarerPos != 1)
    caption += LangText(TxtInfoDiscard) + AnsiToUtf8(a.Guesses[1][1].Text()) + "+" +
               AnsiToUtf8(a.Guesses[1][2].Text()) + LangText(TxtInfoDiscardVariants) +
               std::to_string(report.CandidateCount) + ".";
  return caption;
}

}  // namespace

TMoveResult ComputerMove(const TMoveArgs& args, TSearchContext& context) {
  TMoveResult r;
  const TMoveArgs& a = args;
  const bool searchKind = a.Contract != BidPass;
  TSearchObserver& observer = context.Observer();
  observer.MoveStarted(searchKind);

  // All-pass goes to the all-pass choice, a contract that is not searched to the heuristic, and
  // the rest to the search.
  Byte result = 0;
  if (!searchKind) {
    result = ChooseAllPassCard(a.Seat, a.TrickPos, a.TrickNo, a.Hand, a.HandValues, a.Table,
                               a.TableValues, a.NextGuesses, a.ThirdGuesses, a.Gone, a.Guesses,
                               static_cast<Byte>(a.OwnTricks), static_cast<Byte>(a.NextTricks),
                               static_cast<Byte>(a.ThirdTricks), a.Contract, a.OwnRole,
                               a.NextRole, a.ThirdRole);
  } else if (!MoveSearches(a)) {
    result = Heuristic(a);
  } else {
    result = SearchMove(a, context, r);
    // Inconsistent guesses or roles leave nothing to search: a contract
    // falls back on the rules, a misère on its lowest legal card.
    if (result == 0 || (r.Searched && !LegalPlace(a, result)))
      result = a.Contract == BidMisere ? LowestLegalPlace(a) : Heuristic(a);
  }
  // A contract or misère card must be legal, and an all-pass place must only hold a card;
  // otherwise the lowest legal card is played.
  if (searchKind ? !LegalPlace(a, result) : result < 1 || result > 10 || a.Hand[result].IsEmpty())
    result = LowestLegalPlace(a);
  r.Entry = result;

  // The memo is cleared after every move, before the observer hears that the move finished.
  context.ClearMemo();
  observer.MoveFinished(searchKind);

  // A cancelled search's deal is gone: nothing of it is shown.
  if (searchKind && a.HandsOpen && r.Searched && !r.Cancelled) {
    // Shown only with hands open, after a search that was not cancelled; a timed-out search still
    // shows its caption.
    const UText caption = ForecastCaption(a, r);
    if (!caption.empty()) observer.InfoCaption(caption);
  }
  return r;
}

TSearchRequest MoveSearchRequest(const TMoveArgs& a, Byte declarerPos, Byte candidate) {
  const TSearchSwitches sw = SearchSwitches(a.Contract, a.TrickNo);
  TSearchRequest request;
  request.Hands[1] = Compact(a.Hand, a.HandValues);
  // Only the declarer's seat uses layout candidate; the other guessed seat always uses layout 1.
  const Byte next = declarerPos == 2 ? candidate : 1;
  const Byte third = declarerPos == 3 ? candidate : 1;
  request.Hands[2] = Compact(a.NextGuesses[next], a.NextGuessValues[next]);
  request.Hands[3] = Compact(a.ThirdGuesses[third], a.ThirdGuessValues[third]);
  request.Table = a.Table;
  request.TableValues = a.TableValues;
  request.TrickPos = a.TrickPos;
  request.TrickNo = a.TrickNo;
  request.Trump = a.Trump;
  request.Contract = a.Contract;
  request.DeclarerPos = declarerPos;
  request.UseMemo = sw.UseMemo;
  request.Restrict = sw.Restrict;
  request.TimeLimitSeconds = sw.UseClock ? SearchTimeLimitSeconds : 0;
  return request;
}

bool MoveSearches(const TMoveArgs& args) {
  // All-pass never searches, misère always does, and a contract searches only with hands open.
  return args.Contract != BidPass && (args.Contract == BidMisere || args.HandsOpen);
}

TMoveArgs MoveArgsFromGameState(Byte seat) {
  const TGameState& g = GameState();
  const Byte next = NextSeat(seat);
  const Byte third = NextSeat(next);
  TMoveArgs a;
  a.Seat = seat;
  a.TrickPos = g.TrickPos;
  a.TrickNo = g.TrickNo;
  a.Trump = g.TrumpSuit;
  a.Hand = g.Hands[seat];
  a.HandValues = g.HandValues[seat];
  a.Table = g.Table;
  a.TableValues = g.TableValues;
  for (int c = 1; c <= 10; ++c) {
    // GuessHands[seat][1] holds the next seat's layouts, and [2] the third's.
    a.NextGuesses[c] = g.GuessHands[seat][1][c];
    a.ThirdGuesses[c] = g.GuessHands[seat][2][c];
    a.NextGuessValues[c] = g.GuessValues[seat][1][c];
    a.ThirdGuessValues[c] = g.GuessValues[seat][2][c];
  }
  a.Gone = g.PlayedCards;
  a.Guesses = DiscardGuesses();
  a.OwnTricks = g.Tricks[seat];
  a.NextTricks = g.Tricks[next];
  a.ThirdTricks = g.Tricks[third];
  a.Contract = g.Contract;

  // In all-pass, the moving seat takes the misère declarer's role; in misère, the declarer does;
  // in a contract, the others are whisters or passers.
  auto role = [&](Byte s) -> TSeatRole {
    if (g.Contract == BidPass) return s == seat ? RoleMisereDeclarer : RoleMisereDefender;
    if (g.Contract == BidMisere) return s == g.Declarer ? RoleMisereDeclarer : RoleMisereDefender;
    if (s == g.Declarer) return RoleDeclarer;
    return g.WhistFlags[s] == 1 ? RoleWhister : RolePassed;
  };
  const bool anyWhist = g.Declarer != 0 && (g.WhistFlags[NextSeat(g.Declarer)] == 1 ||
                                            g.WhistFlags[PrevSeat(g.Declarer)] == 1);
  // A contract that nobody whists leaves all three roles 0, so SearchMove finds no declarer and
  // the heuristic plays.
  if (g.Contract != BidPass && g.Contract != BidMisere && !anyWhist) {
    a.OwnRole = a.NextRole = a.ThirdRole = 0;
  } else {
    a.OwnRole = role(seat);
    a.NextRole = role(next);
    a.ThirdRole = role(third);
  }
  a.DeclarerVoids = g.DeclarerVoids;
  a.HandsOpen = g.HandsOpen;
  return a;
}
