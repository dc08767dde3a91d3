/*
 * The window's side of the table port: each TWindowTablePort method turns a deal's request into
 * drawing on the main window's images, into button, timer and caption changes, sounds, waits,
 * cursors or a dialog. Many methods forward to the table's free functions of the same name, and
 * most first check Form1 and do nothing without it. Flight points become window pixels through
 * TableLayout before a card is animated. Calls that animate, sleep or play a sound synchronously
 * end with LetPausedInputGo. The search methods draw boxes in the deal panel's progress area,
 * which MoveFinished paints back from the panel's frame picture.
 */
#include "table/WindowTablePort.h"

#include <QApplication>
#include <QPainter>
#include <QPoint>
#include <algorithm>
#include <chrono>
#include <thread>

#include "base/Rounding.h"
#include "base/Scaling.h"
#include "base/State.h"
#include "base/Words.h"
#include "platform/Fonts.h"
#include "platform/TextFit.h"
#include "table/BiddingDialog.h"
#include "table/CardFlight.h"
#include "table/HandDisplay.h"
#include "table/MainForm.h"
#include "table/PausedInput.h"
#include "table/TableDraw.h"
#include "table/TableLayout.h"
#include "table/TableMessages.h"
#include "table/TablePanels.h"
#include "ui/CanvasRoutines.h"
#include "ui/CardDeck.h"
#include "ui/ProgramCursors.h"

namespace {


// Left pixel of a card centred over the seat's hand image: with HandLeft 100, HandRight 400 and
// CardWidth 70 it is 100 + 150 - 35 = 215.
int HandMiddleX(Byte seat) {
  const TTableLayout& L = TableLayout;
  return RoundToInt(L.HandLeft[seat] + (L.HandRight[seat] - L.HandLeft[seat]) / 2.0L - CardWidth / 2.0L);
}

}  // namespace

// Trick and talon places are kept relative to the table image, so StolLeft and StolTop are added.
// A talon index i becomes place 10 + i (11 or 12). LeftOfTalon uses talon 1 for any index other
// than 1 or 2. BeyondHand lies below the table for seat 3 and above the window for the others.
QPoint FlightPointPixels(const TFlightPoint& point) {
  const TTableLayout& L = TableLayout;
  const Byte i = point.Index;
  switch (point.Kind) {
    case TFlightPoint::TrickPlace:
      return QPoint(L.StolLeft, L.StolTop) + TablePlacePixels(i);
    case TFlightPoint::TalonPlace:
      return QPoint(L.StolLeft, L.StolTop) + TablePlacePixels(static_cast<Byte>(10 + i));
    case TFlightPoint::HandMiddle:
      return {HandMiddleX(i), L.HandTop[i]};
    case TFlightPoint::HandCard:
      return {L.HandLeft[i] + point.HandX, L.HandTop[i]};
    case TFlightPoint::LeftOfTalon:
      return {-CardWidth, L.StolTop + Scale(L.TalonY[i >= 1 && i <= 2 ? i : 1])};
    case TFlightPoint::LeftOfTable:
      return {-CardWidth, Scale(200)};
    case TFlightPoint::BeyondHand:
      return {HandMiddleX(i), i == 3 ? TableHeight : -CardHeight};
  }
  return {0, 0};
}

// a..b is the figure's horizontal span and c its top, both measured from origin; a = 69, b = 99, c
// = 90 at origin (11, 0) gives the rectangle (80, 90, 30, ScoreSheetFigureHeight).
QRect ScoreSheetFigurePlace(QPoint origin, int a, int b, int c) {
  return {origin.x() + a, origin.y() + c, b - a, ScoreSheetFigureHeight};
}

// At scale 1 the corner is (11, 0); at scale 2 both coordinates gain (2 - 1) * 200 / 2 = 100,
// giving (122, 100).
QPoint ScoreSheetOrigin() {
  const long double s = ScaleFactor;
  return {RoundToInt(s * 11) + RoundToInt((s - 1) * 200 / 2), RoundToInt((s - 1) * 200 / 2)};
}

