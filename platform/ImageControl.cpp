/*
 * Keeps a picture that the program draws into through Canvas at any time; a paint only copies it
 * onto the widget. The picture is first sized when the widget first gets a size, and after that
 * only SetPictureSize or SetBounds changes it. Mouse events are passed on through the On
 * callbacks. A left press followed by a left release inside the widget also counts as a click.
 */
#include "platform/ImageControl.h"

#include <QMouseEvent>
#include <QPainter>

TImageControl::TImageControl(QWidget* parent) : QWidget(parent), Canvas(&Picture) {
  // The picture covers the whole control: nothing behind it needs painting.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMouseTracking(true);  // moves are reported with no button held, too
}

void TImageControl::SetPictureSize(int width, int height) {
  width = std::max(width, 0);
  height = std::max(height, 0);
  if (!Picture.isNull() && Picture.width() == width && Picture.height() == height) return;
  QImage fresh(width, height, QImage::Format_RGB32);
  fresh.fill(Qt::white);
  // A zero width or height leaves a null picture, which the next resize replaces with one at the
  // widget's size.
  if (!Picture.isNull() && width > 0 && height > 0) {
    QPainter p(&fresh);
    // Source mode copies the old pixels as they are, and any part beyond the new size is clipped.
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(0, 0, Picture);
  }
  Picture = fresh;
  update();
}

void TImageControl::SetBounds(int x, int y, int width, int height) {
  setGeometry(x, y, width, height);
  SetPictureSize(width, height);
}

void TImageControl::Refresh() { repaint(); }

void TImageControl::paintEvent(QPaintEvent* event) {
  QPainter p(this);
  p.setCompositionMode(QPainter::CompositionMode_Source);
  // Outside the picture the control shows its window's background colour.
  p.fillRect(rect(), palette().window());
  p.drawImage(0, 0, Picture);
  (void)event;
}

void TImageControl::resizeEvent(QResizeEvent* event) {
  // Only a null picture follows the widget's size; later resizes keep the picture as it is.
  if (Picture.isNull()) SetPictureSize(width(), height());
  QWidget::resizeEvent(event);
}

void TImageControl::mousePressEvent(QMouseEvent* event) {
  // Any press resets the flag, so only a left press can begin a click.
  pressedInside_ = event->button() == Qt::LeftButton;
  if (OnMouseDown) OnMouseDown(event->button(), event->position().toPoint().x(), event->position().toPoint().y());
}

void TImageControl::mouseReleaseEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  if (OnMouseUp) OnMouseUp(event->button(), at.x(), at.y());
  // A click needs a left press and a left release inside the widget, so dragging out before
  // releasing gives none.
  const bool click = pressedInside_ && event->button() == Qt::LeftButton && rect().contains(at);
  pressedInside_ = false;
  if (click && OnClick) OnClick();
}

void TImageControl::mouseMoveEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  if (OnMouseMove) OnMouseMove(at.x(), at.y());
}
