#include "platform/Forms.h"

#include <QApplication>
#include <QDialog>

void SetFixedDialogFrame(QDialog* dialog, int clientWidth, int clientHeight) {
  dialog->setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                         Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  dialog->setFixedSize(clientWidth, clientHeight);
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
