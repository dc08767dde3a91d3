#include "dialogs/FormKit.h"

#include <QDialog>
#include <QLabel>

#include "base/State.h"
#include "platform/Forms.h"
#include "table/TableMessages.h"
#include "ui/ZorCardsButton.h"

TZorCardsButton* MakeRedButton(QWidget* parent, const char* name, const QRect& place) {
  auto* button = new TZorCardsButton(parent);
  button->setObjectName(QLatin1String(name));
  button->SetColorSB(DRed);
  button->SetHeightSB(D30);
  button->ColorMouse = Qt::yellow;
  button->LightFont = true;
  button->SetFontColor(Qt::white);
  button->Kontur = true;
  button->setGeometry(place);
  return button;
}

TZorCardsButton* MakeOkButton(QWidget* parent, const QRect& place) {
  TZorCardsButton* button = MakeRedButton(parent, "Button1", place);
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
