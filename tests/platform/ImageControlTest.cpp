/*
 * Tests of TImageControl: its Picture follows the bounds it is given and starts white, takes
 * drawing through Canvas, is shown when the widget is grabbed, keeps the pixels that old and new
 * sizes share when resized, and reports mouse presses in picture pixels.
 */
#include "platform/ImageControl.h"

#include <gtest/gtest.h>

#include <QTest>

namespace {

TEST(ImageControl, KeepsItsPixelsAndShowsThem) {
  TImageControl image;
  image.SetBounds(0, 0, 40, 20);
  ASSERT_EQ(image.Picture.size(), QSize(40, 20));
  EXPECT_EQ(image.Picture.pixel(10, 10), qRgb(255, 255, 255));
  image.Canvas.Pen.Color = Qt::red;
  image.Canvas.MoveTo(0, 5);
  image.Canvas.LineTo(40, 5);
  // A paint copies the picture; drawing into it again needs no paint event.
  const QImage shown = image.grab().toImage().convertToFormat(QImage::Format_RGB32);
  EXPECT_EQ(shown.pixel(7, 5), qRgb(255, 0, 0));
  // The line at y 5 is one pixel thick, so row 6 stays white.
  EXPECT_EQ(shown.pixel(7, 6), qRgb(255, 255, 255));
  image.grab();
  // The line drawn to x 40 reaches the last column, 39.
  EXPECT_EQ(image.Picture.pixel(39, 5), qRgb(255, 0, 0));
}

TEST(ImageControl, ResizingKeepsTheSharedPixels) {
  TImageControl image;
  image.SetBounds(0, 0, 4, 4);
  image.Canvas.SetPixel(3, 3, Qt::blue);
  // Shrinking to two rows drops row 3, so the blue pixel at (3, 3) is lost.
  image.SetPictureSize(6, 2);
  EXPECT_EQ(image.Picture.size(), QSize(6, 2));
  image.SetPictureSize(6, 6);
  EXPECT_EQ(image.Picture.pixel(3, 3), qRgb(255, 255, 255));  // that row went with the 2-pixel height
  image.Canvas.SetPixel(5, 5, Qt::blue);
  image.SetPictureSize(8, 8);
  EXPECT_EQ(image.Picture.pixel(5, 5), qRgb(0, 0, 255));
  EXPECT_EQ(image.Picture.pixel(7, 7), qRgb(255, 255, 255));
}

TEST(ImageControl, ReportsClicksAndMouseInPicturePixels) {
  TImageControl image;
  image.SetBounds(0, 0, 50, 50);
  int clicks = 0;
  QPoint down;
  image.OnClick = [&] { ++clicks; };
  image.OnMouseDown = [&](Qt::MouseButton, int x, int y) { down = QPoint(x, y); };
  QTest::mouseClick(&image, Qt::LeftButton, Qt::NoModifier, QPoint(12, 34));
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(down, QPoint(12, 34));
  // A right-button click reaches no OnClick, so the count stays at one.
  QTest::mouseClick(&image, Qt::RightButton, Qt::NoModifier, QPoint(1, 1));
  EXPECT_EQ(clicks, 1);
}

}  // namespace
