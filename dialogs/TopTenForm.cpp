#include "dialogs/TopTenForm.h"

#include <QEvent>
#include <QLabel>

#include "base/State.h"
#include "base/TopTenList.h"
#include "base/Words.h"
#include "dialogs/FormKit.h"
#include "platform/Fonts.h"
#include "platform/Forms.h"
#include "platform/GifLabel.h"
#include "platform/ImageControl.h"
#include "platform/TextFit.h"
#include "table/MenuScreen.h"
#include "table/TableDecor.h"
#include "ui/CanvasRoutines.h"
#include "ui/HelpKey.h"
#include "ui/ZorCardsButton.h"

namespace {

constexpr int kTopTenHelpTopic = 1;

QColor Colour(const TRgb& c) { return QColor(c.R, c.G, c.B); }
QString Q(const UText& text) { return QString::fromStdString(text); }

enum class TAlign { Left, Centre, Right };

// A row's or the heading's line: from its top down to the next row.
constexpr int kLineRoom = 35;
// The columns: the rank up to the name, the name up to the score, the score
// (six characters at the most) from there to its right edge. A name of
// twenty wide letters needs the room to stay legible, which the score,
// right-aligned under its heading, does not.
constexpr int kNameEnd = TopTenScoreX1 + 55;
QRect RankPlace(int y) { return {TopTenRankX, y, TopTenNameX - TopTenRankX, kLineRoom}; }
QRect NamePlace(int y) { return {TopTenNameX, y, kNameEnd - TopTenNameX, kLineRoom}; }
QRect ScorePlace(int y) { return {kNameEnd, y, TopTenScoreRight - kNameEnd, kLineRoom}; }

// Every text on the scroll goes through here: from the left of its place,
// centred across it, or ending at its right; its top at the place's top; in
// the scroll's font or the largest smaller size of it that fits the place.
// The blanks that pad a name or a score in the file are not drawn.
void DrawTopTenText(TCanvas& canvas, const QString& padded, const QRect& place, TAlign align, int height,
                    const QColor& colour) {
  const QString text = padded.trimmed();
  canvas.Font.Height = height;
  canvas.Font.Color = colour;
  FitCanvasFont(canvas, text, place);
  const int right = place.left() + place.width();
  switch (align) {
    case TAlign::Left:
      canvas.TextOut(place.left(), place.top(), text);
      break;
    case TAlign::Centre:
      DrawTextCentered(text, place.left(), right, place.top(), canvas);
      break;
    case TAlign::Right:
      DrawTextRight(text, right, place.top(), canvas);
      break;
  }
}

}  // namespace

TFormTopTen::TFormTopTen(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FormTopTen"));
  SetFixedDialogFrame(this, 460, 700);
  SetWindowHelpTopic(this, kTopTenHelpTopic);
  Image1 = new TImageControl(this);
  Image1->setObjectName(QStringLiteral("Image1"));
  Image1->SetBounds(5, 5, 450, 570);
  RxGIFAn1 = MakeGifLabel(this, QRect(50, 575, 240, 120));
  Button1 = MakeOkButton(this, QRect(320, 625, 100, 30));
  connect(Button1, &QPushButton::clicked, this, &TFormTopTen::Button1Click);
  ApplyFonts(20, 24);
}

void TFormTopTen::ApplyFonts(int buttonHeight, int canvasHeight) {
  Button1->setFont(MakeFont(QString::fromStdString(FontLarge), buttonHeight, true));
  Image1->Canvas.Font.Name = QString::fromStdString(FontSmall);
  Image1->Canvas.Font.Height = canvasHeight;
}

void TFormTopTen::FormActivate() {
  DrawScrollBackground(*Image1);
  SetArrowCursor(this);
  SetHandCursor(Button1);
  DrawTopTen();
  setWindowTitle(Q(LangText(TxtTopTen)));
  RxGIFAn1->setGeometry(50, 575, 240, 120);
  RxGIFAn1->show();
  ShowGifResource(RxGIFAn1, QStringLiteral("GTopTen"), GifOn != 0, 0);
}

void TFormTopTen::DrawTopTen() {
  const auto lines = ReadTopTenLines(PlayersFileInUse());
  const auto rows = TopTenRows(lines.value_or(std::vector<AnsiText>{}));
  TCanvas& canvas = Image1->Canvas;
  canvas.Brush.Style = TBrushStyle::Clear;
  const QColor heading = Colour(TopTenHeadingColour);
  // Each text starts from the scroll's font size: a fit makes only that
  // text smaller.
  const int height = canvas.Font.Height;
  DrawTopTenText(canvas, Q(LangText(TxtTopTen)),
                 QRect(TopTenTitleX1, TopTenHeadingY, TopTenTitleX2 - TopTenTitleX1, kLineRoom), TAlign::Centre,
                 height, heading);
  DrawTopTenText(canvas, Q(LangText(TxtTopTenScore)),
                 QRect(TopTenScoreX1, TopTenHeadingY, TopTenScoreX2 - TopTenScoreX1, kLineRoom), TAlign::Centre,
                 height, heading);
  for (size_t k = 1; k <= 10; ++k) {
    const TTopTenRow& row = rows[k];
    const QColor colour = Colour(row.Colour);
    DrawTopTenText(canvas, Q(row.Rank), RankPlace(row.Y), TAlign::Left, height, colour);
    DrawTopTenText(canvas, Q(row.Name), NamePlace(row.Y), TAlign::Left, height, colour);
    DrawTopTenText(canvas, Q(row.Score), ScorePlace(row.Y), TAlign::Right, height, colour);
  }
  if (!lines)
    DrawTopTenText(canvas, Q(LangText(TxtTopTenUnreadable)),
                   QRect(TopTenTitleX1, rows[10].Y + kLineRoom, TopTenScoreX2 - TopTenTitleX1, kLineRoom),
                   TAlign::Centre, height, heading);
  canvas.Font.Height = height;
  Image1->Refresh();
}

void TFormTopTen::Button1Click() {
  ClearGif(RxGIFAn1);
  accept();
}

void TFormTopTen::reject() {
  ClearGif(RxGIFAn1);
  QDialog::reject();
}

bool TFormTopTen::event(QEvent* event) {
  if (event->type() == QEvent::Show) CentreOnMainForm(this);
  const bool done = QDialog::event(event);
  if (event->type() == QEvent::WindowActivate) FormActivate();
  return done;
}

void CreateFormTopTen() {
  if (!FormTopTen) FormTopTen = new TFormTopTen(MainForm);
}

void ShowTopTenForm() {
  CreateFormTopTen();
  FormTopTen->exec();
}
