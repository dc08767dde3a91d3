#include "table/PausedInput.h"

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QMouseEvent>
#include <QPointer>

#include "table/MainForm.h"

namespace {

bool Going = false;

// While a pause's input is let go, the table takes only what it always
// took after a pause: a left click on a hand (kept until the step is over)
// and typing in the chat line. Any other click, key or shortcut counts for
// nothing, as a click on a table button does: taken now it would act in the
// middle of the step under way (the table's menu popped up, a card spoken,
// a key's command run).
class TPausedInputFilter : public QObject {
 public:
  explicit TPausedInputFilter(const TForm1& form) : form_(form) {}

  bool eventFilter(QObject* receiver, QEvent* event) override {
    // A window passes its input on to the widget it is for, which judges.
    const bool widget = receiver->isWidgetType();
    switch (event->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick:
        if (IsHand(receiver)) return static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton;
        return widget && receiver != form_.Edit1;
      case QEvent::KeyPress:
      case QEvent::KeyRelease:
        return widget && receiver != form_.Edit1;
      case QEvent::Wheel:
      case QEvent::ContextMenu:
        return widget;
      case QEvent::Shortcut:
        return true;
      default:
        return false;
    }
  }

 private:
  bool IsHand(const QObject* receiver) const {
    return receiver == form_.ImageCards1 || receiver == form_.ImageCards2 || receiver == form_.ImageCards3 ||
           receiver == form_.ImageCards4;
  }

  const TForm1& form_;
};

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
  {
    TPausedInputFilter filter(*Form1);
    QCoreApplication::instance()->installEventFilter(&filter);
    QCoreApplication::processEvents(QEventLoop::X11ExcludeTimers | QEventLoop::ExcludeSocketNotifiers);
    QCoreApplication::instance()->removeEventFilter(&filter);
  }
  Going = false;
  for (int i = 0; i < 2; ++i)
    if (buttons[i]) buttons[i]->setEnabled(lit[i]);
}

bool PausedInputGoing() { return Going; }