// ---- The table ------------------------------------------------------------------------

void TWindowTablePort::PrepareTable() {
  TForm1* f = Form1;
  if (!f) return;
  PickCardBack();
  if (MusicOn) PlayMusic(false, f->MediaPlayer1);
  f->Quit->setEnabled(true);
  f->GenCount->setEnabled(true);
  f->MConv->setEnabled(true);
  f->ChangeName->setEnabled(NetGame == 0);
  // The images are laid out before the trick places are set and the table is restored, so both
  // work on the new sizes; LayoutTable also forgets the cards drawn on the table.
  LayoutTable();
  SetTrickPlaces();
  for (int s = 1; s <= 3; ++s) {
    f->HandImage(s)->show();
    f->TabImage(s)->show();
    f->SayImage(s)->show();
  }
  // Only seats 1..3 play, so the fourth seat's hand, panel and bubble stay hidden.
  f->ImageCards4->hide();
  f->ImageTab4->hide();
  f->ImageSay4->hide();
  f->ImageKoloda->hide();
  f->ImageHelp->hide();
  f->ImageStol->show();
  f->ImageKon->show();
  ::RestoreTable(TablePlaceWhole);
  // Each seat's bubble is cleared and its hand image painted blank until the deal draws cards.
  for (Byte s = 1; s <= 3; ++s) {
    ::ShowSayBubble(s, UText(), BubbleNone);
    PaintTableBackground(*f->HandImage(s));
    f->HandImage(s)->Refresh();
  }
}

void TWindowTablePort::RestoreTable(Byte place) { ::RestoreTable(place); }

void TWindowTablePort::DrawTableCard(Byte place, TStr2 card, bool faceUp) { ::DrawTableCard(place, card, faceUp); }

void TWindowTablePort::DrawHand(Byte seat, bool showFaces) { DrawHandCards(seat, showFaces); }

void TWindowTablePort::AnimateCardMove(TFlightPoint from, TFlightPoint to, TStr2 card, bool flush) {
  const QPoint a = FlightPointPixels(from), b = FlightPointPixels(to);
  ::AnimateCardMove(a.x(), a.y(), b.x(), b.y(), card, flush);
  // The animation has run, so input held during it may go on.
  LetPausedInputGo();
}

void TWindowTablePort::DrawKonPanel(bool full) { ::DrawKonPanel(full); }

void TWindowTablePort::DrawPlayerTablo(Byte seat, Byte turnMark, double score, double value, int32_t tricks,
                                       bool redraw, Byte kind, Byte mark) {
  // A seat without a panel image is skipped.
  if (!Form1 || !Form1->TabImage(seat)) return;
  ::DrawPlayerTablo(seat, *Form1->TabImage(seat), turnMark, score, value, tricks, redraw, kind, mark);
}

namespace {

// A clear spot of the score sheet's paper (right of the top whists, above
// the frames, away from the ruled margin), from the sheet's corner.
constexpr int kScoreSheetPaperX = 180;
constexpr int kScoreSheetPaperY = 30;

}  // namespace

