// The end of a deal: the result filled in and scored, the running scores and
// panels, the score sheet, the buttons for what comes next, and the local
// player's statistics.
#include "deal/EndOfDeal.h"

#include "base/Rounding.h"
#include "base/State.h"
#include "base/UiHooks.h"
#include "base/Words.h"
#include "deal/TablePort.h"
#include "files/SaveFailures.h"
#include "rules/Conventions.h"
#include "rules/NetRoles.h"
#include "rules/ScoreDeal.h"
#include "rules/StatFile.h"

void EndOfDeal() {
  TGameState& g = GameState();
  TTablePort& port = TablePort();

  DealResult().Contract = g.Contract;
  for (int s = 1; s <= 3; ++s) DealResult().Tricks[s] = static_cast<Byte>(g.Tricks[s]);

  if (g.Contract == 0) {
    if (Conv().RaspStreak < 99) ++Conv().RaspStreak;
  } else {
    Conv().RaspStreak = 0;
  }
  DealResult().RaspFactor = 1;
  if (Conv().RaspProgression == 2) {
    if (Conv().RaspStreak == 2) DealResult().RaspFactor = 2;
    if (Conv().RaspStreak >= 3) DealResult().RaspFactor = 3;
  }

  DealResult().Declarer = g.Declarer;
  DealResult().WhistNext = 0;
  DealResult().WhistPrev = 0;
  if (g.Declarer >= 1 && g.Declarer <= 3) {
    DealResult().WhistNext = g.WhistFlags[NextSeat(g.Declarer)];
    DealResult().WhistPrev = g.WhistFlags[PrevSeat(g.Declarer)];
  }
  if (g.Contract >= 22 && g.Contract <= BidHighest && Conv().TenChecked != 0) {
    DealResult().WhistNext = 0;
    DealResult().WhistPrev = 0;
  }

  ScoreDeal(DealResult(), Conv(), DealScores());
  std::array<double, 4> v{};
  for (int s = 1; s <= 3; ++s) {
    v[s] = DealScores()[s].Balance;
    g.Score[s] += v[s];
  }

  for (Byte s = 1; s <= 3; ++s)
    port.DrawPlayerTablo(s, 2, g.Score[s], v[s], g.Tricks[s], false, 0, 0);
  port.DrawScoreSheet(DealScores());

  g.Phase = PhaseResult;
  if (v[3] > 0) port.PlaySoundResource("WKoGutX", false);
  if (v[3] < 0) port.PlaySoundResource("WKoBadX", false);

  port.SetButtonCaption(ActionButton, LangText(TxtNextGame));
  port.SetButtonCaption(SecondButton, LangText(TxtExitToMenu));
  // The host's deal numbers end a network series for every copy alike; a
  // client's own count may stand anywhere. Who deals the next deal and when
  // is the buttons' (EnableButtonsAfterScore).
  if (IsLocalGame() || g.NetDealNumber % 10 == 0) g.SessionMayEnd = true;

  g.SessionScore = static_cast<int32_t>(RoundHalfEven(g.Score[3]));
  g.ScoreTotal = g.ScoreBefore + g.SessionScore;

  if (IsLocalGame())
    TellUnsaved(StatFilePath(), AddDealToStatFile(g.Contract, g.Declarer == 3, v[3]), LangText(TxtDiskWriteError));
}
