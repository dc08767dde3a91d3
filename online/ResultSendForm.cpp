/*
 * Runs the result form: the constructor builds and connects the widgets, each showing fills texts,
 * fonts and button states through FormShow, and DrawResultCard redraws the card after anything
 * that can change the passport or the place. The state lives in globals: SendAllowed, ResultSent
 * and PassportPromptPending here, and the passport, WorldScore, WorldPlace and TopTenAddr that it
 * reads. Button1Click posts the record and stores the place the server answers with; Button2Click
 * opens the passport dialog and checks again whether sending is allowed.
 */
#include "online/ResultSendForm.h"

#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPalette>
#include <QTimer>

#include "base/PassportText.h"
#include "base/State.h"
#include "base/Words.h"
#include "dialogs/FormKit.h"
#include "online/RecordPageDraw.h"
#include "online/RecordPages.h"
#include "online/RecordsClient.h"
#include "platform/Fonts.h"
#include "platform/Forms.h"
#include "platform/ImageControl.h"
#include "platform/QtText.h"
#include "platform/TextFit.h"
#include "table/OpenersAndHooks.h"
#include "table/TableLayout.h"
#include "table/TablePictures.h"
#include "ui/CanvasRoutines.h"
#include "ui/LinkMessage.h"
#include "ui/ZorCardsButton.h"

namespace {

// Ratings 2 and 3 pass; any other rating blocks sending.
bool DoubtfulOrGood(const AnsiText& text, int kind) {
  const auto rating = RatePassportText(text, kind);
  return rating == 2 || rating == 3;
}

}  // namespace

bool PassportAllowsSending(bool afterPassportDialog) {
  // After the dialog the nick must rate 3, while the city may still rate 2 or 3.
  const bool nick = afterPassportDialog ? RatePassportText(Nick, 1) == 3 : DoubtfulOrGood(Nick, 1);
  return nick && DoubtfulOrGood(City, 2);
}

TFormServerWrite::TFormServerWrite(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FormServerWrite"));
  setAttribute(Qt::WA_DeleteOnClose);
  SetFixedDialogFrame(this, 325, 572);
  setWindowTitle(Text(TxtRedozIvuVod));
  // These globals are reset for each new form, so each opening may send once and prompt once.
  ResultSent = false;
  PassportPromptPending = true;

  Label0 = MakeTitleLabel(this, "Label0", QRect(55, 5, 265, 48), QColor(128, 0, 0));
  // The red bar runs across the window, inside it.
  Panel1 = MakeRedBar(this, QRect(5, 55, 315, 6));
  Image1 = MakeImage(this, "Image1", QRect(5, 5, 48, 48));
  Image2 = MakeImage(this, "Image2", QRect(5, 65, ResultCardWidth, ResultCardHeight));
  Button1 = MakeRedButton(this, "Button1", QRect(5, 468, 315, 30));
  Button1->GrayDis = true;
  Button2 = MakeRedButton(this, "Button2", QRect(5, 503, 315, 30));
  Button3 = MakeRedButton(this, "Button3", QRect(5, 538, 315, 30));
  connect(Button1, &QPushButton::clicked, this, &TFormServerWrite::Button1Click);
  connect(Button2, &QPushButton::clicked, this, &TFormServerWrite::Button2Click);
  connect(Button3, &QPushButton::clicked, this, &QDialog::accept);
}