void TWindowTablePort::DrawScoreSheet(const TDealScores& scores) {
  if (!Form1) return;
  TImageControl& stol = *Form1->ImageStol;
  TCanvas& c = stol.Canvas;
  const QPoint o = ScoreSheetOrigin();
  c.Draw(o.x(), o.y(), TablePicture(QStringLiteral("GPulka")));
  c.Font.Name = QString::fromStdString(FontLarge);
  c.Font.Height = ScaleFontSize(14, "decor");
  c.Font.Bold = false;
  // Each figure stands on a ground of the sheet's paper, as the sheet shows
  // it in a clear corner: a line of the sheet that runs under a figure's
  // place (the mountain's diagonals, the frames) never crosses its digits.
  c.Brush.Style = TBrushStyle::Solid;
  // The paper spot is clamped into the image so that a sheet lying partly outside still reads a
  // pixel of it; valid() guards an empty image, where the clamped point is still not a pixel.
  const QPoint paper(std::clamp(o.x() + kScoreSheetPaperX, 0, std::max(0, stol.Picture.width() - 1)),
                     std::clamp(o.y() + kScoreSheetPaperY, 0, std::max(0, stol.Picture.height() - 1)));
  if (stol.Picture.valid(paper)) c.Brush.Color = stol.Picture.pixelColor(paper);
  struct TEntry {
    int32_t Value;
    QColor Colour;
    int A, B, C;
  };
  const TDealScore &s1 = scores[1], &s2 = scores[2], &s3 = scores[3];
  // Each entry gives the value, its colour, the horizontal span A..B and the top C in pixels from
  // the sheet's corner.
  const TEntry entries[] = {
      {s1.Mountain, ClMaroon, 69, 99, 90},      {s2.Mountain, ClMaroon, 102, 132, 90},
      {s3.Mountain, ClMaroon, 84, 114, 115},    {s1.Pool, ClGreen, 49, 69, 65},
      {s2.Pool, ClGreen, 119, 159, 65},         {s3.Pool, ClGreen, 84, 114, 146},
      {s1.WhistsOnNext, ClOlive, 39, 89, 22},   {s1.WhistsOnPrev, ClOlive, -1, 39, 85},
      {s2.WhistsOnPrev, ClOlive, 114, 164, 22}, {s2.WhistsOnNext, ClOlive, 162, 202, 85},
      {s3.WhistsOnNext, ClOlive, 42, 74, 165},  {s3.WhistsOnPrev, ClOlive, 124, 159, 165},
  };
  for (const TEntry& e : entries) {
    // A zero is not written, so its place shows bare paper.
    if (e.Value == 0) continue;
    const QString figure = QString::number(e.Value);
    c.Font.Color = e.Colour;
    // The height is set again for each figure because FitCanvasFont may have shrunk it for the
    // previous one.
    c.Font.Height = ScaleFontSize(14, "decor");
    FitCanvasFont(c, figure, ScoreSheetFigurePlace(o, e.A, e.B, e.C));
    DrawTextCentered(figure, o.x() + e.A, o.x() + e.B, o.y() + e.C, c);
  }
  // The brush goes back to clear so that later text on the table has no filled ground.
  c.Brush.Style = TBrushStyle::Clear;
  stol.Refresh();
}

void TWindowTablePort::ShowSayBubble(Byte seat, const UText& text, char colour) {
  ::ShowSayBubble(seat, text, colour);
}

void TWindowTablePort::ShowWaitingForServer(Byte seat) {
  if (!Form1 || !Form1->HandImage(seat)) return;
  TImageControl& hand = *Form1->HandImage(seat);
  SetBubbleFont(hand.Canvas, 24);
  const QString text = QString::fromStdString(LangText(TxtWaitingForServer));
  const int top = Scale(40);
  // The text is written below Scale(40) across the whole hand image, shrunk to fit the remaining
  // height.
  FitCanvasFont(hand.Canvas, text, QRect(0, top, hand.Picture.width(), std::max(0, hand.Picture.height() - top)));
  DrawTextCentered(text, 0, hand.Picture.width(), top, hand.Canvas);
  hand.Refresh();
}

void TWindowTablePort::ShowChatLine(bool clearEdit, bool enabled) {
  TForm1* f = Form1;
  if (!f) return;
  DrawMessagePanel();
  f->ImageMemo->show();
  SetChatLineFont(Scale(14));
  if (clearEdit) f->Edit1->clear();
  f->Edit1->setEnabled(enabled);
  f->BitBtn1->setEnabled(enabled);
  f->Edit1->show();
  f->BitBtn1->show();
}

