// Where the word a code-page field says when it refuses a character
// (platform/CodePageField.h) stands, and what it hides of its window: the
// word stands beside its own field (over it, or a few pixels off one of
// its sides), nearer to it than to any other control, over no other
// control, inside its window, and can be read there.
#pragma once

#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QRawFont>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>

#include "platform/CodePageField.h"
#include "platform/TextFit.h"

// How far off its field's side the word may stand and still be beside it.
inline constexpr int kWordBeside = 4;

// The pixels between two rectangles (across or down, whichever is more);
// -1 where they overlap.
inline int GapBetween(const QRect& a, const QRect& b) {
  if (a.intersects(b)) return -1;
  const int dx = std::max({0, b.left() - a.right() - 1, a.left() - b.right() - 1});
  const int dy = std::max({0, b.top() - a.bottom() - 1, a.top() - b.bottom() - 1});
  return std::max(dx, dy);
}

inline std::string ShowRect(const QRect& r) {
  std::ostringstream s;
  s << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();
  return s.str();
}

// The contrast of two colours, as the text walk measures it.
inline double WordContrast(const QColor& a, const QColor& b) {
  const auto luminance = [](const QColor& c) {
    const auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
  };
  const double x = luminance(a), y = luminance(b);
  return (std::max(x, y) + 0.05) / (std::min(x, y) + 0.05);
}

// Empty when the field's word is shown beside the field, as said above,
// and can be read (its text inside its box, in a size no smaller than
// legible, in a family that has its letters, with a contrast of 3 at the
// least); else what is wrong.
inline std::string WhereTheWordStands(const QLineEdit* edit, int legible = LegiblePixels) {
  QWidget* window = edit->window();
  const QLabel* note = CodePageNote(edit);
  if (!note || !note->isVisibleTo(window)) return "no word is shown";
  const QRect word(note->mapTo(window, QPoint(0, 0)), note->size());
  const QRect field(edit->mapTo(window, QPoint(0, 0)), edit->size());
  std::ostringstream s;
  s << "the word at " << ShowRect(word) << " (its field " << ShowRect(field) << ")";
  const std::string head = s.str();
  if (!window->rect().contains(word)) s << " lies outside its window " << ShowRect(window->rect()) << ";";
  const int own = GapBetween(word, field);
  const bool acrossShared = std::min(word.right(), field.right()) >= std::max(word.left(), field.left());
  const bool downShared = std::min(word.bottom(), field.bottom()) >= std::max(word.top(), field.top());
  if (own > kWordBeside || (own >= 0 && !acrossShared && !downShared))
    s << " stands " << own << "px off its field, not beside it;";
  for (const QWidget* w : window->findChildren<QWidget*>()) {
    if (w == note || w == edit || w->isWindow() || !w->isVisibleTo(window) || w->isAncestorOf(edit) ||
        edit->isAncestorOf(w) || note->isAncestorOf(w))
      continue;
    // The field's own caption may stand as near as the field: the word
    // beside the field is beside its caption too.
    const auto* label = qobject_cast<const QLabel*>(w);
    const bool caption = label && label->buddy() == edit;
    const QRect other(w->mapTo(window, QPoint(0, 0)), w->size());
    const int gap = GapBetween(word, other);
    const std::string name = w->objectName().toStdString() + " (" + w->metaObject()->className() + ") at " +
                             ShowRect(other);
    if (gap < 0)
      s << " covers " << name << ";";
    else if (own >= 0 && gap <= own && !caption)
      s << " stands " << gap << "px off " << name << ", as near as to its field;";
  }
  const int m = note->margin();
  const QRect place = note->contentsRect().adjusted(m, m, -m, -m);
  const int flags = static_cast<int>(note->alignment()) | (note->wordWrap() ? Qt::TextWordWrap : 0);
  const QRect lines = QFontMetrics(note->font()).boundingRect(place, flags, note->text());
  if (!place.contains(lines)) s << " has its text at " << ShowRect(lines) << " in " << ShowRect(place) << ";";
  const int pixels = PixelSizeOf(note->font());
  if (pixels < legible) s << " is written in " << pixels << "px, below the legible " << legible << "px;";
  const QRawFont face = QRawFont::fromFont(note->font());
  for (const char32_t c : note->text().toUcs4())
    if (!QChar::isSpace(c) && !face.supportsCharacter(c)) {
      s << " is written in " << face.familyName().toStdString() << ", which lacks some of its letters;";
      break;
    }
  const double contrast =
      WordContrast(note->palette().color(QPalette::WindowText), note->palette().color(QPalette::Window));
  if (contrast < 3) s << " has a contrast of " << contrast << ";";
  return s.str() == head ? std::string() : s.str();
}

// Empty when the field's word is shown and hides nothing but (part of) its
// own field; else what it hides: the pixels under it where the window,
// drawn without the word, differs from its own ground (the window painted
// without its controls), and the controls they belong to.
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
      if (!field.contains(x, y) && drawn.pixel(x, y) != ground.pixel(x, y)) ++hidden, where |= QRect(x, y, 1, 1);
  if (hidden == 0) return {};
  std::ostringstream s;
  s << "the word at " << ShowRect(word) << " hides " << hidden << " drawn pixels of";
  for (const QWidget* w : window->findChildren<QWidget*>()) {
    if (w == note || !w->isVisibleTo(window)) continue;
    if (QRect(w->mapTo(window, QPoint(0, 0)), w->size()).intersects(where))
      s << " " << w->objectName().toStdString() << " (" << w->metaObject()->className() << ")";
  }
  return s.str();
}
