/*
 * Draws the group box by hand. The caption's line height sets where the etched top line runs and
 * where InnerArea starts, and CaptionPlace bounds the caption by the highest child control.
 * paintEvent draws both frame lines with a gap cut for the caption, then the caption text clipped
 * to that place.
 */
#include "platform/GroupFrame.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

#include "platform/TextFit.h"

namespace {

// The caption stands this far in from the frame's left edge, with a gap in
// the line on either side of it.
constexpr int kCaptionInset = 8;
constexpr int kCaptionGap = 2;

}  // namespace

TGroupFrame::TGroupFrame(QWidget* parent) : QGroupBox(parent) {}

void TGroupFrame::SetCaption(const QString& text) {
  setTitle(text);
  FitControlText(this);
}

QRect TGroupFrame::CaptionPlace() const {
  int bottom = height();
  for (const QObject* child : children())
    if (child->isWidgetType()) bottom = std::min(bottom, static_cast<const QWidget*>(child)->y());
  return {kCaptionInset, 0, std::max(0, width() - 2 * kCaptionInset), std::max(0, bottom)};
}

int TGroupFrame::CaptionLineHeight() const {
  return std::max(QFontMetrics(font()).height(), TextExtent(font(), title()).height());
}

QRect TGroupFrame::InnerArea() const {
  const int top = CaptionLineHeight();
  return {FrameLines, top, std::max(0, width() - 2 * FrameLines), std::max(0, height() - FrameLines - top)};
}

void TGroupFrame::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const QPalette::ColorGroup group = isEnabled() ? QPalette::Active : QPalette::Disabled;
  const int line = CaptionLineHeight();
  const QRect place = CaptionPlace();
  const int top = line / 2;
  const int right = width() - 1, bottom = height() - 1;
  // With no caption the gap starts and ends at the right edge, so the top line is drawn unbroken.
  int gapFrom = right, gapTo = right;
  if (!title().isEmpty()) {
    gapFrom = place.left() - kCaptionGap;
    // The gap is as wide as the drawn text, but no wider than its place, plus kCaptionGap on each
    // side.
    gapTo = place.left() + std::min(TextExtent(font(), title()).width(), place.width()) + kCaptionGap;
  }
  for (int k = 0; k < FrameLines; ++k) {
    p.setPen(palette().color(group, k == 0 ? QPalette::Mid : QPalette::Light));
    // Line k is inset k pixels at the left and top, while its right and bottom edges move in by
    // the lines still to come: with 2 lines the dark one ends at right-1 and bottom-1, and the
    // light one at right and bottom.
    const int l = k, t = top + k, r = right - (FrameLines - 1 - k), b = bottom - (FrameLines - 1 - k);
    p.drawLine(l, t, gapFrom, t);
    if (gapTo < r) p.drawLine(gapTo, t, r, t);
    p.drawLine(l, t, l, b);
    p.drawLine(l, b, r, b);
    p.drawLine(r, t, r, b);
  }
  if (title().isEmpty()) return;
  p.setPen(palette().color(group, QPalette::WindowText));
  p.setFont(font());
  p.drawText(QRect(place.left(), 0, place.width(), line), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
             title());
}
