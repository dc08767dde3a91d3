// Leaving the title and waiting for the menu: the title's end runs over
// several turns of the event loop, and the main window says when the menu
// stands whole (MenuReady).
#pragma once

#include <QEventLoop>
#include <QObject>
#include <functional>

#include "shell/MenuHandlers.h"
#include "table/MainForm.h"

// Leaves the title as leave does (a click on it, a key, LeaveTitleScreen by
// default) and serves the event loop until the menu is ready; at once when
// the title was not ending.
inline void LeaveTitleForMenu(const std::function<void()>& leave = [] { LeaveTitleScreen(); }) {
  if (!Form1) return;
  QEventLoop loop;
  const QMetaObject::Connection ready = QObject::connect(Form1, &TForm1::MenuReady, &loop, &QEventLoop::quit);
  leave();
  if (TitleEnding()) loop.exec();
  QObject::disconnect(ready);
}
