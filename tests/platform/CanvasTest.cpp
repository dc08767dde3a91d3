/*
 * Checks how TCanvas draws onto a QImage: which pixels lines, rectangles, fills and text touch,
 * what a clear pen or brush leaves out, how drawing past the edges is cut off, and how copying,
 * alpha drawing and an injected text width behave. Each test draws on a white picture and compares
 * pixels, so a mark is any pixel that is no longer white.
 */
#include "platform/Canvas.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <vector>

namespace {

// qRgb gives full alpha, which matches what pixel() returns from a Format_RGB32 picture, so these
// compare directly.
const QRgb kWhite = qRgb(255, 255, 255);
const QRgb kRed = qRgb(255, 0, 0);
const QRgb kBlue = qRgb(0, 0, 255);

QImage White(int w, int h) {
  QImage image(w, h, QImage::Format_RGB32);
  image.fill(Qt::white);
  return image;
}

// The pixels of the picture that are not white, as "x,y" pairs in scan order.
std::vector<std::pair<int, int>> Marked(const QImage& image) {
  std::vector<std::pair<int, int>> out;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixel(x, y) != kWhite) out.emplace_back(x, y);
  return out;
}

// The end point is never drawn but the start always is: 5,2 to 1,2 marks 2..5, not 1..4. A line of
// zero length marks nothing. PenPos still moves to the end.
TEST(Canvas, LineToStopsBeforeItsEnd) {
  struct Case { int x1, y1, x2, y2; std::vector<std::pair<int, int>> pixels; };
  const Case cases[] = {
      {1, 2, 5, 2, {{1, 2}, {2, 2}, {3, 2}, {4, 2}}},
      {5, 2, 1, 2, {{2, 2}, {3, 2}, {4, 2}, {5, 2}}},
      {3, 0, 3, 3, {{3, 0}, {3, 1}, {3, 2}}},
      {0, 0, 3, 3, {{0, 0}, {1, 1}, {2, 2}}},
      {2, 2, 2, 2, {}},
  };
  for (const Case& c : cases) {
    QImage image = White(8, 6);
    TCanvas canvas(&image);
    canvas.Pen.Color = Qt::red;
    canvas.MoveTo(c.x1, c.y1);
    canvas.LineTo(c.x2, c.y2);
    EXPECT_EQ(Marked(image), c.pixels) << c.x1 << "," << c.y1 << " to " << c.x2 << "," << c.y2;
    EXPECT_EQ(canvas.PenPos, QPoint(c.x2, c.y2));
  }
}

// Rectangle(1,1,5,4) covers x 1..4 and y 1..3. The pen draws that outline and the brush fills the
// pixels inside it.
TEST(Canvas, RectangleExcludesRightAndBottom) {
  QImage image = White(8, 8);
  TCanvas canvas(&image);
  canvas.Pen.Color = Qt::red;
  canvas.Brush.Color = Qt::blue;
  canvas.Rectangle(1, 1, 5, 4);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) {
      const bool inside = x >= 1 && x <= 4 && y >= 1 && y <= 3;
      const bool edge = inside && (x == 1 || x == 4 || y == 1 || y == 3);
      const QRgb expected = edge ? kRed : inside ? kBlue : kWhite;
      EXPECT_EQ(image.pixel(x, y), expected) << x << "," << y;
    }
}

TEST(Canvas, ClearPenAndClearBrush) {
  QImage image = White(8, 8);
  TCanvas canvas(&image);
  canvas.Pen.Style = TPenStyle::Clear;
  canvas.Brush.Color = Qt::blue;
  canvas.Rectangle(1, 1, 5, 4);  // one pixel smaller each way: 1..3 by 1..2
  std::vector<std::pair<int, int>> expected = {{1, 1}, {2, 1}, {3, 1}, {1, 2}, {2, 2}, {3, 2}};
  EXPECT_EQ(Marked(image), expected);

  // With a clear brush only the outline is drawn. Rectangle(0,0,3,3) covers 0..2, so 2,2 is on the
  // edge and red, while 1,1 inside stays white.
  image = White(8, 8);
  canvas.Pen.Style = TPenStyle::Solid;
  canvas.Pen.Color = Qt::red;
  canvas.Brush.Style = TBrushStyle::Clear;
  canvas.Rectangle(0, 0, 3, 3);
  EXPECT_EQ(image.pixel(1, 1), kWhite);
  EXPECT_EQ(image.pixel(2, 2), kRed);

  image = White(8, 8);
  canvas.Brush.Style = TBrushStyle::Solid;
  // FillRect draws no outline and also leaves out the right and bottom: 2,2 to 4,3 fills only x
  // 2..3 on row 2.
  canvas.FillRect(2, 2, 4, 3);
  expected = {{2, 2}, {3, 2}};
  EXPECT_EQ(Marked(image), expected);
}

