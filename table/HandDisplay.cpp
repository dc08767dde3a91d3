#include "table/HandDisplay.h"

#include "base/Rounding.h"
#include "base/Scaling.h"
#include "base/State.h"
#include "rules/GameState.h"
#include "table/MainForm.h"
#include "table/TableDraw.h"
#include "table/TableLayout.h"
#include "ui/CardDraw.h"

void SpreadCards(int32_t X1, int32_t X2, int n, THandXList& positions) {
  if (n <= 0) return;
  if (n > 36) n = 36;
  positions.fill(0);
  const int32_t W = X2 - X1;
  const int32_t step = CardWidth + 3;
  const int32_t mid = X1 + static_cast<int32_t>(RoundHalfEven(W / 2.0L));
  if (int64_t{step} * n <= W) {
    // Halves are exact in binary, so the rounding sees them as they are.
    for (int i = 1; i <= n; ++i)
      positions[i] = static_cast<int32_t>(RoundHalfEven(mid - n * step / 2.0L + (i - 1) * step));
    return;
  }
  // W/n - (step - W/n)/(n - 1) is (W - step)/(n - 1): the overlap step. A
  // single card too wide for its span has no step; it starts at X1.
  const int32_t h = n > 1 ? (W - step) / (n - 1) : 0;
  for (int i = 1; i <= n; ++i) positions[i] = X1 + (i - 1) * h;
}

void DrawHandCards(Byte seat, bool showFaces) {
  if (!Form1 || seat < 1 || seat > 3) return;
  TImageControl& image = *Form1->HandImage(seat);
  const int n = GameState().CardsLeft[seat];
  THandXList positions = HandCardX[seat];
  SpreadCards(0, Scale(HandDesignWidth(seat)), n, positions);
  HandCardX[seat] = positions;
  PaintTableBackground(image);
  const bool faces = seat == HumanSeat || showFaces || HandsRevealed;
  for (int i = 1; i <= n && i <= 12; ++i) {
    const TStr2 card = GameState().Hands[seat][i];
    if (faces)
      DrawCard(HandCardX[seat][i], 0, card, image);
    else
      DrawCardBack(HandCardX[seat][i], 0, image);
  }
  image.Refresh();
}

void DrawHand(Byte seat, bool showFaces) {
  if (seat < 1 || seat > 3) return;
  // The engine's order, which every peer and the computer players share.
  SortHandForDisplay(GameState().Hands[seat], GameState().HandValues[seat],
                     GameState().HandMarks[seat], GameState().TrumpSuit,
                     GameState().CardsLeft[seat]);
  DrawHandCards(seat, showFaces);
}

Byte CardAtX(Byte seat, int32_t x) {
  if (seat < 1 || seat > 4) return 0;
  const int n = std::min<int>(GameState().CardsLeft[seat], 36);
  const THandXList& pos = HandCardX[seat];
  Byte result = 0;
  for (int i = 1; i <= n; ++i) {
    const int32_t next = i < 36 ? pos[i + 1] : 0;
    if (pos[i] <= x && x <= next - 1 && i <= 12 && !GameState().Hands[seat][i].IsEmpty())
      result = static_cast<Byte>(i);
  }
  if (n > 0 && pos[n] <= x && x <= pos[n] + CardWidth - 1 && n <= 12 &&
      !GameState().Hands[seat][n].IsEmpty())
    result = static_cast<Byte>(n);
  return result;
}