void TFormServerWrite::FormShow() {
  SetArrowCursor(this);
  for (TZorCardsButton* b : {Button1, Button2, Button3}) SetHandCursor(b);
  Button1->setText(Text(TxtSend));
  Button2->setText(Text(TxtPersonalData));
  Button3->setText(Text(TxtClose));
  const QString small = QString::fromStdString(FontSmall);
  setFont(MakeFont(small, ScaleFontSize(20, "serif")));
  for (TZorCardsButton* b : {Button1, Button2, Button3}) b->setFont(MakeFont(small, ScaleFontSize(24, "serif"), true));
  Label0->setText(Text(TxtRedozIvuVod));
  SetDesignFont(Label0, MakeFont(small, ScaleFontSize(28, "serif")));
  Image2->Canvas.Font.Name = small;
  Image2->Canvas.Font.Height = ScaleFontSize(24, "serif");
  DrawImageButton(*Image1, QStringLiteral("Earth48"), false);
  // The passport button works only when PassportOpener is set; Button2Click checks this again.
  Button2->setEnabled(static_cast<bool>(PassportOpener));
  DrawResultCard();
  // At showing, the looser rule applies, with a doubtful nick allowed.
  SendAllowed = PassportAllowsSending(false);
  Button1->setEnabled(SendAllowed);
  if (PassportPromptPending) {
    PassportPromptPending = false;
    // Only the default nick opens the passport dialog unasked. The zero time-out runs it from the
    // event loop, after the form is on the screen, and the card is redrawn once the dialog
    // returns.
    if (Nick == "Incognito" && PassportOpener) {
      // The dialog opens over the form once it is on the screen.
      QTimer::singleShot(0, this, [this] {
        PassportOpener();
        DrawResultCard();
      });
    }
  }
}

void TFormServerWrite::DrawResultCard() {
  TCanvas& canvas = Image2->Canvas;
  // The card is painted first in the palette's button colour, then covered by the stretched
  // GSvitok picture, then by the items.
  canvas.Pen.Color = canvas.Brush.Color = QApplication::palette().color(QPalette::Button);
  canvas.Pen.Style = TPenStyle::Solid;
  canvas.Brush.Style = TBrushStyle::Solid;
  canvas.Rectangle(0, 0, ResultCardWidth, ResultCardHeight);
  canvas.StretchDraw(QRect(0, 0, ResultCardWidth, ResultCardHeight), TablePicture(QStringLiteral("GSvitok")));
  canvas.Font.Bold = false;
  // The braces fill TResultCard in field order: Nick, CountryCode, City, Sex, Score, Place; a
  // WorldPlace of -1 leaves out the place lines.
  DrawPageItems(canvas, ResultCardLayout({Nick, CountryCode, City, Sex, WorldScore, WorldPlace}));
  Image2->Refresh();
}

void TFormServerWrite::Button1Click() {
  bool ok = false;
  // R9 and R10 go out as "#", and the answer is the place.
  const int32_t place = SendWorldRecord(TopTenAddr, Nick, City, CountryCode, Sex, WorldScore, GameId, "#", "#", ok);
  // On a failure WorldPlace is left as it was and Send stays enabled, so the player may try again.
  if (!ok) {
    ShowLinkMessage(Text(TxtCannotWriteResult), QString(), QString());
    return;
  }
  // ResultSent keeps Button2Click from enabling Send again after a success.
  WorldPlace = place;
  Button1->setEnabled(false);
  DrawResultCard();
  ResultSent = true;
}

void TFormServerWrite::Button2Click() {
  if (!PassportOpener) return;
  PlayOpenSound();
  PassportOpener();
  DrawResultCard();
  // After the dialog the stricter rule applies.
  SendAllowed = PassportAllowsSending(true);
  Button1->setEnabled(SendAllowed && !ResultSent);
}

void TFormServerWrite::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // The form is centred first, and FormShow then runs at every showing.
  CentreOnMainForm(this);
  FormShow();
}

void TFormServerWrite::keyPressEvent(QKeyEvent* event) {
  // Esc does not close this form: a result not yet sent would be lost.
  if (event->key() == Qt::Key_Escape) {
    // Accepting the event swallows Esc; every other key goes to QDialog.
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

void ShowServerWriteForm() {
  // FormServerWrite points at the form while it lives. WA_DeleteOnClose frees the form when it
  // closes, and the destroyed handler clears the pointer only if it still names this form. exec
  // blocks until the form closes.
  auto* form = new TFormServerWrite(MainForm);
  FormServerWrite = form;
  QObject::connect(form, &QObject::destroyed, [form] {
    if (FormServerWrite == form) FormServerWrite = nullptr;
  });
  form->exec();
}
