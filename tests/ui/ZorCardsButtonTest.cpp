/*
 * Tests for TZorCardsButton and the free functions it draws with: the row colour tables and cap
 * images of each height, the face at rest, recolouring into each scheme with lightening, the
 * pressed offset and focus contour, caption colours under hover and when disabled, the other
 * heights, double-clicks, glyph placement and owner drawing. Render paints the whole button over a
 * background colour, while DrawButtonFace paints into a given image with an explicit
 * TOwnerDrawState. Pixels that still equal the background after either call were left untouched by
 * the button.
 */
#include "ui/ZorCardsButton.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QSignalSpy>

namespace {

// Background colour for every render; a pixel equal to it afterwards was not painted by the
// button.
const QColor kBack(10, 20, 30);

// Drops the alpha byte so pixels compare with plain 0xRRGGBB constants.
uint32_t Rgb(const QImage& image, int x, int y) { return image.pixel(x, y) & 0xFFFFFFu; }

// Rows of each height are numbered from 1 to rows, one fewer than the height; row 0 and row rows +
// 1 give 0. The caps are inset pixels wide and rows tall.
TEST(ZorCardsButton, RowTables) {
  struct Case { THeightSB h; int rows; int inset; };
  for (const Case c : {Case{D30, 29, 8}, Case{D45, 44, 13}, Case{D60, 59, 17}}) {
    EXPECT_EQ(ButtonRowColor(c.h, 1), 0x800000u);
    EXPECT_EQ(ButtonRowColor(c.h, c.rows), 0x800000u);
    EXPECT_NE(ButtonRowColor(c.h, c.rows - 1), 0u);
    EXPECT_EQ(ButtonRowColor(c.h, c.rows + 1), 0u);
    EXPECT_EQ(ButtonRowColor(c.h, 0), 0u);
    EXPECT_EQ(ButtonCapInset(c.h), c.inset);
    for (bool right : {false, true}) {
      const QImage& cap = ButtonCap(c.h, right);
      EXPECT_EQ(cap.size(), QSize(c.inset, c.rows));
      // The outer column is the cap's free end: the last column of the right cap and the first of
      // the left one.
      const int outer = right ? c.inset - 1 : 0, inner = right ? 0 : c.inset - 1;
      EXPECT_EQ(qAlpha(cap.pixel(outer, 0)), 0);                // the rounded corner is clear
      EXPECT_EQ(qAlpha(cap.pixel(inner, c.rows / 2)), 255);     // the body side is solid
      EXPECT_EQ(qAlpha(cap.pixel(outer, c.rows / 2)), 255);     // the end reaches the edge mid-height
      // Cap rows map to table rows shifted by one: for D30, image row 14 holds table row 15.
      EXPECT_EQ(cap.pixel(inner, c.rows / 2) & 0xFFFFFFu, ButtonRowColor(c.h, c.rows / 2 + 1));
    }
  }
  // Spot checks of each table's inner rows.
  EXPECT_EQ(ButtonRowColor(D30, 3), 0x875B5Bu);
  EXPECT_EQ(ButtonRowColor(D45, 23), 0x992222u);
  EXPECT_EQ(ButtonRowColor(D60, 30), 0x962121u);
}

// A default button: 100 by 30, red, height D30, no lightening, contour on. Its 29 rows fill y =
// 0..28, so row 29 stays background.
TEST(ZorCardsButton, RedButtonRowsAtRest) {
  TZorCardsButton b;
  ASSERT_EQ(b.size(), QSize(100, 30));
  EXPECT_EQ(b.ColorSB(), DRed);
  EXPECT_EQ(b.HeightSB(), D30);
  EXPECT_EQ(b.KLightSB(), 0);
  EXPECT_TRUE(b.Kontur);
  const QImage image = b.Render(kBack);
  EXPECT_EQ(Rgb(image, 50, 0), 0x800000u);
  EXPECT_EQ(Rgb(image, 50, 2), 0x875B5Bu);
  EXPECT_EQ(Rgb(image, 50, 14), 0x982424u);
  EXPECT_EQ(Rgb(image, 50, 28), 0x800000u);
  for (int y = 0; y <= 28; ++y) {
    // With the 8-pixel D30 cap, x = 8 is the first body column and x = 90 the last; image row y
    // shows table row y + 1.
    EXPECT_EQ(Rgb(image, 8, y), ButtonRowColor(D30, y + 1)) << y;   // first body column
    EXPECT_EQ(Rgb(image, 90, y), ButtonRowColor(D30, y + 1)) << y;  // last body column
  }
  for (int x = 0; x < 100; ++x) EXPECT_EQ(image.pixelColor(x, 29), kBack) << x;  // bottom row
  // The right cap ends at x = 98, so column 99 is never painted.
  for (int y = 0; y < 30; ++y) EXPECT_EQ(image.pixelColor(99, y), kBack) << y;   // right column
  EXPECT_EQ(image.pixelColor(0, 0), kBack);   // behind the left cap's corner
  EXPECT_EQ(image.pixelColor(98, 0), kBack);  // and the right one's
}

// Each scheme maps the red scheme's row-3 gloss and its dark red to its own pair, both through
// RecolorColor and in a rendered button.
TEST(ZorCardsButton, RecolouringEveryScheme) {
  struct Case { TColorSB t; uint32_t row3; uint32_t dark; };
  const Case cases[] = {
      {DRed, 0xE8ADAD, 0x800000},    {DGreen, 0xADE8AD, 0x008000}, {DBlue, 0xADE8E8, 0x008080},
      {DNavy, 0xADADE8, 0x000080},   {DYellow, 0xE8E8AD, 0x808000}, {DViolet, 0xE8ADE8, 0x800080},
      {DOrang, 0xE8A579, 0x803300},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RecolorColor(0xE8ADAD, c.t, 0), c.row3) << int(c.t);
    EXPECT_EQ(RecolorColor(0x800000, c.t, 0), c.dark) << int(c.t);
    TZorCardsButton b;
    b.SetColorSB(c.t);
    EXPECT_EQ(Rgb(b.Render(kBack), 50, 3), c.row3);
  }
  // 0.7 x 145 lies just below 101.5: blue 101, green 101 + 42.
  EXPECT_EQ(RecolorColor(0xCF9191, DOrang, 0), 0xCF8F65u);
  // For the orange scheme, a colour whose red is not its largest channel passes unchanged.
  EXPECT_EQ(RecolorColor(0x80C0FF, DOrang, 0), 0x80C0FFu);  // red not the largest
  // Lightening halves go to the even neighbour: 191.5 to 192, 127.5 to 128.
  EXPECT_EQ(RecolorColor(0x800000, DRed, 50), 0xC08080u);
  EXPECT_EQ(RecolorColor(0x800000, DGreen, 50), 0x80C080u);
  // Lightening of 100 and above gives white.
  EXPECT_EQ(RecolorColor(0x123456, DRed, 100), 0xFFFFFFu);
  EXPECT_EQ(RecolorColor(0x123456, DRed, 250), 0xFFFFFFu);
  TZorCardsButton light;
  light.SetKLightSB(50);
  EXPECT_EQ(Rgb(light.Render(kBack), 50, 0), 0xC08080u);

