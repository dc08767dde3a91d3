#include "platform/Forms.h"

#include <QApplication>
#include <QDialog>
#include <QPalette>

void SetFixedDialogFrame(QDialog* dialog, int clientWidth, int clientHeight) {
  dialog->setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                         Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  dialog->setFixedSize(clientWidth, clientHeight);
  KeepDisabledTextsReadable(dialog);
}

void KeepDisabledTextsReadable(QWidget* window) {
  QPalette palette = window->palette();
  const QColor grey = QColor::fromRgb(DisabledTextRgb);
  for (const QPalette::ColorRole role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText})
    palette.setColor(QPalette::Disabled, role, grey);
  window->setPalette(palette);
}

void CentreOnMainForm(QWidget* window) {
  if (MainForm) window->move(MainForm->geometry().center() - QPoint(window->width() / 2, window->height() / 2));
}

QWidget* FindOpenForm(const QString& name) {
  const QWidgetList windows = QApplication::topLevelWidgets();
  for (auto it = windows.crbegin(); it != windows.crend(); ++it)
    if ((*it)->isVisible() && (*it)->objectName() == name) return *it;
  return nullptr;
}
