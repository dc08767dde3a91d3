#include "table/TablePanels.h"

#include <QFontInfo>
#include <QLabel>
#include <QLocale>
#include <QMovie>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "base/Rounding.h"
#include "base/Scaling.h"
#include "base/State.h"
#include "base/Words.h"
#include "deal/Bidding.h"
#include "platform/QtText.h"
#include "platform/TextFit.h"
#include "rules/Conventions.h"
#include "rules/GameState.h"
#include "table/MainForm.h"
#include "table/TableDraw.h"
#include "table/TableLayout.h"
#include "ui/CanvasRoutines.h"
#include "ui/CardDraw.h"
#include "ui/Pictures.h"

namespace {


void SetFont(TCanvas& canvas, const UText& name, int height, const QColor& colour, bool bold) {
  canvas.Font.Name = Q(name);
  canvas.Font.Height = height;
  canvas.Font.Color = colour;
  canvas.Font.Bold = bold;
  canvas.Font.Italic = false;
  canvas.Font.Underline = false;
  canvas.Brush.Style = TBrushStyle::Clear;
}

// ---- Seat panel parts --------------------------------------------------------------

struct TPart {
  int X, Y, W, H;
};
constexpr TPart FirstHandPart = {15, 15, 30, 31};
constexpr TPart ScorePart = {45, 15, 65, 31};
constexpr TPart ContractPart = {110, 15, 30, 31};
constexpr TPart TurnPart = {15, 50, 35, 31};
constexpr TPart ValuePart = {55, 50, 45, 31};
constexpr TPart TricksPart = {105, 50, 35, 31};

QImage PanelPicture(const TImageControl& image) {
  const QImage& picture = TablePicture(WindowSize == 1 ? QStringLiteral("TabloSm") : QStringLiteral("TabloBg"));
  if (picture.isNull() || picture.size() == image.Picture.size()) return picture;
  return picture.scaled(image.Picture.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// Draws the part back from the panel picture over the table background.
void ErasePart(TImageControl& image, const QImage& picture, const TPart& part) {
  const QRect r(Scale(part.X), Scale(part.Y), Scale(part.W), Scale(part.H));
  PaintTableBackground(image, r);
  QPainter p(&image.Picture);
  p.setClipRect(r);
  p.drawImage(0, 0, picture);
}

// The panel picture draws each part as a rounded well whose rim lies within
// 3 pixels (at design scale) of the part's sides.
constexpr int kWellRim = 3;

// A number's place: its part of the panel from the number's top down,
// inside the well's rim at either side, narrowed to lie evenly about the
// middle of x1..x2, where it is centred.
QRect NumberPlace(const TPart& part, int y, int x1, int x2) {
  const int rim = Scale(kWellRim);
  const QRect r(Scale(part.X) + rim, Scale(part.Y), Scale(part.W) - 2 * rim, Scale(part.H));
  const int twiceMiddle = x1 + x2;
  const int half = std::max(0, std::min(twiceMiddle - 2 * r.left(), 2 * (r.right() + 1) - twiceMiddle) / 2);
  return {twiceMiddle / 2 - half, y, 2 * half, r.bottom() + 1 - y};
}

// A score or value: written, erased or left. Where the number is read
// beside others of its kind (the three panels' running scores), it takes
// the size at which each of them fits, so that no panel's is smaller.
void TabloNumber(TImageControl& image, const QImage& picture, const TPart& part, double v, const QColor& colour,
                 int height, int y, const std::vector<double>& beside = {}) {
  if (v == TabloKeepValue) return;
  ErasePart(image, picture, part);
  if (v == TabloEraseValue) return;
  SetFont(image.Canvas, FontLarge, height, colour, false);
  const QChar point = QLocale().decimalPoint().front();
  const QString text = FormatTabloNumber(v, point);
  const QRect place = NumberPlace(part, y, 0, Scale(155));
  for (const double other : beside) {
    const QString shown = FormatTabloNumber(other, point);
    const QFont fitted = FitFont(image.Canvas.Font.ToQFontFor(shown), shown, place.size());
    const int size = PixelSizeOf(fitted);
    image.Canvas.Font.Height = std::min(image.Canvas.Font.Height, size);
  }
  FitCanvasFont(image.Canvas, text, place);
  // Centred in its place by the room the text takes, its ink included: a
  // number that fills its place stays inside it.
  const int width = TextExtent(image.Canvas.Font.ToQFontFor(text), text).width();
  image.Canvas.TextOut(place.left() + (place.width() - width) / 2, y, text);
}

// The side of a seat panel's star (its picture's own at the smallest size).
constexpr int kStarSize = 25;

// The frame of the deal panel, inside which its texts stay.
constexpr int kKonFrame = 6;

// A card shown at a place of the table image.
struct TPlacedCard {
  Byte Place;
  TStr2 Card;
  bool FaceUp;
};

// What the places of the table image show, in the order drawn: the last
// one lies on top. A place restored gives up all it held.
std::vector<TPlacedCard> CardsOnTable;

bool IsCardPlace(Byte place) { return (place >= 1 && place <= 3) || place == 11 || place == 12; }

QRect CardPlaceRect(Byte place) { return {TablePlacePixels(place), QSize(CardWidth, CardHeight)}; }

void DrawPlacedCard(const TPlacedCard& placed, TImageControl& stol) {
  const QPoint at = TablePlacePixels(placed.Place);
  if (placed.FaceUp)
    DrawCard(at.x(), at.y(), placed.Card, stol);
  else
    DrawCardBack(at.x(), at.y(), stol);
}

// Draws again, inside the rectangle alone, the cards of the other places
// that reach into it, in the order they were drawn.
void RedrawCardsUnder(TImageControl& stol, const QRect& r) {
  const QImage outside = stol.Picture.copy();
  bool drawn = false;
  for (const TPlacedCard& placed : CardsOnTable)
    if (CardPlaceRect(placed.Place).intersects(r)) {
      DrawPlacedCard(placed, stol);
      drawn = true;
    }
  if (!drawn) return;
  const QImage inside = stol.Picture.copy(r);
  stol.Picture = outside;
  stol.Canvas.CopyRect(r, inside, inside.rect());
}

}  // namespace

// ---- Table ---------------------------------------------------------------------------

QPoint TablePlacePixels(Byte place) {
  const TTableLayout& L = TableLayout;
  if (place >= 1 && place <= 3) return {Scale(L.TrickX[place]), Scale(L.TrickY[place])};
  if (place == 11 || place == 12) return {Scale(L.TalonX[place - 10]), Scale(L.TalonY[place - 10])};
  return {0, 0};
}

void RestoreTable(Byte place) {
  if (!Form1) return;
  TImageControl& stol = *Form1->ImageStol;
  if (place == 0) {
    PaintTableBackground(stol);
    CardsOnTable.clear();
  } else if (IsCardPlace(place)) {
    const QRect r = CardPlaceRect(place);
    PaintTableBackground(stol, r);
    std::erase_if(CardsOnTable, [place](const TPlacedCard& placed) { return placed.Place == place; });
    RedrawCardsUnder(stol, r);
  }
  stol.Refresh();
}

void ForgetTableCards() { CardsOnTable.clear(); }

void DrawTableCard(Byte place, TStr2 card, bool faceUp) {
  if (!Form1 || !IsCardPlace(place)) return;
  TImageControl& stol = *Form1->ImageStol;
  // A card turned up is drawn over its back: both stay, as they were drawn.
  CardsOnTable.push_back({place, card, faceUp});
  DrawPlacedCard(CardsOnTable.back(), stol);
  stol.Refresh();
}

// ---- Deal panel ---------------------------------------------------------------------------

void DrawKonPanel(bool full) {
  if (!Form1) return;
  TImageControl& kon = *Form1->ImageKon;
  TCanvas& c = kon.Canvas;
  const TTableLayout& L = TableLayout;
  const int w = L.KonRight - L.KonLeft;
  const int cx = RoundToInt(w / 2.0L) - 25;

  PaintTableBackground(kon);
  if (WindowSize == 1)
    c.Draw(0, 0, TablePicture(QStringLiteral("RamkaBBSm")));
  else
    DrawStretched(kon, kon.Picture.rect(), TablePicture(QStringLiteral("RamkaBBBg")));
  kon.setToolTip(
      Q(LangText(TxtDealLabel) + ": " + std::to_string(GameState().DealNumber) + "  /  " + "100"));

  // Each text keeps inside the frame, above what is drawn below it: the
  // contract under the deal, the suit under the level, the search's marks
  // under the no-trump word.
  const int frame = Scale(kKonFrame);
  const int inner = std::max(0, w - 2 * frame);
  const int top = Scale(45);
  SetFont(c, FontLarge, ScaleFontSize(Scale(28), "decor"), ClBlue, false);
  GameState().PanelText = LangText(TxtDealLabel) + " " + std::to_string(GameState().SessionDeals);
  FitCanvasFont(c, Q(GameState().PanelText), QRect(frame, Scale(15), inner, top - Scale(15)));
  DrawTextCentered(Q(GameState().PanelText), 0, w, Scale(15), c);

  if (full) {
    SetFont(c, FontLarge, ScaleFontSize(24, "decor"), ClBlack, false);
    const TBidCode contract = GameState().Contract;
    // A letter or figure in the star's middle: from where it is written to
    // the star's right arm, down to its lower arms.
    const auto starMiddle = [cx, top](int from, int to) { return QRect(cx + from, top + 15, to - from, 30); };
    if (contract == BidPass) {
      c.Draw(cx, top, TablePicture(QStringLiteral("ZvezdaA")));
      c.Font.Color = ClTeal;
      if (Conv().RaspProgression == 1) {
        FitCanvasFont(c, QStringLiteral("R"), starMiddle(20, 38));
        c.TextOut(cx + 20, top + 15, QStringLiteral("R"));
      } else if (Conv().RaspProgression == 2) {
        const int factor = Conv().RaspStreak == 0 ? 1 : Conv().RaspStreak == 1 ? 2 : 3;
        FitCanvasFont(c, QString::number(factor), starMiddle(15, 35));
        DrawTextCentered(QString::number(factor), cx + 15, cx + 35, top + 15, c);
      }
    } else if (contract == BidMisere) {
      c.Draw(cx, top, TablePicture(QStringLiteral("ZvezdaV")));
      c.Font.Color = ClPurple;
      FitCanvasFont(c, QStringLiteral("M"), starMiddle(18, 38));
      c.TextOut(cx + 18, top + 15, QStringLiteral("M"));
    } else if (BidLevel(contract) != 0) {
      const int strain = BidStrain(contract);
      c.Font.Height = ScaleFontSize(Scale(24), "decor");
      c.Font.Color = strain == StrainNoTrump                                   ? ClNavy
                     : strain == StrainDiamonds || strain == StrainHearts ? ClRed
                                                                           : ClBlack;
      const int suitTop = WindowSize == 1 ? 70 : Scale(67);
      const QString level = QString::number(BidLevel(contract));
      FitCanvasFont(c, level, QRect(frame, top, inner, suitTop - top));
      DrawTextCentered(level, 0, w, top, c);
      // Suit pictures by suit: hearts 1, diamonds 2, clubs 3, spades 4.
      const int symbol = strain == StrainHearts     ? 1
                         : strain == StrainDiamonds ? 2
                         : strain == StrainClubs    ? 3
                         : strain == StrainSpades   ? 4
                                                    : 0;
      if (symbol != 0) {
        if (WindowSize == 1)
          c.Draw(50, 70, SuitBmp[symbol]);
        else
          c.Draw(RoundToInt(w / 2.0L) - 20, Scale(67), SuitPng[symbol]);
      } else {
        const QString noTrump = Q(LangText(TxtNoTrump));
        c.Font.Height = ScaleFontSize(Scale(24), "decor");
        FitCanvasFont(c, noTrump, QRect(frame, Scale(75), inner, Scale(KonSearchTop) - Scale(75)));
        DrawTextCentered(noTrump, 0, w, Scale(75), c);
      }
    }
  }
  kon.Refresh();
}

// ---- Seat panels --------------------------------------------------------------------------

QString FormatTabloNumber(double value, QChar decimalPoint) {
  const int64_t tenths = RoundHalfEven(static_cast<long double>(value) * 10);
  const int64_t whole = std::llabs(tenths) / 10, digit = std::llabs(tenths) % 10;
  QString text = QString::number(whole);
  if (digit != 0) text += decimalPoint + QString::number(digit);
  if (tenths < 0) return QLatin1Char('-') + text;
  if (tenths > 0) return QLatin1Char('+') + text;
  return text;
}

void DrawPlayerTablo(Byte seat, TImageControl& image, Byte turnMark, double score, double value, int32_t tricks,
                     bool redraw, Byte kind, Byte mark) {
  TCanvas& c = image.Canvas;
  const QImage picture = PanelPicture(image);
  if (redraw) {
    PaintTableBackground(image);
    c.Draw(0, 0, picture);
  }

  if (turnMark == 1) {
    ErasePart(image, picture, TurnPart);
    const bool up = seat != 3;
    if (WindowSize == 1)
      c.Draw(22, up ? 49 : 50, TablePicture(up ? QStringLiteral("Hand_UpSm") : QStringLiteral("Hand_DownSm")));
    else
      DrawStretched(image, QRect(Scale(23), Scale(49), Scale(20), Scale(30)),
                    TablePicture(up ? QStringLiteral("Hand_Up") : QStringLiteral("Hand_Down")));
  } else if (turnMark == 2) {
    ErasePart(image, picture, TurnPart);
  }

  // The running scores stand side by side on the three panels.
  TabloNumber(image, picture, ScorePart, score, ClRed, ScaleFontSize(Scale(26), "decor"), Scale(17),
              {GameState().Score[1], GameState().Score[2], GameState().Score[3]});
  TabloNumber(image, picture, ValuePart, value, ClMaroon, ScaleFontSize(Scale(18), "decor"), Scale(55));

  if (tricks != static_cast<int32_t>(TabloKeepValue)) {
    ErasePart(image, picture, TricksPart);
    if (tricks != static_cast<int32_t>(TabloEraseValue)) {
      SetFont(c, FontLarge, ScaleFontSize(Scale(24), "decor"), ClNavy, true);
      FitCanvasFont(c, QString::number(tricks), NumberPlace(TricksPart, Scale(53), Scale(105), Scale(141)));
      DrawTextCentered(QString::number(tricks), Scale(105), Scale(141), Scale(53), c);
    }
  }

  // The stars grow with the window, as the panel does.
  const int star = Scale(kStarSize);
  if (kind == 1 || kind == 2) ErasePart(image, picture, FirstHandPart);
  if (kind == 1)
    DrawStretched(image, QRect(Scale(17), Scale(17), star, star), TablePicture(QStringLiteral("ZvezdaBSm")));

  if ((mark >= 1 && mark <= 26) || mark == 30 || mark == 31) {
    ErasePart(image, picture, ContractPart);
    const QRect at(image.Picture.width() - Scale(17) - star, Scale(17), star, star);
    if (mark == 31)
      DrawStretched(image, at, TablePicture(QStringLiteral("ZvezdaYSm")));
    else if (mark != 30)
      DrawStretched(image, at,
                    TablePicture(mark == BidMisere ? QStringLiteral("ZvezdaVSm") : QStringLiteral("ZvezdaRSm")));
  }
  image.Refresh();
}

// ---- Buttons and dialog fonts -------------------------------------------------------------

void PlaceTableButtons() {
  if (!Form1) return;
  const long double kx = ScaleXFactor, ky = ScaleYFactor, s = ScaleFactor;
  const int left = RoundToInt(511 * kx), width = RoundToInt(160 * kx);
  // The button's own heights; 1.6 and 2.0 as the factors hold them.
  const THeightSB height = s >= 2.0L ? D60 : s >= static_cast<long double>(1.6) ? D45 : D30;
  const int tops[2] = {RoundToInt(300 * ky), RoundToInt(300 * ky + 30 * ky)};
  TZorCardsButton* buttons[2] = {Form1->Button7, Form1->Button8};
  for (int i = 0; i < 2; ++i) {
    buttons[i]->SetHeightSB(height);
    buttons[i]->setGeometry(left, tops[i], width, ButtonPixelHeight(height));
  }
}

void ApplyDialogFonts() {
  for (const auto& hook : DialogFontHooks)
    if (hook) hook();
}

// ---- The table's controls ------------------------------------------------------------------

namespace {

void PlaceImage(TImageControl* image, int l, int t, int r, int b) {
  image->SetBounds(l, t, std::max(r - l, 0), std::max(b - t, 0));
}

void StopMovie(QLabel* label) {
  if (QMovie* movie = label->movie()) movie->stop();
  label->hide();
}

}  // namespace

void LayoutTable() {
  TForm1* f = Form1;
  if (!f) return;
  for (QWidget* w : {static_cast<QWidget*>(f->ImCaption), static_cast<QWidget*>(f->ImElite),
                     static_cast<QWidget*>(f->ImageSvLeft), static_cast<QWidget*>(f->ImageSvRight)})
    w->hide();
  StopMovie(f->RxGIFAn1);
  StopMovie(f->RxGIFAn2);
  for (QWidget* w :
       std::initializer_list<QWidget*>{f->ImCalL, f->ImCalR, f->ImageAdvL1, f->ImageAdvL2, f->ImageAdvL3, f->ImageAdvR1,
                                       f->ImageAdvR2, f->ImageAdvR3, f->ImRadio, f->ImNews, f->RxGIFAnNews,
                                       f->RxGIFAnChat, f->Button1, f->Button2, f->Button3, f->Button4, f->Button5,
                                       f->Button6, f->Button9, f->Button10, f->Button11, f->BMode, f->BHistory,
                                       f->Panel1, f->Panel2, f->Panel3, f->Panel4})
    w->hide();

  ComputeTableLayout();
  const TTableLayout& L = TableLayout;
  for (int s = 1; s <= 4; ++s) {
    PlaceImage(f->HandImage(s), L.HandLeft[s], L.HandTop[s], L.HandRight[s], L.HandBottom[s]);
    PlaceImage(f->TabImage(s), L.TabLeft[s], L.TabTop[s], L.TabRight[s], L.TabBottom[s]);
    PlaceImage(f->SayImage(s), L.SayLeft[s], L.SayTop[s], L.SayRight[s], L.SayBottom[s]);
  }
  PlaceImage(f->ImageKoloda, L.DeckLeft, L.DeckTop, L.DeckRight, L.DeckBottom);
  PlaceImage(f->ImageStol, L.StolLeft, L.StolTop, L.StolRight, L.StolBottom);
  ForgetTableCards();
  PlaceImage(f->ImageKon, L.KonLeft, L.KonTop, L.KonRight, L.KonBottom);
  PlaceImage(f->ImageHelp, L.HelpLeft, L.HelpTop, L.HelpRight, L.HelpBottom);
  PlaceImage(f->ImageMemo, L.MemoLeft, L.MemoTop, L.MemoRight, L.MemoBottom);

  const TChatPlaces c = ComputeChatPlaces();
  f->Edit1->setGeometry(c.EditLeft, c.EditTop, c.EditWidth, f->Edit1->sizeHint().height());
  SetChatLineFont(c.EditFontHeight);
  f->BitBtn1->setGeometry(c.ButtonLeft, c.ButtonTop, c.ButtonSize, c.ButtonSize);
  f->BitBtn1->setIcon(QPixmap::fromImage(TablePicture(QStringLiteral("GSend"))));
  f->BitBtn1->setIconSize(QSize(c.ButtonSize * 2 / 3, c.ButtonSize * 2 / 3));
}