  // RecolorImage keeps each pixel's alpha and recolours even a fully transparent pixel.
  QImage picture(2, 1, QImage::Format_ARGB32);
  picture.setPixel(0, 0, qRgba(0xE8, 0xAD, 0xAD, 40));
  picture.setPixel(1, 0, qRgba(0x80, 0, 0, 0));
  RecolorImage(picture, DNavy, 0);
  EXPECT_EQ(picture.pixel(0, 0), qRgba(0xAD, 0xAD, 0xE8, 40));
  EXPECT_EQ(picture.pixel(1, 0), qRgba(0, 0, 0x80, 0));
}

// A pressed face is the resting face moved one pixel right and down. Its top row and left column
// stay background.
TEST(ZorCardsButton, PressedShiftsEverythingOnePixel) {
  TZorCardsButton b;
  b.setText(QStringLiteral("Pass"));
  b.SetButtonStyle(true);
  TOwnerDrawState rest, pressed;
  rest.Focused = pressed.Focused = true;
  pressed.Selected = true;
  QImage a(b.size(), QImage::Format_ARGB32_Premultiplied), p(b.size(), QImage::Format_ARGB32_Premultiplied);
  a.fill(kBack);
  p.fill(kBack);
  b.DrawButtonFace(a, b.rect(), rest);
  b.DrawButtonFace(p, b.rect(), pressed);
  for (int y = 0; y < 29; ++y)
    for (int x = 0; x < 99; ++x) ASSERT_EQ(p.pixel(x + 1, y + 1), a.pixel(x, y)) << x << "," << y;
  for (int x = 0; x < 100; ++x) EXPECT_EQ(p.pixelColor(x, 0), kBack);
  for (int y = 0; y < 30; ++y) EXPECT_EQ(p.pixelColor(0, y), kBack);
  // The focus contour: its top edge at y = 4, in the scheme's contour colour.
  EXPECT_EQ(Rgb(a, 50, 4), 0xFFC8C8u);
  EXPECT_EQ(Rgb(p, 51, 5), 0xFFC8C8u);
  // Without the contour, the pixel at y = 4 shows the face's own row 5.
  b.Kontur = false;
  a.fill(kBack);
  b.DrawButtonFace(a, b.rect(), rest);
  EXPECT_EQ(Rgb(a, 50, 4), ButtonRowColor(D30, 5));
}

