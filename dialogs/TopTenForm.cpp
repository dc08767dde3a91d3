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

// Every text on the scroll goes through here: from x1, centred between x1
// and x2, or ending at x2; its top at y.
void DrawTopTenText(TCanvas& canvas, const QString& text, int x1, int x2, int y, TAlign align,
                    const QColor& colour) {
  canvas.Font.Color = colour;
  switch (align) {
    case TAlign::Left:
      canvas.TextOut(x1, y, text);
      break;
    case TAlign::Centre:
      DrawTextCentered(text, x1, x2, y, canvas);
      break;
    case TAlign::Right:
      DrawTextRight(text, x2, y, canvas);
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
  DrawTopTenText(canvas, Q(LangText(TxtTopTen)), TopTenTitleX1, TopTenTitleX2, TopTenHeadingY, TAlign::Centre,
                 heading);
  DrawTopTenText(canvas, Q(LangText(TxtTopTenScore)), TopTenScoreX1, TopTenScoreX2, TopTenHeadingY,
                 TAlign::Centre, heading);
  for (size_t k = 1; k <= 10; ++k) {
    const TTopTenRow& row = rows[k];
    const QColor colour = Colour(row.Colour);
    DrawTopTenText(canvas, Q(row.Rank), TopTenRankX, TopTenRankX, row.Y, TAlign::Left, colour);
    DrawTopTenText(canvas, Q(row.Name), TopTenNameX, TopTenNameX, row.Y, TAlign::Left, colour);
    DrawTopTenText(canvas, Q(row.Score), TopTenScoreRight, TopTenScoreRight, row.Y, TAlign::Right, colour);
  }
  if (!lines)
    DrawTopTenText(canvas, Q(LangText(TxtTopTenUnreadable)), TopTenTitleX1, TopTenScoreX2,
                   rows[10].Y + 35, TAlign::Centre, heading);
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
