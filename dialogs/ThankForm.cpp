/*
 * Builds the thanks dialog. The constructor only lays out empty controls; FormShow fills all of
 * their content on every Show event: the caption, a red heading, a pink bar, and pictures with
 * lines of text painted onto them. Each of the four services gets a titled box with a read-only
 * edit holding its account text. That text is descrambled from ThankAccountCodes with
 * PromoScrambleKey, converted to UTF-8 and set in a font that fits the edit. FormThank names the
 * live form from its construction to its destruction, and ShowThankForm keeps the form only while
 * exec runs.
 */
#include "dialogs/ThankForm.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>

#include "base/Descramble.h"
#include "base/State.h"
#include "base/Words.h"
#include "dialogs/FormKit.h"
#include "platform/Fonts.h"
#include "platform/Forms.h"
#include "platform/ImageControl.h"
#include "platform/QtText.h"
#include "platform/TextFit.h"
#include "table/TableLayout.h"
#include "ui/CanvasRoutines.h"
#include "ui/HelpKey.h"
#include "ui/ZorCardsButton.h"

namespace {

// One line centred across a picture from y down to bottom.
void CentredLine(TCanvas& canvas, const QString& text, int width, int y, int bottom) {
  // The font is fitted to the band from y down to bottom across the whole width, and the line is
  // then centred in it.
  FitCanvasFont(canvas, text, QRect(0, y, width, bottom - y));
  DrawTextCentered(text, 0, width, y, canvas);
}

// One account's place: the letter used in its object names, and the rectangles of its title
// picture, its box picture and its edit.
struct TAccountPlace {
  const char* Letter;
  QRect Title, Box, Edit;
};
// Indexed by k 0..3, in step with kServiceNames and ThankAccountCodes.
const TAccountPlace kAccounts[4] = {
    {"Y", {40, 155, 160, 20}, {30, 180, 180, 70}, {44, 205, 155, 28}},
    {"Z", {280, 155, 160, 20}, {270, 180, 180, 70}, {295, 205, 145, 28}},
    {"E", {40, 265, 160, 20}, {30, 290, 180, 70}, {55, 315, 145, 28}},
    {"R", {285, 265, 160, 20}, {270, 290, 180, 70}, {290, 317, 145, 28}},
};
// What a frameless edit keeps clear on its left and right.
constexpr int kEditMargins = 6;

const TWordEntry* const kServiceNames[4] = {&TxtPayMethod1, &TxtPayMethod2, &TxtPayMethod3, &TxtPayMethod4};

}  // namespace

constexpr int kThanksHelpTopic = 40;

TFormThank::TFormThank(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FormThank"));
  SetFixedDialogFrame(this, 480, 400);
  // The about box's help speaks of the thanks too.
  SetWindowHelpTopic(this, kThanksHelpTopic);
  Image1 = MakeImage(this, QStringLiteral("Image1"), QRect(5, 5, 48, 48));
  Label1 = new QLabel(this);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->setGeometry(55, 15, 420, 30);
  Label1->setAlignment(Qt::AlignCenter);
  QPalette red = Label1->palette();
  red.setColor(QPalette::WindowText, Qt::red);
  Label1->setPalette(red);
  Panel1 = new QFrame(this);
  Panel1->setObjectName(QStringLiteral("Panel1"));
  Panel1->setGeometry(5, 55, 470, 6);
  Panel1->setAutoFillBackground(true);
  ImageBg = MakeImage(this, QStringLiteral("ImageBg"), QRect(65, 65, 350, 80));
  for (size_t k = 0; k < 4; ++k) {
    const TAccountPlace& a = kAccounts[k];
    TitleImages[k] = MakeImage(this, QStringLiteral("Image%11").arg(QLatin1String(a.Letter)), a.Title);
    BoxImages[k] = MakeImage(this, QStringLiteral("Image%12").arg(QLatin1String(a.Letter)), a.Box);
    Edits[k] = new QLineEdit(this);
    Edits[k]->setObjectName(QStringLiteral("Edit%1").arg(QLatin1String(a.Letter)));
    Edits[k]->setGeometry(a.Edit);
    // The edits are read-only, frameless and on a white base, so the text lies flat on the box
    // picture and cannot be changed.
    Edits[k]->setReadOnly(true);
    Edits[k]->setFrame(false);
    QPalette white = Edits[k]->palette();
    white.setColor(QPalette::Base, Qt::white);
    Edits[k]->setPalette(white);
  }
  Button1 = MakeOkButton(this, QRect(5, 365, 470, 30));
  connect(Button1, &QPushButton::clicked, this, &TFormThank::Button1Click);
  // FormThank is set here and cleared by the destructor.
  FormThank = this;
}

