// The mouse on the table: the cursor over the hands, a left click that plays
// a card or picks a discard, a right click that names a card aloud, and the
// popup menu, which opens by the right button only away from the hands and
// the table.
#include <QContextMenuEvent>
#include <QMouseEvent>

#include "base/Scaling.h"
#include "base/State.h"
#include "deal/HandInput.h"
#include "deal/PhaseMachine.h"
#include "table/HandDisplay.h"
#include "table/MainForm.h"
#include "table/TableLayout.h"
#include "ui/CardDraw.h"
#include "ui/ProgramCursors.h"
#include "ui/SongAndVoice.h"

namespace {

TTablePlaces TablePlacesNow() {
  const TTableLayout& L = TableLayout;
  TTablePlaces places;
  for (int s = 1; s <= 3; ++s) {
    places.Left[s] = Scale(L.TrickX[s]);
    places.Top[s] = Scale(L.TrickY[s]);
  }
  for (int t = 1; t <= 2; ++t) {
    places.Left[10 + t] = Scale(L.TalonX[t]);
    places.Top[10 + t] = Scale(L.TalonY[t]);
  }
  places.CardWidth = CardWidth;
  places.CardHeight = CardHeight;
  return places;
}

// A control's rectangle with its right and bottom borders.
bool OnControl(const QWidget* w, int x, int y) {
  const QRect r = w->geometry();
  return x >= r.left() && x <= r.left() + r.width() && y >= r.top() && y <= r.top() + r.height();
}

}  // namespace

void TForm1::ImageCardsMouseMove(Byte seat, int x, int y) {
  PopupAttached = false;
  TImageControl* image = HandImage(seat);
  if (!image) return;
  const Byte entry = CardAtX(seat, x);
  const bool hand = !TableInputClosed() && HandCursorOverCard(seat, entry);
  const int slot = OwnCursor != 0 ? 1 : 0;
  SetControlCursor(image, hand ? HandCursors[slot] : ArrowCursors[slot]);
  (void)y;
}

void TForm1::ImageCardsMouseUp(Byte seat, Qt::MouseButton button, int x, int y) {
  const Byte entry = CardAtX(seat, x);
  if (entry == 0) return;
  if (button == Qt::RightButton) {
    if (CardMayBeSpoken(seat, entry)) SayCard(GameState.Hands[seat][entry], false);
    return;
  }
  if (button != Qt::LeftButton || TableInputClosed()) return;
  bool acted = false;
  if (seat == 3 && GameState.Declarer == 3 &&
      (GameState.Phase == PhaseDiscard || GameState.Phase == PhaseDiscardReady)) {
    if (DiscardPickClick(entry)) {
      HighlightCard(3, entry, *ImageCards3, GameState.CardsLeft[3]);
      acted = true;
    }
  } else if (PlayerToPlay(seat)) {
    PlayerPlaysCard(seat, entry);
    acted = true;
  }
  // The cursor fits the hand as it now stands.
  if (acted) ImageCardsMouseMove(seat, x, y);
}

void TForm1::ImageStolMouseMove(int x, int y) {
  PopupAttached = false;
  (void)x;
  (void)y;
}

void TForm1::ImageStolMouseUp(Qt::MouseButton button, int x, int y) {
  if (button != Qt::RightButton || !GameState.GameOn) return;
  const TStr2 card = TableCardAt(TablePlacesNow(), {x, y});
  if (!card.IsEmpty()) SayCard(card, false);
}

void TForm1::FormMouseMove(int x, int y) {
  for (const QWidget* w : {static_cast<QWidget*>(ImageCards1), static_cast<QWidget*>(ImageCards2),
                           static_cast<QWidget*>(ImageCards3), static_cast<QWidget*>(ImageStol)})
    if (w->isVisible() && OnControl(w, x, y)) return;
  PopupAttached = true;
}

void TForm1::mouseMoveEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  FormMouseMove(at.x(), at.y());
}

void TForm1::contextMenuEvent(QContextMenuEvent* event) {
  if (PopupAttached) PopupMenu1->popup(event->globalPos());
}
