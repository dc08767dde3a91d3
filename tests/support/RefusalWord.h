// What the word a code-page field says when it refuses a character
// (platform/CodePageField.h) hides of its window: the word may stand only
// where the window draws nothing (no text, card, control or picture), or in
// the field itself.
#pragma once

#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>
#include <sstream>
#include <string>

#include "platform/CodePageField.h"

// Empty when the field's word is shown and hides nothing; else what it
// hides: the pixels under it where the window, drawn without the word,
// differs from its own ground (the window painted without its controls),
// and the controls they belong to.
inline std::string WhatTheWordHides(const QLineEdit* edit) {
  QWidget* window = edit->window();
  QLabel* note = CodePageNote(edit);
  if (!note || !note->isVisibleTo(window)) return "no word is shown";
  const QRect word(note->mapTo(window, QPoint(0, 0)), note->size());
  const QRect field(edit->mapTo(window, QPoint(0, 0)), edit->size());
  if (field.contains(word)) return {};
  note->hide();
  QImage drawn(window->size(), QImage::Format_ARGB32);
  drawn.fill(Qt::black);
  window->render(&drawn);
  QImage ground(window->size(), QImage::Format_ARGB32);
  ground.fill(Qt::black);
  window->render(&ground, QPoint(), QRegion(), QWidget::DrawWindowBackground);
  note->show();
  int hidden = 0;
  QRect where;
  const QRect area = word & window->rect();
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x)
      if (drawn.pixel(x, y) != ground.pixel(x, y)) ++hidden, where |= QRect(x, y, 1, 1);
  if (hidden == 0) return {};
  std::ostringstream s;
  s << "the word at " << word.x() << "," << word.y() << " " << word.width() << "x" << word.height() << " hides "
    << hidden << " drawn pixels of";
  for (const QWidget* w : window->findChildren<QWidget*>()) {
    if (w == note || !w->isVisibleTo(window)) continue;
    if (QRect(w->mapTo(window, QPoint(0, 0)), w->size()).intersects(where))
      s << " " << w->objectName().toStdString() << " (" << w->metaObject()->className() << ")";
  }
  return s.str();
}
