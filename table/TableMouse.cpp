#include "table/TableMouse.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <utility>
#include <vector>

#include "base/Scaling.h"
#include "base/State.h"
#include "deal/HandInput.h"
#include "deal/PhaseMachine.h"
#include "table/HandDisplay.h"
#include "table/MainForm.h"
#include "table/PausedInput.h"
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

// Left clicks on a hand that came while the table paused (PausedInput.h),
// kept until the step under way is over.
struct TKeptClick {
  QPointer<TForm1> Form;
  Byte Seat = 0;
  int X = 0;
  int Y = 0;
};
std::vector<TKeptClick> KeptClicks;

// Takes the kept clicks, in the order they came, once the table could take
// them as they came: no card in flight, no pause's input being let go
// (until then it looks again a moment later). A modal window over the
// table by then takes them away, as it takes every click made on the table
// behind it: kept for its end, a click made minutes before would pick a
// card for a later step.
void TakeKeptClicks(TForm1& form, int waitMs) {
  QTimer::singleShot(waitMs, &form, [&form] {
    if (KeptClicks.empty()) return;
    if (FlyBufferOn || PausedInputGoing()) {
      TakeKeptClicks(form, 10);
      return;
    }
    if (QApplication::activeModalWidget()) {
      KeptClicks.clear();
      return;
    }
    for (const TKeptClick& c : std::exchange(KeptClicks, {}))
      if (c.Form) ImageCardsMouseUp(*c.Form, c.Seat, Qt::LeftButton, c.X, c.Y);
  });
}

}  // namespace

void ConnectTableMouse(TForm1& form) {
  for (Byte s = 1; s <= 3; ++s) {
    form.HandImage(s)->OnMouseMove = [&form, s](int x, int y) { ImageCardsMouseMove(form, s, x, y); };
    form.HandImage(s)->OnMouseUp = [&form, s](Qt::MouseButton b, int x, int y) {
      ImageCardsMouseUp(form, s, b, x, y);
    };
  }
  form.ImageStol->OnMouseMove = [&form](int x, int y) { ImageStolMouseMove(form, x, y); };
  form.ImageStol->OnMouseUp = [](Qt::MouseButton b, int x, int y) { ImageStolMouseUp(b, x, y); };
  // The right button names a card on the hands and the table: their context
  // menu request must never reach the window, whose menu would take the
  // release away from them.
  for (QWidget* w : {static_cast<QWidget*>(form.ImageCards1), static_cast<QWidget*>(form.ImageCards2),
                     static_cast<QWidget*>(form.ImageCards3), static_cast<QWidget*>(form.ImageStol)})
    w->setContextMenuPolicy(Qt::PreventContextMenu);
}

void ImageCardsMouseMove(TForm1& form, Byte seat, int x, int y) {
  form.PopupAttached = false;
  TImageControl* image = form.HandImage(seat);
  if (!image) return;
  const Byte entry = CardAtX(seat, x);
  const bool hand = !TableInputClosed() && HandCursorOverCard(seat, entry);
  const int slot = OwnCursor != 0 ? 1 : 0;
  SetControlCursor(image, hand ? HandCursors[slot] : ArrowCursors[slot]);
  (void)y;
}

void ImageCardsMouseUp(TForm1& form, Byte seat, Qt::MouseButton button, int x, int y) {
  const Byte entry = CardAtX(seat, x);
  if (entry == 0) return;
  if (button == Qt::RightButton) {
    if (CardMayBeSpoken(seat, entry)) SayCard(GameState().Hands[seat][entry], false);
    return;
  }
  if (button != Qt::LeftButton || TableInputClosed()) return;
  if (PausedInputGoing()) {
    KeptClicks.push_back({&form, seat, x, y});
    TakeKeptClicks(form, 0);
    return;
  }
  bool acted = false;
  if (seat == 3 && GameState().Declarer == 3 &&
      (GameState().Phase == PhaseDiscard || GameState().Phase == PhaseDiscardReady)) {
    if (DiscardPickClick(entry)) {
      HighlightCard(3, entry, *form.ImageCards3, GameState().CardsLeft[3]);
      acted = true;
    }
  } else if (PlayerToPlay(seat)) {
    PlayerPlaysCard(seat, entry);
    acted = true;
  }
  // The cursor fits the hand as it now stands.
  if (acted) ImageCardsMouseMove(form, seat, x, y);
}

void ImageStolMouseMove(TForm1& form, int x, int y) {
  form.PopupAttached = false;
  (void)x;
  (void)y;
}

void ImageStolMouseUp(Qt::MouseButton button, int x, int y) {
  if (button != Qt::RightButton || !GameState().GameOn) return;
  const TStr2 card = TableCardAt(TablePlacesNow(), {x, y});
  if (!card.IsEmpty()) SayCard(card, false);
}
