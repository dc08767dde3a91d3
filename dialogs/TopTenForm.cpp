#include "dialogs/TopTenForm.h"

#include <QEvent>
#include <QLabel>
#include <QStringList>
#include <algorithm>
#include <array>

#include "base/State.h"
#include "files/TopTenList.h"
#include "base/Words.h"
#include "dialogs/FormKit.h"
#include "platform/Fonts.h"
#include "platform/Forms.h"
#include "platform/GifLabel.h"
#include "platform/ImageControl.h"
#include "platform/QtText.h"
#include "platform/TextFit.h"
#include "screens/MenuScreen.h"
#include "table/TableDecor.h"
#include "ui/CanvasRoutines.h"
#include "ui/HelpKey.h"
#include "ui/ZorCardsButton.h"

namespace {

constexpr int kTopTenHelpTopic = 1;

enum class TAlign { Left, Centre, Right };

// A row's or the heading's line: from its top down to the next row.
constexpr int kLineRoom = 35;
// Room kept between a rank and its name, and a name and its score.
constexpr int kColumnGap = 6;

// Every text on the scroll goes through here: from the left of its place,
// centred across it, or ending at its right; its top at the place's top; in
// the canvas's font, which fits it (a name too long to read at the
// list's size is cut instead).
void DrawTopTenText(TCanvas& canvas, const QString& text, const QRect& place, TAlign align, int height,
                    const QColor& colour) {
  canvas.Font.Height = height;
  canvas.Font.Color = colour;
  const QString shown = FitCanvasText(canvas, text, place);
  const int right = place.left() + place.width();
  switch (align) {
    case TAlign::Left:
      canvas.TextOut(place.left(), place.top(), shown);
      break;
    case TAlign::Centre:
      DrawTextCentered(shown, place.left(), right, place.top(), canvas);
      break;
    case TAlign::Right:
      // Ending at the right edge with its ink, which may reach past the
      // last letter's advance.
      canvas.TextOut(right - TextExtent(canvas.Font.ToQFontFor(shown), shown).width(), place.top(), shown);
      break;
  }
}

// The list as it is drawn: the headings and the ten rows in one family and
// one size, the columns placed for that size.
struct TTopTenLayout {
  QString FontName;
  int Height = 0;
  int NameX = TopTenNameX;  // the names start here
  int NameEnd = 0;          // and end before here
};

// The blanks that pad a name or a score in the file are not drawn.
struct TTopTenTexts {
  QString Title, ScoreTitle;
  std::array<QString, 11> Rank, Name, Score;
};

// The largest size, at most the scroll's font, in which the headings fit
// between their two x and every rank, name and score fits its column, the
// names starting clear of the widest rank and ending clear of the widest
// score; not below the legible size, where the longest names are cut.
TTopTenLayout LayOutTopTen(const TCanvas& canvas, const TTopTenTexts& t) {
  QStringList all = {t.Title, t.ScoreTitle};
  for (size_t k = 1; k <= 10; ++k) all << t.Rank[k] << t.Name[k] << t.Score[k];
  const QFont design = canvas.Font.ToQFont();
  QFont font = FontWithLettersOf(design, all);
  TTopTenLayout layout;
  layout.FontName = font.family() == design.family() ? canvas.Font.Name : font.family();
  const auto widest = [&font](const std::array<QString, 11>& texts) {
    int w = 0;
    for (size_t k = 1; k <= 10; ++k) w = std::max(w, TextExtent(font, texts[k]).width());
    return w;
  };
  for (int height = canvas.Font.Height; height >= 1; --height) {
    font.setPixelSize(height);
    layout.Height = height;
    layout.NameX = std::max(TopTenNameX, TopTenRankX + widest(t.Rank) + kColumnGap);
    layout.NameEnd = TopTenScoreRight - widest(t.Score) - kColumnGap;
    if (height <= LegiblePixels) break;
    const bool fits = TextExtent(font, t.Title).width() <= TopTenTitleX2 - TopTenTitleX1 &&
                      TextExtent(font, t.ScoreTitle).width() <= TopTenScoreX2 - TopTenScoreX1 &&
                      TextExtent(font, QStringLiteral("0")).height() <= kLineRoom &&
                      widest(t.Name) <= layout.NameEnd - layout.NameX;
    if (fits) break;
  }
  return layout;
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
  const QColor heading = ToQColor(TopTenHeadingColour);
  TTopTenTexts texts;
  texts.Title = Q(LangText(TxtTopTen));
  texts.ScoreTitle = Q(LangText(TxtTopTenScore));
  for (size_t k = 1; k <= 10; ++k) {
    texts.Rank[k] = Q(rows[k].Rank).trimmed();
    texts.Name[k] = Q(rows[k].Name).trimmed();
    texts.Score[k] = Q(rows[k].Score).trimmed();
  }
  // The scroll's own font, given back when the list is drawn.
  const QString name = canvas.Font.Name;
  const int height = canvas.Font.Height;
  const TTopTenLayout layout = LayOutTopTen(canvas, texts);
  canvas.Font.Name = layout.FontName;
  DrawTopTenText(canvas, texts.Title,
                 QRect(TopTenTitleX1, TopTenHeadingY, TopTenTitleX2 - TopTenTitleX1, kLineRoom), TAlign::Centre,
                 layout.Height, heading);
  DrawTopTenText(canvas, texts.ScoreTitle,
                 QRect(TopTenScoreX1, TopTenHeadingY, TopTenScoreX2 - TopTenScoreX1, kLineRoom), TAlign::Centre,
                 layout.Height, heading);
  for (size_t k = 1; k <= 10; ++k) {
    const int y = rows[k].Y;
    const QColor colour = ToQColor(rows[k].Colour);
    DrawTopTenText(canvas, texts.Rank[k], QRect(TopTenRankX, y, layout.NameX - kColumnGap - TopTenRankX, kLineRoom),
                   TAlign::Left, layout.Height, colour);
    DrawTopTenText(canvas, texts.Name[k], QRect(layout.NameX, y, layout.NameEnd - layout.NameX, kLineRoom),
                   TAlign::Left, layout.Height, colour);
    DrawTopTenText(canvas, texts.Score[k],
                   QRect(layout.NameEnd + kColumnGap, y, TopTenScoreRight - layout.NameEnd - kColumnGap, kLineRoom),
                   TAlign::Right, layout.Height, colour);
  }
  canvas.Font.Name = name;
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