// The line crosses the whole row, so both visible end pixels are red. The rectangle's edges all
// lie outside the picture, so its interior pixel 2,2 stays white. Reading a pixel outside the
// picture gives an invalid colour.
TEST(Canvas, DrawingOutsideThePictureIsClipped) {
  QImage image = White(4, 4);
  TCanvas canvas(&image);
  canvas.Pen.Color = Qt::red;
  canvas.MoveTo(-3, 1);
  canvas.LineTo(10, 1);
  canvas.Brush.Style = TBrushStyle::Clear;
  canvas.Rectangle(-5, -5, 20, 20);
  EXPECT_EQ(image.pixel(0, 1), kRed);
  EXPECT_EQ(image.pixel(3, 1), kRed);
  EXPECT_EQ(image.pixel(2, 2), kWhite);
  EXPECT_FALSE(canvas.Pixel(4, 0).isValid());
  TCanvas none;
  none.LineTo(3, 3);  // no picture: nothing to do, no crash
  none.TextOut(0, 0, QStringLiteral("x"));
}

// A solid brush paints the text's cell from its top-left corner, so 5,5 is blue and 4,5 is
// untouched. A clear brush leaves only the letters.
TEST(Canvas, TextOutFillsItsCellOnlyWithASolidBrush) {
  QImage opaque = White(60, 30), clear = White(60, 30);
  TCanvas a(&opaque), b(&clear);
  for (TCanvas* c : {&a, &b}) {
    c->Brush.Color = Qt::blue;
    c->Font.Name = QStringLiteral("Arial");
    c->Font.Height = 14;
  }
  b.Brush.Style = TBrushStyle::Clear;
  a.TextOut(5, 5, QStringLiteral("Ab"));
  b.TextOut(5, 5, QStringLiteral("Ab"));
  EXPECT_EQ(opaque.pixel(5, 5), kBlue);  // the cell's top-left corner
  EXPECT_EQ(clear.pixel(5, 5), kWhite);
  EXPECT_EQ(opaque.pixel(4, 5), kWhite);
  EXPECT_FALSE(Marked(clear).empty());  // the letters are there
}

TEST(Canvas, TextWidthCanBeInjected) {
  QImage image = White(10, 10);
  TCanvas canvas(&image);
  EXPECT_GT(canvas.TextWidth(QStringLiteral("Wide text")), canvas.TextWidth(QStringLiteral("i")));
  // With the override set, the width comes only from the function: 3 letters times 7 gives 21.
  canvas.TextWidthOverride = [](const QString& t) { return static_cast<int>(t.size()) * 7; };
  EXPECT_EQ(canvas.TextWidth(QStringLiteral("abc")), 21);
}

// Source and target overlap, and the source is read whole before it is written: red,blue moved one
// to the right gives red,red,blue, not red,red,red.
TEST(Canvas, CopyRectWithinOnePicture) {
  QImage image = White(6, 2);
  TCanvas canvas(&image);
  canvas.SetPixel(0, 0, Qt::red);
  canvas.SetPixel(1, 0, Qt::blue);
  canvas.CopyRect(QRect(1, 0, 2, 1), image, QRect(0, 0, 2, 1));
  EXPECT_EQ(image.pixel(0, 0), kRed);
  EXPECT_EQ(image.pixel(1, 0), kRed);
  EXPECT_EQ(image.pixel(2, 0), kBlue);
}

// A fully transparent pixel leaves the white beneath it, and a fully opaque one replaces it.
TEST(Canvas, DrawBlendsAlpha) {
  QImage image = White(2, 1);
  QImage half(2, 1, QImage::Format_ARGB32);
  half.setPixel(0, 0, qRgba(0, 0, 0, 0));
  half.setPixel(1, 0, qRgba(255, 0, 0, 255));
  TCanvas canvas(&image);
  canvas.Draw(0, 0, half);
  EXPECT_EQ(image.pixel(0, 0), kWhite);
  EXPECT_EQ(image.pixel(1, 0), kRed);
}

}  // namespace
