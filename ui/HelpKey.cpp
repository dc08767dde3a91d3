/*
 * Keeps each window's help topic as a dynamic property and gives the window one F1 shortcut that
 * reads the property when pressed, so a later change of topic needs no reconnection.
 */
#include "ui/HelpKey.h"

#include <QKeySequence>
#include <QShortcut>
#include <QVariant>
#include <QWidget>

namespace {
const char* const kTopicProperty = "HelpTopic";
}

// With no opener installed, nothing opens and false is returned.
bool ShowHelpTopic(int topic) { return HelpTopicOpener ? HelpTopicOpener(topic) : false; }

bool ShowHelpContents() { return ShowHelpTopic(HelpContentsTopic); }

void SetWindowHelpTopic(QWidget* window, int topic) {
  window->setProperty(kTopicProperty, topic);
  // On a repeat call only the property changes: the named direct-child shortcut shows that F1 is
  // already wired.
  if (window->findChild<QShortcut*>(QStringLiteral("HelpKey"), Qt::FindDirectChildrenOnly)) return;
  auto* key = new QShortcut(QKeySequence(Qt::Key_F1), window);
  key->setObjectName(QStringLiteral("HelpKey"));
  key->setContext(Qt::WindowShortcut);
  QObject::connect(key, &QShortcut::activated, window, [window] { ShowHelpTopic(WindowHelpTopic(window)); });
}

int WindowHelpTopic(const QWidget* window) {
  const QVariant topic = window->property(kTopicProperty);
  // A window that never set a topic opens the contents page.
  return topic.isValid() ? topic.toInt() : HelpContentsTopic;
}
