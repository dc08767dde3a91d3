#include "dialogs/GameInfoForm.h"

#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <algorithm>
#include <QLabel>
#include <QPalette>

#include "base/State.h"
#include "base/Words.h"
#include "dialogs/FormKit.h"
#include "platform/Fonts.h"
#include "platform/Forms.h"
#include "platform/GifLabel.h"
#include "platform/ImageControl.h"
#include "platform/QtText.h"
#include "platform/TextFit.h"
#include "table/TablePictures.h"
#include "ui/HelpKey.h"
#include "ui/ZorCardsButton.h"

namespace {

constexpr int kCountHelpTopic = 30;
constexpr int kGifStillFrame = 14;
const QColor kPurple(128, 0, 128);
const QColor kMaroon(128, 0, 0);

QLabel* NewLabel(QWidget* parent, const QString& name, const QColor& colour) {
  auto* label = new QLabel(parent);
  label->setObjectName(name);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, colour);
  label->setPalette(palette);
  return label;
}

// Where each row's title starts at the latest, and the columns: a title
// sizes to its text, but reaches no further than the values' column.
constexpr int kTitleY[8] = {0, 96, 116, 158, 185, 217, 247, 277};
constexpr int kTitleX = 40, kValueX = 207, kValueWidth = 73, kValueHeight = 25;
constexpr int kTitleWidth = kValueX - kTitleX;
// The cycle's title takes two lines.
constexpr int kWrappedTitle = 2;

// The largest size of design, not larger, in which text takes no more than
// two lines of its own height in the titles' width.
QFont FitTwoLines(const QFont& design, const QString& text) {
  QFont font = design;
  font.setPixelSize(PixelSizeOf(design));
  while (font.pixelSize() > 1 &&
         !WrappedTextFits(font, text, QSize(kTitleWidth, 2 * QFontMetrics(font).height())))
    font.setPixelSize(font.pixelSize() - 1);
  return font;
}

}  // namespace

TFormCount::TFormCount(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FormCount"));
  SetFixedDialogFrame(this, 325, 445);
  SetWindowHelpTopic(this, kCountHelpTopic);

  Image1 = new TImageControl(this);
  Image1->setObjectName(QStringLiteral("Image1"));
  Image1->SetBounds(5, 5, 315, 400);

  Label1 = NewLabel(this, QStringLiteral("Label1"), kPurple);
  Label1->setGeometry(10, 58, 306, 25);
  Label1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  for (int i = 1; i <= 7; ++i) {
    QLabel* title = NewLabel(this, QStringLiteral("Label%1a").arg(i), kPurple);
    title->move(kTitleX, kTitleY[i]);
    LabelA[static_cast<size_t>(i)] = title;
    QLabel* value = NewLabel(this, QStringLiteral("Label%1b").arg(i), kMaroon);
    value->setGeometry(kValueX, kTitleY[i], kValueWidth, kValueHeight);
    value->setAlignment(Qt::AlignRight | Qt::AlignTop);
    LabelB[static_cast<size_t>(i)] = value;
  }
  // The cycle's title is the one that wraps to two lines.
  LabelA[kWrappedTitle]->setWordWrap(true);
  LabelA[kWrappedTitle]->resize(kTitleWidth, 30);

  RxGIFAn1 = MakeGifLabel(this, QRect(115, 290, 100, 90));
  Button1 = MakeOkButton(this, QRect(5, 410, 315, 30));
  connect(Button1, &QPushButton::clicked, this, &TFormCount::Button1Click);
  ApplyFonts(CountButtonFontHeight, CountHeadingFontHeight, CountTitleFontHeight, CountValueFontHeight);
}

void TFormCount::ApplyFonts(int buttonHeight, int headingHeight, int titleHeight, int valueHeight) {
  const QString small = QString::fromStdString(FontSmall);
  Button1->setFont(MakeFont(QString::fromStdString(FontLarge), buttonHeight, true));
  // Each label in the largest size of its font that fits its place.
  SetDesignFont(Label1, MakeFont(small, headingHeight));
  titleDesign_ = MakeFont(small, titleHeight);
  valueDesign_ = MakeFont(small, valueHeight);
  LayOutRows();
}

