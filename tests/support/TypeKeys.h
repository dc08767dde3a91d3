// Typing into a widget as a keyboard does: one key press and release per
// character, the character its text (a pair of surrogates one character,
// as a keyboard layout gives an emoji), whatever key it is on.
#pragma once

#include <QApplication>
#include <QKeyEvent>
#include <QString>
#include <QStringView>
#include <QWidget>

inline void TypeKeys(QWidget* widget, const QString& text) {
  for (qsizetype i = 0; i < text.size();) {
    const qsizetype units = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
    const QString one = QStringView(text).mid(i, units).toString();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, one);
    QApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, one);
    QApplication::sendEvent(widget, &release);
    i += units;
  }
}
