// The ramp of the statistics cells: its end rows, its rounding and its edges.
#include "ui/StatGradient.h"

#include <gtest/gtest.h>

#include <QImage>

namespace {

TEST(StatGradient, ColourOfEachRow) {
  struct TCase {
    QColor From, To;
    int H, I;
    QColor Expected;
  };
  const QColor green(200, 255, 200), white(255, 255, 255);
  const TCase cases[] = {
      {green, white, 24, 0, green},                    // the top row is the row colour
      {green, white, 24, 23, white},                   // the bottom row is white
      {green, white, 24, 11, QColor(226, 255, 226)},   // 200 + 55 / 23 * 11 = 226.3
      {green, white, 3, 1, QColor(228, 255, 228)},     // 227.5 goes to the even 228
      {QColor(0, 0, 0), white, 3, 1, QColor(128, 128, 128)},  // 127.5 -> 128
      {QColor(1, 3, 5), QColor(0, 0, 0), 3, 1, QColor(0, 2, 2)},  // 0.5 -> 0, 1.5 -> 2, 2.5 -> 2
      {green, white, 1, 0, green},                     // one row: the row colour alone
  };
  for (const TCase& c : cases)
    EXPECT_EQ(StatGradientColour(c.From, c.To, c.H, c.I), c.Expected) << c.H << "/" << c.I;
}

TEST(StatGradient, FillsTheCellRowByRow) {
  QImage image(20, 30, QImage::Format_RGB32);
  image.fill(Qt::black);
  TCanvas canvas(&image);
  canvas.Brush.Color = Qt::blue;
  canvas.Brush.Style = TBrushStyle::Clear;
  const QColor from(255, 200, 200);
  StatGradientRect(from, Qt::white, 2, 3, 12, 27, canvas);  // 10 by 24
  for (int x : {2, 11}) {
    EXPECT_EQ(image.pixelColor(x, 3), from) << x;
    EXPECT_EQ(image.pixelColor(x, 26), QColor(Qt::white)) << x;
    EXPECT_EQ(image.pixelColor(x, 14), StatGradientColour(from, Qt::white, 24, 11)) << x;
  }
  // Right and bottom edges are exclusive; nothing outside is touched.
  for (const QPoint p : {QPoint(1, 10), QPoint(12, 10), QPoint(5, 2), QPoint(5, 27)})
    EXPECT_EQ(image.pixelColor(p), QColor(Qt::black)) << p.x() << "," << p.y();
  // The canvas's brush is as the caller left it.
  EXPECT_EQ(canvas.Brush.Color, QColor(Qt::blue));
  EXPECT_EQ(canvas.Brush.Style, TBrushStyle::Clear);

  // An empty or upside-down rectangle draws nothing; one row draws the
  // row colour.
  const QImage before = image;
  StatGradientRect(from, Qt::white, 0, 5, 20, 5, canvas);
  StatGradientRect(from, Qt::white, 0, 9, 20, 4, canvas);
  EXPECT_EQ(image, before);
  StatGradientRect(Qt::red, Qt::white, 0, 29, 20, 30, canvas);
  EXPECT_EQ(image.pixelColor(0, 29), QColor(Qt::red));
  EXPECT_EQ(image.pixelColor(19, 29), QColor(Qt::red));
}

}  // namespace