// LightFont with ColorMouse: entering the button turns the caption yellow.
TEST(ZorCardsButton, CaptionColours) {
  TZorCardsButton b;
  b.setText(QStringLiteral("WWWW"));
  QFont f = b.font();
  f.setPixelSize(20);
  f.setBold(true);
  b.setFont(f);
  b.LightFont = true;
  b.ColorMouse = Qt::yellow;
  const QImage plain = b.Render(kBack);
  QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
  QApplication::sendEvent(&b, &enter);
  ASSERT_TRUE(b.MouseInControl());
  const QImage hover = b.Render(kBack);
  EXPECT_NE(hover, plain);
  int yellow = 0;
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 100; ++x) yellow += Rgb(hover, x, y) == 0xFFFF00u;
  EXPECT_GT(yellow, 10);

  // Disabled without GrayDis: the font colour, even under the mouse.
  b.setEnabled(false);
  // While disabled, the hover colour is ignored even though the mouse is still inside.
  EXPECT_EQ(b.Render(kBack), plain);
  // With GrayDis: the caption in silver, on a face whose gloss, too light
  // for silver, is dimmed; the dark rows keep their colours.
  b.GrayDis = true;
  // The grey render is compared with an enabled, unhovered render in silver, so the only
  // difference left is the dimming of the gloss beneath the caption.
  const QImage grey = b.Render(kBack);
  b.setEnabled(true);
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(&b, &leave);
  EXPECT_FALSE(b.MouseInControl());
  b.SetFontColor(QColor(192, 192, 192));
  const QImage silver = b.Render(kBack);
  EXPECT_EQ(Rgb(silver, 9, 3), 0xE8ADADu);
  EXPECT_EQ(Rgb(grey, 9, 3), DimmedBeneath(0xE8ADAD, DisabledCaptionRgb));
  EXPECT_NE(Rgb(grey, 9, 3), 0xE8ADADu);
  // Row 20 lies in the dark part of the face, which the dimming leaves alone.
  EXPECT_EQ(Rgb(grey, 9, 20), Rgb(silver, 9, 20));
  int silverInk = 0;
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 100; ++x) silverInk += Rgb(grey, x, y) == DisabledCaptionRgb;
  EXPECT_GT(silverInk, 10);
  // A lighter caption keeps a contrast of 3.5 with the dimmed gloss; a
  // darker one leaves it as it is.
  EXPECT_EQ(DimmedBeneath(0x800000, DisabledCaptionRgb), 0x800000u);
  EXPECT_EQ(DimmedBeneath(0xE8ADAD, 0x000000), 0xE8ADADu);
  EXPECT_NE(DimmedBeneath(0xE8ADAD, 0xFFFFFF), 0xE8ADADu);
}

