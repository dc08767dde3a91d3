#include "table/HandDisplay.h"

#include "base/CardDraw.h"
#include "base/Rounding.h"
#include "base/Scaling.h"
#include "base/State.h"
#include "engine/GameState.h"
#include "table/MainForm.h"
#include "table/TableDraw.h"
#include "table/TableLayout.h"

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
  const int n = GameState.CardsLeft[seat];
  THandXList positions = HandCardX[seat];
  SpreadCards(0, Scale(HandDesignWidth(seat)), n, positions);
  HandCardX[seat] = positions;
  PaintTableBackground(image);
  const bool faces = seat == HumanSeat || showFaces || HandsRevealed;
  for (int i = 1; i <= n && i <= 12; ++i) {
    const TStr2 card = GameState.Hands[seat][i];
    if (faces)
      DrawCard(HandCardX[seat][i], 0, card, image);
    else
      DrawCardBack(HandCardX[seat][i], 0, image);
  }
  image.Refresh();
}

namespace {

// Display order: suits alternate in colour and the trump suit comes last;
// within a suit the cards rise from seven to ace. Marks travel with their
// cards; empty places end up behind the cards.
void SortForDisplay(Byte seat) {
  TCardList& cards = GameState.Hands[seat];
  TValueList& values = GameState.HandValues[seat];
  TMarkList& marks = GameState.HandMarks[seat];
  char order[4];
  switch (GameState.TrumpSuit) {
    case SuitClubs: order[0] = SuitHearts, order[1] = SuitSpades, order[2] = SuitDiamonds, order[3] = SuitClubs; break;
    case SuitDiamonds: order[0] = SuitClubs, order[1] = SuitHearts, order[2] = SuitSpades, order[3] = SuitDiamonds; break;
    case SuitHearts: order[0] = SuitClubs, order[1] = SuitDiamonds, order[2] = SuitSpades, order[3] = SuitHearts; break;
    default: order[0] = SuitHearts, order[1] = SuitClubs, order[2] = SuitDiamonds, order[3] = SuitSpades; break;
  }
  TCardList c;
  TValueList v = EmptyValues();
  TMarkList m = EmptyValues();
  int n = 0;
  for (char suit : order)
    for (int value = 1; value <= RanksPerSuit; ++value)
      for (int i = 1; i <= HandPlaces; ++i)
        if (cards[i].Suit() == suit && values[i] == value) {
          ++n;
          c[n] = cards[i], v[n] = values[i], m[n] = marks[i];
          cards[i] = EmptyCard, values[i] = EmptyValue, marks[i] = EmptyValue;
        }
  for (int i = 1; i <= HandPlaces; ++i) {
    cards[i] = i <= n ? c[i] : EmptyCard;
    values[i] = i <= n ? v[i] : EmptyValue;
    marks[i] = i <= n ? m[i] : EmptyValue;
  }
  GameState.CardsLeft[seat] = static_cast<Byte>(n);
}

}  // namespace

void DrawHand(Byte seat, bool showFaces) {
  if (seat < 1 || seat > 3) return;
  SortForDisplay(seat);
  DrawHandCards(seat, showFaces);
}

Byte CardAtX(Byte seat, int32_t x) {
  if (seat < 1 || seat > 4) return 0;
  const int n = std::min<int>(GameState.CardsLeft[seat], 36);
  const THandXList& pos = HandCardX[seat];
  Byte result = 0;
  for (int i = 1; i <= n; ++i) {
    const int32_t next = i < 36 ? pos[i + 1] : 0;
    if (pos[i] <= x && x <= next - 1 && i <= 12 && !GameState.Hands[seat][i].IsEmpty()) result = static_cast<Byte>(i);
  }
  if (n > 0 && pos[n] <= x && x <= pos[n] + CardWidth - 1 && n <= 12 && !GameState.Hands[seat][n].IsEmpty())
    result = static_cast<Byte>(n);
  return result;
}