TFormThank::~TFormThank() {
  // The pointer is cleared only while it still names this form.
  if (FormThank == this) FormThank = nullptr;
}

void TFormThank::FormShow() {
  setWindowTitle(Text(TxtThankTitle));
  Label1->setText(Text(TxtThankLine1));
  QPalette bar = Panel1->palette();
  bar.setColor(QPalette::Window, QColor(255, 200, 200));
  Panel1->setPalette(bar);

  SetArrowCursor(this);
  SetHandCursor(Button1);
  for (QLineEdit* edit : Edits) SetHandCursor(edit);

  const QString large = QString::fromStdString(FontLarge);
  Button1->setFont(MakeFont(large, ScaleFontSize(20, "decor"), true));
  SetDesignFont(Label1, MakeFont(large, ScaleFontSize(28, "serif"), true));

  ShowPicture(*Image1, "AdvGiftG");
  ShowPicture(*ImageBg, "AdvBar3");
  TCanvas& bg = ImageBg->Canvas;
  bg.Brush.Style = TBrushStyle::Clear;
  bg.Font.Name = large;
  bg.Font.Height = 18;
  bg.Font.Bold = true;
  bg.Font.Italic = true;
  bg.Font.Color = QColor(128, 0, 0);
  // Two lines on the 80-pixel-high bar picture: the first in the band from y 20 to 40, the second
  // from 40 to 80.
  CentredLine(bg, Text(TxtThankLine2), 350, 20, 40);
  CentredLine(bg, Text(TxtThankLine3), 350, 40, 80);
  ImageBg->Refresh();

  for (size_t k = 0; k < 4; ++k) {
    ShowPicture(*BoxImages[k], "AdvBar4");
    ShowPicture(*TitleImages[k], "SPRed");
    TCanvas& title = TitleImages[k]->Canvas;
    title.Brush.Style = TBrushStyle::Clear;
    title.Font.Name = QString::fromStdString(FontSmall);
    title.Font.Height = 18;
    title.Font.Bold = true;
    title.Font.Color = Qt::white;
    // The service name is centred across the 160-pixel title picture, from y 1 to 20.
    CentredLine(title, Text(*kServiceNames[k]), 160, 1, 20);
    TitleImages[k]->Refresh();
    const QString account = QString::fromStdString(AnsiToUtf8(DescrambleText(ThankAccountCodes[k], PromoScrambleKey)));
    // The whole text in view: the box's font, or a smaller one where it is
    // wider than the box less the edit's own margins.
    const QFont design = MakeFont(QStringLiteral("MS Sans Serif"), k == 3 ? 14 : 16, true);
    // The room is the edit's width less 6 pixels: a 155-wide edit leaves 149 for the text.
    Edits[k]->setFont(FitFont(design, account, Edits[k]->size() - QSize(kEditMargins, 0)));
    Edits[k]->setText(account);
    // Cursor position 0 keeps the start of the text in view even when it is still wider than the
    // edit.
    Edits[k]->setCursorPosition(0);
  }
}

void TFormThank::Button1Click() { accept(); }

bool TFormThank::event(QEvent* event) {
  // On Show the form is centred and then filled, before the base class handles the event.
  if (event->type() == QEvent::Show) {
    CentreOnMainForm(this);
    FormShow();
  }
  return QDialog::event(event);
}

void ShowThankForm() {
  // Freed as soon as it closes: the next opening builds it again.
  TFormThank form(MainForm);
  form.exec();
}