// D45 and D60 set the height to 45 and 60; the last image row stays background, as with D30.
TEST(ZorCardsButton, HeightsAndForeignHeights) {
  TZorCardsButton b;
  b.SetHeightSB(D45);
  EXPECT_EQ(b.height(), 45);
  QImage image = b.Render(kBack);
  EXPECT_EQ(Rgb(image, 50, 22), 0x992222u);
  EXPECT_EQ(Rgb(image, 13, 43), 0x800000u);
  EXPECT_EQ(image.pixelColor(50, 44), kBack);
  b.SetHeightSB(D60);
  EXPECT_EQ(b.height(), 60);
  EXPECT_EQ(Rgb(b.Render(kBack), 50, 29), 0x962121u);
  b.setText(QStringLiteral("Hidden"));
  // 40 is none of the button's heights, so neither the face nor the caption is drawn.
  b.resize(100, 40);  // no height of its own: nothing is painted
  QImage blank(b.size(), QImage::Format_ARGB32_Premultiplied);
  blank.fill(kBack);
  EXPECT_EQ(b.Render(kBack), blank);
}

// The double-click arrives in place of a second press, and its release still completes a second
// click.
TEST(ZorCardsButton, DoubleClickGivesTwoClicks) {
  TZorCardsButton b;
  QSignalSpy clicks(&b, &QPushButton::clicked);
  const QPointF at(20, 10);
  QMouseEvent press(QEvent::MouseButtonPress, at, at, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QMouseEvent release(QEvent::MouseButtonRelease, at, at, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  QMouseEvent dbl(QEvent::MouseButtonDblClick, at, at, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&b, &press);
  QApplication::sendEvent(&b, &release);
  QApplication::sendEvent(&b, &dbl);
  QApplication::sendEvent(&b, &release);
  EXPECT_EQ(clicks.count(), 2);
}

// With GlyphLeft the glyph sits at x = 15 and is centred in the 29 rows: (29 - 10) / 2 = 9.5,
// which rounds to 10.
TEST(ZorCardsButton, GlyphAndOwnDrawing) {
  TZorCardsButton b;
  QImage glyph(10, 10, QImage::Format_ARGB32);
  glyph.fill(qRgb(0, 255, 0));
  b.Glyph = glyph;
  b.Layout = TButtonLayout::GlyphLeft;
  QImage image = b.Render(kBack);
  EXPECT_EQ(Rgb(image, 15, 10), 0x00FF00u);  // at (15, rnd(19 / 2) = 10)
  // The row just above the glyph still shows the face, table row 10.
  EXPECT_EQ(Rgb(image, 15, 9), ButtonRowColor(D30, 10));
  b.Layout = TButtonLayout::GlyphBottom;
  image = b.Render(kBack);
  // GlyphBottom centres the glyph across: (100 - 10) / 2 = 45.
  EXPECT_EQ(Rgb(image, 45, 10), 0x00FF00u);  // x = (100 - 10) / 2
  b.Layout = TButtonLayout::GlyphTop;
  image = b.Render(kBack);
  EXPECT_NE(Rgb(image, 45, 10), 0x00FF00u);

  QRect handed;
  // The handler receives the button, the face rectangle and the state, and draws through the
  // button's Canvas into the image passed to DrawButtonFace.
  b.OnDrawButton = [&](TZorCardsButton* control, QRect& rect, TOwnerDrawState state) {
    EXPECT_EQ(control, &b);
    EXPECT_TRUE(state.Selected);
    handed = rect;
    control->Canvas.SetPixel(2, 2, Qt::cyan);
  };
  QImage own(b.size(), QImage::Format_ARGB32_Premultiplied);
  own.fill(kBack);
  TOwnerDrawState pressed;
  pressed.Selected = true;
  b.DrawButtonFace(own, b.rect(), pressed);
  // When pressed, the rectangle handed over is the button's rectangle moved by the one-pixel press
  // offset.
  EXPECT_EQ(handed, QRect(1, 1, 100, 30));
  EXPECT_EQ(Rgb(own, 2, 2), 0x00FFFFu);
}

}  // namespace
