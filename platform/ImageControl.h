// An image control: a widget that owns a picture which the program draws
// into at any time, through its canvas, and which the window shows as it
// stands. The pixels stay between paints; a paint only copies the picture.
// Every picture of the program is drawn into one of these, never straight
// onto a window.
#pragma once

#include <QImage>
#include <QWidget>
#include <functional>

#include "platform/Canvas.h"

class TImageControl : public QWidget {
  Q_OBJECT

 public:
  explicit TImageControl(QWidget* parent = nullptr);

  // The picture (opaque, 32 bits a pixel) and the canvas that draws into it.
  // The picture is made white at the control's size the first time the
  // control gets a size; after that it keeps its own size until SetBounds
  // or SetPictureSize changes it.
  QImage Picture;
  TCanvas Canvas;

  // Gives the picture a new size; the pixels both sizes share are kept, new
  // ones are white.
  void SetPictureSize(int width, int height);

  // Places the control in its parent and sizes the control and its picture.
  void SetBounds(int x, int y, int width, int height);

  // Shows the picture now (a repaint, not a queued update).
  void Refresh();

  // Mouse events in picture pixels.
  std::function<void()> OnClick;
  std::function<void(Qt::MouseButton button, int x, int y)> OnMouseDown;
  std::function<void(Qt::MouseButton button, int x, int y)> OnMouseUp;
  std::function<void(int x, int y)> OnMouseMove;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  bool pressedInside_ = false;
};
