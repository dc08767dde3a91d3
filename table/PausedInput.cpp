#include "table/PausedInput.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QPointer>

#include "table/MainForm.h"

namespace {

bool Going = false;

}  // namespace

void LetPausedInputGo() {
  if (Going || !Form1) return;
  const QPointer<TZorCardsButton> buttons[2] = {Form1->Button7, Form1->Button8};
  bool lit[2] = {};
  for (int i = 0; i < 2; ++i) {
    lit[i] = buttons[i]->isEnabled();
    buttons[i]->setEnabled(false);
  }
  Going = true;
  // One pass takes everything queued now; the timers and the sockets wait
  // for the main loop.
  QCoreApplication::processEvents(QEventLoop::X11ExcludeTimers | QEventLoop::ExcludeSocketNotifiers);
  Going = false;
  for (int i = 0; i < 2; ++i)
    if (buttons[i]) buttons[i]->setEnabled(lit[i]);
}

bool PausedInputGoing() { return Going; }
