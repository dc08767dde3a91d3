// The mouse and the keyboard as the window system hands them to the
// program: through Qt's own way in for a platform's events (the functions
// QTest drives a window with), each event delivered at once, a mouse's with
// its time. Qt then does what it does with a real mouse and keyboard: it
// finds the window and the control under the mouse, takes the second of
// two presses close together as a double click, keeps a click away from a
// window that a modal one stands over, and gives the keys to the window
// that has the keyboard and there to its focused control.
#pragma once

#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPointF>
#include <QString>
#include <QTest>
#include <QWidget>
#include <QWindow>

// The window system's clock of the tests' mouse, in ms: each click of a
// test's is stamped anew, well apart from the one before, unless it is made
// as part of a double or triple click (ClickTimes).
inline quint64& WindowSystemClock() {
  static quint64 clock = 1000000;
  return clock;
}

// Clicks the left button times times at a point of a control (its middle
// by default), each press gapMs after the one before: 2 is a double click,
// 3 a triple click for gaps within the double-click time.
inline void ClickTimes(QWidget* control, int times, int gapMs = 90, QPoint point = QPoint(-1, -1)) {
  QWidget* top = control->window();
  QWindow* window = top->windowHandle();
  if (!window) return;
  const QPointF at = control->mapTo(top, point.x() < 0 ? control->rect().center() : point);
  const QPointF global = top->mapToGlobal(at);
  quint64& clock = WindowSystemClock();
  clock += 10000;
  for (int i = 0; i < times; ++i) {
    const auto press = static_cast<int>(clock + static_cast<quint64>(i * gapMs));
    qt_handleMouseEvent(window, at, global, Qt::LeftButton, Qt::LeftButton, QEvent::MouseButtonPress,
                        Qt::NoModifier, press);
    qt_handleMouseEvent(window, at, global, Qt::NoButton, Qt::LeftButton, QEvent::MouseButtonRelease,
                        Qt::NoModifier, press + gapMs / 3);
  }
  clock += static_cast<quint64>(times * gapMs);
}

// The key a keyboard sends for a character of text typed: letters and
// digits their own keys, a space the space bar, "\r" Return; any other
// character a key Qt does not name, with the character its text.
inline Qt::Key KeyOfCharacter(QChar c) {
  const QChar upper = c.toUpper();
  if (upper >= QLatin1Char('A') && upper <= QLatin1Char('Z'))
    return static_cast<Qt::Key>(Qt::Key_A + (upper.unicode() - 'A'));
  if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) return static_cast<Qt::Key>(Qt::Key_0 + (c.unicode() - '0'));
  if (c == QLatin1Char(' ')) return Qt::Key_Space;
  if (c == QLatin1Char('\r')) return Qt::Key_Return;
  return Qt::Key_unknown;
}

// Types text on the keyboard: each character a key's press and release,
// to the window that has the keyboard now, as the window system sends them.
inline void TypeOnKeyboard(const QString& text) {
  for (const QChar c : text) {
    QWindow* window = QGuiApplication::focusWindow();
    if (!window) return;
    const Qt::Key key = KeyOfCharacter(c);
    qt_handleKeyEvent(window, QEvent::KeyPress, key, Qt::NoModifier, QString(c));
    qt_handleKeyEvent(window, QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
  }
}

// Text typed on the keyboard while the program does not take its input
// (a pause): each key's press and release queued for the window, which
// takes them, and gives them to its focused control, when its event loop
// next comes to them.
inline void QueueTyping(QWindow* window, const QString& text) {
  for (const QChar c : text) {
    const Qt::Key key = KeyOfCharacter(c);
    for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease})
      QCoreApplication::postEvent(window, new QKeyEvent(type, key, Qt::NoModifier, QString(c)));
  }
}
