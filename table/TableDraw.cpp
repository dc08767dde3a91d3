/*
 * Fills an image with the table colour and the table background picture inside a clip, and draws a
 * picture onto an image's canvas at a destination rectangle, scaling it smoothly only when the
 * sizes differ.
 */
#include "table/TableDraw.h"

#include <QPainter>

#include "base/State.h"
#include "platform/ImageControl.h"
#include "table/MainForm.h"
#include "ui/Pictures.h"

void PaintTableBackground(TImageControl& image, const QRect& clip) {
  QImage& pic = image.Picture;
  if (pic.isNull()) return;
  // The clip is cut down to the picture, so a clip lying wholly outside it leaves the area empty
  // and nothing is painted.
  const QRect area = clip.isNull() ? pic.rect() : clip.intersected(pic.rect());
  if (area.isEmpty()) return;
  QPainter p(&pic);
  p.setClipRect(area);
  p.fillRect(area, Form1 ? Form1->Color : ClGreen);
  // The window colour is filled first so that any part the background picture does not cover still
  // shows the table colour.
  if (Background1 != 0 && !BackgroundJpeg.isNull()) p.drawImage(-image.x(), -image.y(), BackgroundJpeg);
}

void DrawStretched(TImageControl& image, const QRect& dest, const QImage& picture) {
  if (picture.isNull() || dest.isEmpty()) return;
  // At equal sizes the picture is drawn unscaled, which skips a smooth resampling pass.
  if (picture.size() == dest.size()) {
    image.Canvas.Draw(dest.x(), dest.y(), picture);
    return;
  }
  image.Canvas.Draw(dest.x(), dest.y(),
                    picture.scaled(dest.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}
