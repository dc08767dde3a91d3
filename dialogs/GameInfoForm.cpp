#include "dialogs/GameInfoForm.h"

#include <QApplication>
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
#include "platform/TextFit.h"
#include "table/TablePictures.h"
#include "ui/HelpKey.h"
#include "ui/ZorCardsButton.h"

namespace {

constexpr int kCountHelpTopic = 30;
constexpr int kGifStillFrame = 14;
const QColor kPurple(128, 0, 128);
const QColor kMaroon(128, 0, 0);

QString Text(const TWordEntry& entry) { return QString::fromStdString(LangText(entry)); }

QLabel* NewLabel(QWidget* parent, const QString& name, const QColor& colour) {
  auto* label = new QLabel(parent);
  label->setObjectName(name);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, colour);
  label->setPalette(palette);
  return label;
}

constexpr int kTitleY[8] = {0, 96, 116, 158, 185, 217, 247, 277};
constexpr int kValueY[8] = {0, 88, 123, 150, 177, 209, 239, 269};
// A title sizes to its text, but reaches no further than the values' column.
constexpr int kTitleX = 63, kValueX = 199;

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
    value->setGeometry(kValueX, kValueY[i], 73, 25);
    value->setAlignment(Qt::AlignRight | Qt::AlignTop);
    LabelB[static_cast<size_t>(i)] = value;
  }
  // The cycle's title is the one that wraps to two lines.
  LabelA[2]->setWordWrap(true);
  LabelA[2]->resize(123, 30);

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
  for (int i = 1; i <= 7; ++i) {
    SetDesignFont(LabelA[static_cast<size_t>(i)], MakeFont(small, titleHeight));
    SetDesignFont(LabelB[static_cast<size_t>(i)], MakeFont(small, valueHeight));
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
  for (int i = 1; i <= 7; ++i) {
    LabelB[static_cast<size_t>(i)]->setText(QString::fromStdString(*values[i]));
    FitControlText(LabelB[static_cast<size_t>(i)]);
  }
  setWindowTitle(Text(TxtInfoPlayer) + QString::fromStdString(AnsiToUtf8(PlayerName)));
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
  for (int i = 1; i <= 7; ++i) {
    QLabel* title = LabelA[static_cast<size_t>(i)];
    title->setText(Text(*titles[i]));
    if (i != 2) {
      // The others size to their text in their font, up to the values.
      const QSize extent = TextExtent(DesignFont(title), title->text());
      title->resize(std::min(extent.width(), kValueX - kTitleX), extent.height());
    }
    FitControlText(title);
  }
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