void TWindowTablePort::AddMessageLine(Byte source, const UText& text) { ::AddMessageLine(source, text); }

// ---- Buttons --------------------------------------------------------------------------

void TWindowTablePort::ShowTableButtons() {
  if (!Form1) return;
  PlaceTableButtons();
  Form1->Button7->show();
  Form1->Button8->show();
}

void TWindowTablePort::SetButtonCaption(Byte button, const UText& caption) {
  // Button numbers for which TableButton gives no button are ignored.
  if (TZorCardsButton* b = Form1 ? Form1->TableButton(button) : nullptr) {
    b->setText(QString::fromStdString(caption));
    b->repaint();
  }
}

void TWindowTablePort::SetButtonEnabled(Byte button, bool enabled) {
  if (TZorCardsButton* b = Form1 ? Form1->TableButton(button) : nullptr) {
    b->setEnabled(enabled);
    b->repaint();
  }
}

// ---- Sound, time, window ----------------------------------------------------------------

void TWindowTablePort::PlaySoundResource(std::string_view name, bool synchronous) {
  ::PlaySoundResource(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())), synchronous, SoundOn);
  // Only a sound that has played to its end, synchronously and with sound on, lets held input go.
  if (synchronous && SoundOn) LetPausedInputGo();
}

// The window is repainted before the sleep so the screen shows the table as it stands; with ms
// zero or less only the repaint happens. The Sleep hook is used when set, else the thread sleeps.
void TWindowTablePort::Wait(int ms) {
  // The whole program pauses, the table as it stands on the screen.
  if (Form1) Form1->repaint();
  if (ms <= 0) return;
  if (Sleep)
    Sleep(ms);
  else
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
  LetPausedInputGo();
}

void TWindowTablePort::SetTimerInterval(int ms) {
  if (Form1) Form1->Timer1->SetInterval(ms);
}

void TWindowTablePort::SetTimerEnabled(bool on) {
  if (Form1) Form1->Timer1->SetEnabled(on);
}

void TWindowTablePort::SetHelpTopic(int topic) {
  if (Form1) Form1->HelpTopic = topic;
}

void TWindowTablePort::SetCaption(const UText& text) {
  if (Form1) Form1->setWindowTitle(QString::fromStdString(text));
}

void TWindowTablePort::AppendCaption(const UText& text) {
  if (Form1) Form1->setWindowTitle(Form1->windowTitle() + QString::fromStdString(text));
}

void TWindowTablePort::ClearWorkCaption() { WorkCaption.clear(); }

void TWindowTablePort::RestoreCursor() {
  // The screen cursor is the application's override cursor; 0 is none.
  while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
  if (GameState().SavedCursor != 0)
    QApplication::setOverrideCursor(CursorOfNumber(GameState().SavedCursor));
}

// ---- Modal dialogs ------------------------------------------------------------------------

TBidCode TWindowTablePort::ShowBiddingDialog() {
  // The bidding dialog is created once, as Form1's child, and reused on later calls.
  if (!FormTorg) FormTorg = new TFormTorg(Form1);
  return FormTorg->ShowModal();
}

void TWindowTablePort::ShowConventionsDialog() {
  if (OnShowConventionsDialog) OnShowConventionsDialog();
}

// ---- The play search ------------------------------------------------------------------

