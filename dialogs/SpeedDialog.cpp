/*
 * Builds the card-speed dialog: a speed picture, a caption, a slider from 1 to 6 with a digit
 * under each position, and an "Ok" button. Every change of the slider's value writes CardSpeed at
 * once. So each showing first sets the slider from CardSpeed and then runs the change handler
 * itself, and closing needs no separate confirm step. The dialog is made once on demand, parented
 * to the main window, and reused for every modal showing.
 */
#include "dialogs/SpeedDialog.h"

#include <QLabel>
#include <QPainter>
#include <QSlider>

#include "base/State.h"
#include "base/Words.h"
#include "dialogs/FormKit.h"
#include "platform/Fonts.h"
#include "platform/Forms.h"
#include "platform/ImageControl.h"
#include "platform/QtText.h"
#include "platform/TextFit.h"
#include "table/TableLayout.h"
#include "table/TablePictures.h"
#include "ui/HelpKey.h"
#include "ui/ProgramCursors.h"
#include "ui/ZorCardsButton.h"

namespace {

}  // namespace

TFormSpeed::TFormSpeed(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FormSpeed"));
  SetFixedDialogFrame(this, 333, 138);
  SetWindowHelpTopic(this, SpeedHelpTopic);

  Image1 = new TImageControl(this);
  Image1->setObjectName(QStringLiteral("Image1"));
  Image1->SetBounds(5, 5, 128, 128);
  // The picture is first filled with the dialog's window colour, so parts that GSpeed leaves
  // transparent match the dialog around it.
  Image1->Picture.fill(palette().color(QPalette::Window));
  {
    QPainter p(&Image1->Picture);
    p.drawImage(0, 0, TablePicture(QStringLiteral("GSpeed")));
  }

  Label0 = new QLabel(this);
  Label0->setObjectName(QStringLiteral("Label0"));
  Label0->setGeometry(140, 5, 186, 17);

  TrackBar1 = new QSlider(Qt::Horizontal, this);
  TrackBar1->setObjectName(QStringLiteral("TrackBar1"));
  TrackBar1->setGeometry(157, 35, 150, 30);
  // Page step 1 keeps a click beside the thumb to one position, like the arrow keys.
  TrackBar1->setRange(1, 6);
  TrackBar1->setSingleStep(1);
  TrackBar1->setPageStep(1);
  TrackBar1->setTickPosition(QSlider::NoTicks);

  QLabel** digits[6] = {&Label1, &Label2, &Label3, &Label4, &Label5, &Label6};
  for (int i = 0; i < 6; ++i) {
    auto* label = new QLabel(QString::number(i + 1), this);  // the same in every language
    label->setObjectName(QStringLiteral("Label%1").arg(i + 1));
    // Positions are 26 pixels apart: label 1 starts at x 156 and label 6 at 286, each 20 wide,
    // under the slider that spans x 157 to 307.
    label->setGeometry(156 + 26 * i, 65, 20, 20);
    label->setAlignment(Qt::AlignCenter);
    *digits[i] = label;
  }

  Button1 = MakeOkButton(this, QRect(140, 100, 185, 30));

  // Every move of the thumb, by the player or by the showing, is the speed.
  connect(TrackBar1, &QSlider::valueChanged, this, &TFormSpeed::TrackBar1Change);
  connect(Button1, &QPushButton::clicked, this, &TFormSpeed::Button1Click);
  ApplyFonts();
}

void TFormSpeed::ApplyFonts() {
  const QString large = QString::fromStdString(FontLarge);
  Button1->setFont(MakeFont(large, ScaleFontSize(20, "decor"), true));
  const QFont texts = MakeFont(large, ScaleFontSize(16, "serif"));
  // In the largest size of that font that fits each label.
  SetDesignFont(Label0, texts);
  for (QLabel* label : DigitLabels()) SetDesignFont(label, texts);
}

void TFormSpeed::FormShow() {
  TrackBar1->setValue(CardSpeed);
  // The position is the speed even when it did not move (a speed the track
  // bar cannot show comes back as its nearest end).
  TrackBar1Change();
  // A nonzero OwnCursor picks entry 1 of the cursor arrays, and zero picks entry 0.
  const int own = OwnCursor != 0 ? 1 : 0;
  SetControlCursor(this, ArrowCursors[own]);
  SetControlCursor(Button1, HandCursors[own]);
  SetControlCursor(TrackBar1, HandCursors[own]);
  setWindowTitle(Text(TxtChoiceOfSpeed));
  Label0->setText(Text(TxtSelectFlightSpeed));
  // The label is fitted after its text is set, because the text follows the current language.
  FitControlText(Label0);
}

// The slider's range keeps the value within 1..6, so the cast to Byte never overflows.
void TFormSpeed::TrackBar1Change() { CardSpeed = static_cast<Byte>(TrackBar1->value()); }

void TFormSpeed::Button1Click() { accept(); }

void TFormSpeed::showEvent(QShowEvent* event) {
  FormShow();
  QDialog::showEvent(event);
  // The dialog is centred after the base show: a 333 by 138 dialog is moved to the main window's
  // centre less (166, 69).
  if (MainForm) move(MainForm->geometry().center() - QPoint(width() / 2, height() / 2));
}

void CreateFormSpeed() {
  // Only the first call makes the dialog; later calls reuse it.
  if (!FormSpeed) FormSpeed = new TFormSpeed(MainForm);
}

void ShowSpeedDialog() {
  CreateFormSpeed();
  FormSpeed->exec();
}
