#include "dialogs/FormKit.h"

#include <QDialog>
#include <QLabel>

#include "base/State.h"
#include "platform/Forms.h"
#include "table/TableMessages.h"
#include "ui/ZorCardsButton.h"

void SetFixedDialogFrame(QDialog* dialog, int clientWidth, int clientHeight) {
  dialog->setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                         Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  dialog->setFixedSize(clientWidth, clientHeight);
}

void CentreOnMainForm(QWidget* window) {
  if (MainForm) window->move(MainForm->geometry().center() - QPoint(window->width() / 2, window->height() / 2));
}

TZorCardsButton* MakeOkButton(QWidget* parent, const QRect& place) {
  auto* button = new TZorCardsButton(parent);
  button->setObjectName(QStringLiteral("Button1"));
  button->SetColorSB(DRed);
  button->SetHeightSB(D30);
  button->ColorMouse = Qt::yellow;
  button->LightFont = true;
  button->SetFontColor(Qt::white);
  button->Kontur = true;
  button->setGeometry(place);
  button->setText(QStringLiteral("Ok"));  // the same in every language
  button->setDefault(true);
  return button;
}

void SetArrowCursor(QWidget* widget) { SetControlCursor(widget, ArrowCursors[OwnCursor != 0 ? 1 : 0]); }
void SetHandCursor(QWidget* widget) { SetControlCursor(widget, HandCursors[OwnCursor != 0 ? 1 : 0]); }

QLabel* MakeGifLabel(QWidget* parent, const QRect& place) {
  auto* label = new QLabel(parent);
  label->setObjectName(QStringLiteral("RxGIFAn1"));
  label->setGeometry(place);
  label->setScaledContents(true);
  label->hide();
  return label;
}