namespace {

// A framed box of the deal panel's progress area, in the colours of the
// search's marks.
void SearchBox(int left, int top, int width) {
  if (!Form1) return;
  TImageControl& kon = *Form1->ImageKon;
  TCanvas& c = kon.Canvas;
  c.Pen.Color = QColor(128, 0, 0);
  c.Pen.Style = TPenStyle::Solid;
  c.Pen.Width = 1;
  c.Brush.Style = TBrushStyle::Solid;
  c.Brush.Color = QColor(255, 255, 200);
  c.Rectangle(Scale(left), Scale(top), Scale(left) + Scale(width), Scale(top) + Scale(15));
}

// Red text centred over the panel's width, inside the box it is written
// on (left, top, width in design pixels, 15 high), shown at once.
void SearchText(int left, int top, int width, const QString& text) {
  // Form1 is not checked here; every caller in this file has checked it. The text is fitted to its
  // box but centred over the first 120 design pixels of the panel.
  TImageControl& kon = *Form1->ImageKon;
  TCanvas& c = kon.Canvas;
  c.Font.Name = QString::fromStdString(FontSmall);
  c.Font.Height = ScaleFontSize(Scale(16), "serif");
  c.Font.Color = QColor(255, 0, 0);
  c.Font.Bold = false;
  c.Brush.Style = TBrushStyle::Clear;
  FitCanvasFont(c, text, QRect(Scale(left), Scale(top), Scale(width), Scale(15)));
  DrawTextCentered(text, 0, Scale(120), Scale(top), c);
  kon.Refresh();
}

}  // namespace

void TWindowTablePort::SearchProgress(Byte done, Byte total) {
  // A total of zero would divide by zero in the bar's width, so nothing is drawn.
  if (!Form1 || total == 0) return;
  SearchBox(20, 115, 80);
  TCanvas& c = Form1->ImageKon->Canvas;
  c.Brush.Color = QColor(255, 200, 200);
  c.Brush.Style = TBrushStyle::Solid;
  // The pink bar is done / total of the box's 80 design pixels: 3 of 8 gives 30, drawn over the
  // box before the count is written.
  c.Rectangle(Scale(20), Scale(115), Scale(20) + Scale(RoundToInt(done * 80.0L / total)), Scale(115) + Scale(15));
  SearchText(20, 115, 80, QString::number(done));
}

void TWindowTablePort::SearchSeconds(int seconds) {
  if (!Form1) return;
  // Seconds and counts share the box at (30, 97), so each overwrites the other.
  SearchBox(30, 97, 60);
  SearchText(30, 97, 60, QString::number(seconds) + QStringLiteral(" sec."));
}

void TWindowTablePort::SearchCount(Byte current, Byte total) {
  if (!Form1) return;
  SearchBox(30, 97, 60);
  SearchText(30, 97, 60, QString::number(current) + QLatin1Char('/') + QString::number(total));
}

// The trace gathers in WorkCaption until ClearWorkCaption empties it.
void TWindowTablePort::SearchTrace(const AnsiText& text) { WorkCaption += text; }

void TWindowTablePort::MoveStarted(bool waitCursor) {
  // The second wait cursor is taken when OwnCursor is set; it is pushed as an override cursor that
  // MoveFinished pops.
  if (waitCursor) QApplication::setOverrideCursor(CursorOfNumber(WaitCursors[OwnCursor != 0 ? 1 : 0]));
}

void TWindowTablePort::MoveFinished(bool waitCursor) {
  if (waitCursor && QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
  if (!Form1) return;
  // The progress area shows the panel's frame again.
  TImageControl& kon = *Form1->ImageKon;
  // The area covers both search boxes: x 20..100 and y 95..130 in design pixels, taking in the
  // count box at 97..112 and the progress box at 115..130.
  const QRect area(Scale(20), Scale(95), Scale(80), Scale(35));
  PaintTableBackground(kon, area);
  const QImage& frame = TablePicture(WindowSize == 1 ? QStringLiteral("RamkaBBSm") : QStringLiteral("RamkaBBBg"));
  if (!frame.isNull()) {
    const QImage whole = frame.size() == kon.Picture.size()
                             ? frame
                             : frame.scaled(kon.Picture.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QPainter p(&kon.Picture);
    p.setClipRect(area);
    p.drawImage(0, 0, whole);
  }
  kon.Refresh();
}

void TWindowTablePort::InfoCaption(const UText& caption) {
  // The caption changes only while InfoMode is nonzero.
  if (Form1 && InfoMode != 0) Form1->setWindowTitle(QString::fromStdString(caption));
}
