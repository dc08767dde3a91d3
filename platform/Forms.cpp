#include "platform/Forms.h"

#include <QApplication>

QWidget* FindOpenForm(const QString& name) {
  const QWidgetList windows = QApplication::topLevelWidgets();
  for (auto it = windows.crbegin(); it != windows.crend(); ++it)
    if ((*it)->isVisible() && (*it)->objectName() == name) return *it;
  return nullptr;
}