// A title fitted alone would come out in its own size, and a value placed
// by its top would stand above or below its title in another family: the
// titles share the largest size in which each fits its place, the values
// the largest in which each fits its column, and each value stands on its
// title's (last) line. A row starts where the design puts it, or lower
// where the one above needs the room.
void TFormCount::LayOutRows() {
  QFont titleFont = titleDesign_, valueFont = valueDesign_;
  for (int i = 1; i <= 7; ++i) {
    if (i != kWrappedTitle) {
      const QFont t = FitFont(titleDesign_, LabelA[static_cast<size_t>(i)]->text(), QSize(kTitleWidth, 1 << 20));
      if (PixelSizeOf(t) < PixelSizeOf(titleFont)) titleFont = t;
    }
    const QFont v = FitFont(valueDesign_, LabelB[static_cast<size_t>(i)]->text(), QSize(kValueWidth, kValueHeight));
    if (PixelSizeOf(v) < PixelSizeOf(valueFont)) valueFont = v;
  }
  // From the size the others share down: a line breaks unevenly from one
  // size to the next.
  titleFont = FitTwoLines(titleFont, LabelA[kWrappedTitle]->text());
  const QFontMetrics titleMetrics(titleFont), valueMetrics(valueFont);
  int bottom = 0;
  for (int i = 1; i <= 7; ++i) {
    QLabel* title = LabelA[static_cast<size_t>(i)];
    QLabel* value = LabelB[static_cast<size_t>(i)];
    const QSize titleSize = i == kWrappedTitle ? QSize(kTitleWidth, 2 * titleMetrics.height())
                                               : TextExtent(titleFont, title->text()).boundedTo(
                                                     QSize(kTitleWidth, 1 << 20));
    const QSize valueSize(kValueWidth, TextExtent(valueFont, value->text()).height());
    // From the title's top to the baseline of its last line.
    const int lastLine = i == kWrappedTitle ? titleMetrics.height() : 0;
    const int baseline = lastLine + titleMetrics.ascent();
    int top = std::max(kTitleY[i], bottom);
    top = std::max(top, bottom + valueMetrics.ascent() - baseline);
    const int valueTop = top + baseline - valueMetrics.ascent();
    title->setGeometry(kTitleX, top, titleSize.width(), titleSize.height());
    value->setGeometry(kValueX, valueTop, valueSize.width(), valueSize.height());
    SetDesignFont(title, titleFont);
    SetDesignFont(value, valueFont);
    bottom = std::max(top + titleSize.height(), valueTop + valueSize.height());
  }
}

void TFormCount::FormShow() {
  RxGIFAn1->setGeometry(115, 290, 100, 90);
  ShowGifResource(RxGIFAn1, QStringLiteral("GGenCount"), GifOn != 0, kGifStillFrame);
  TCanvas& canvas = Image1->Canvas;
  canvas.Pen.Color = canvas.Brush.Color = QApplication::palette().color(QPalette::Button);
  canvas.Pen.Style = TPenStyle::Solid;
  canvas.Brush.Style = TBrushStyle::Solid;
  canvas.Rectangle(0, 0, 315, 400);
  canvas.StretchDraw(QRect(0, 0, 315, 400), TablePicture(QStringLiteral("GSvitok")));
  Image1->Refresh();
}

void TFormCount::FormPaint() {
  RxGIFAn1->show();
  SetArrowCursor(this);
  SetHandCursor(Button1);
  const TCount& c = Count;
  const UText* values[8] = {nullptr,        &c.Count_KonAll, &c.Count_KonCur, &c.Count_ScoBeg,
                            &c.Count_ScoCur, &c.Count_ScoAll, &c.Count_ReiBeg, &c.Count_ReiCur};
  for (int i = 1; i <= 7; ++i) LabelB[static_cast<size_t>(i)]->setText(QString::fromStdString(*values[i]));
  setWindowTitle(Text(TxtInfoPlayer) + QString::fromStdString(AnsiToUtf8(PlayerName())));
  Label1->setText(Text(TxtInfoTitle));
  FitControlText(Label1);
  const TWordEntry* titles[8] = {nullptr,
                                 &TxtInfoDealNumber,
                                 &TxtInfoDealInCycle,
                                 &TxtInfoInitialScore,
                                 &TxtInfoCurrentScore,
                                 &TxtInfoGeneralScore,
                                 &TxtInfoInitialRating,
                                 &TxtInfoCurrentRating};
  for (int i = 1; i <= 7; ++i) LabelA[static_cast<size_t>(i)]->setText(Text(*titles[i]));
  LayOutRows();
}

void TFormCount::Button1Click() {
  ClearGif(RxGIFAn1);
  RxGIFAn1->hide();
  accept();
}

void TFormCount::showEvent(QShowEvent* event) {
  FormShow();
  // Count changes only while the form is closed: its texts are written once
  // per showing.
  FormPaint();
  QDialog::showEvent(event);
  CentreOnMainForm(this);
}

void CreateFormCount() {
  if (!FormCount) FormCount = new TFormCount(MainForm);
}

void ShowGameInfoForm() {
  CreateFormCount();
  FormCount->exec();
}
