#include "netplay/FormWait.h"

#include <QLabel>
#include <QTimer>

#include "base/State.h"
#include "platform/QtText.h"
#include "rules/GameState.h"
#include "base/Words.h"
#include "dialogs/FormKit.h"
#include "platform/Fonts.h"
#include "platform/Forms.h"
#include "platform/GifLabel.h"
#include "platform/TextFit.h"
#include "ui/HelpKey.h"
#include "ui/ZorCardsButton.h"

namespace {

QLabel* NewLine(QWidget* parent, const char* name, int y) {
  auto* label = new QLabel(parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setGeometry(110, y, 245, 16);
  return label;
}

}  // namespace

TFormWait::TFormWait(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FormWait"));
  SetFixedDialogFrame(this, 457, 70);
  SetWindowHelpTopic(this, 1);
  RxGIFAnimator1 = MakeGifLabel(this, QRect(5, 15, 100, 39));
  Label1 = NewLine(this, "Label1", 3);
  Label2 = NewLine(this, "Label2", 20);
  Label3 = NewLine(this, "Label3", 37);
  // Their captions stay "Ok" and "Cancel" in every language.
  Button1 = MakeRedButton(this, "Button1", QRect(360, 3, 90, 30));
  Button1->setText(QStringLiteral("Ok"));
  Button2 = MakeRedButton(this, "Button2", QRect(360, 37, 90, 30));
  Button2->setText(Text(TxtWaitCancel));
  // A button that cannot be pressed yet shows its caption in grey.
  Button1->GrayDis = true;
  Button2->GrayDis = true;
  connect(Button1, &QPushButton::clicked, this, &TFormWait::Button1Click);
  connect(Button2, &QPushButton::clicked, this, &TFormWait::Button2Click);
  Timer1 = new QTimer(this);
  Timer1->setInterval(1000);
  connect(Timer1, &QTimer::timeout, this, &TFormWait::Timer1Timer);
  Timer1->start();
  ApplyFonts(WaitLabelFontHeight, WaitButtonFontHeight);
  Prepare(true);
}

TFormWait::~TFormWait() {
  if (FormWait == this) FormWait = nullptr;
}

void TFormWait::ApplyFonts(int labelHeight, int buttonHeight) {
  const QString large = QString::fromStdString(FontLarge);
  for (QLabel* l : {Label1, Label2, Label3}) SetDesignFont(l, MakeFont(large, labelHeight));
  for (TZorCardsButton* b : {Button1, Button2}) b->setFont(MakeFont(large, buttonHeight, true));
}

void TFormWait::Prepare(bool host) {
  Label1->setText(Text(host ? TxtWaitingForPlayers : TxtWaitingForGame));
  FitControlText(Label1);
  Label2->hide();
  Label3->hide();
  Button1->setEnabled(false);
  Button2->setEnabled(true);
}

void TFormWait::ShowJoins() {
  Label2->setVisible(NetPeers() >= 0);
  Label3->setVisible(NetPeers() >= 1);
  // Ok once someone can be played with; Cancel only while nobody waits on us.
  Button1->setEnabled(NetPeers() >= 0);
  Button2->setEnabled(NetPeers() < 0);
}

void TFormWait::FormShow() {
  SetArrowCursor(this);
  SetHandCursor(Button1);
  SetHandCursor(Button2);
  setWindowTitle(Text(TxtPleaseWait));
  Label2->setText(Text(TxtSecondPlayerJoined));
  Label3->setText(Text(TxtThirdPlayerJoined));
  FitControlText(Label2);
  FitControlText(Label3);
  ShowGifResource(RxGIFAnimator1, QStringLiteral("GWait"), GifOn != 0, 0);
  RxGIFAnimator1->show();
}

void TFormWait::Timer1Timer() {
  if (NetNoGameHint() != 0 && NetRole() != 1) {
    Label1->setText(Text(TxtNoGamesAvailable));
    FitControlText(Label1);
  }
}

// The buttons act only on the open dialog: a click that comes once it has
// closed would start, or close, a game that has gone on without it.
void TFormWait::Button1Click() {
  if (!isVisible()) return;
  LoginDone = 1;
  ClearGif(RxGIFAnimator1);
  accept();
}

void TFormWait::Button2Click() {
  if (!isVisible()) return;
  if (CancelHook) CancelHook();
  NetStage() = 0;
  ClearGif(RxGIFAnimator1);
  QDialog::reject();
}

void TFormWait::reject() {
  // Esc and the close box are Cancel, and only while Cancel may be pressed.
  if (Button2->isEnabled()) Button2Click();
}

void TFormWait::showEvent(QShowEvent* event) {
  FormShow();
  QDialog::showEvent(event);
  CentreOnMainForm(this);
}

void CreateFormWait() {
  if (!FormWait) FormWait = new TFormWait(MainForm);
}
