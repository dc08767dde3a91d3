// A drawing surface over a picture, with the pen, brush and font that the
// drawing code sets before it draws, as a window system's canvas has them.
//
// Pixel rules (they decide where every frame and panel ends):
// - LineTo draws from the pen position up to, but not including, its end
//   point; Rectangle, FillRect and RoundRect cover x1..x2-1 and
//   y1..y2-1: the right and bottom edges are exclusive.
// - One-pixel lines and rectangles are set pixel by pixel, never through an
//   antialiasing painter, so the same call always gives the same pixels.
// - TextOut puts the top of the text cell at y; with a solid brush the cell
//   is first filled with the brush colour, with a clear brush it is not.
//   Texts are measured and drawn in the font's ToQFontFor the text.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>
#include <functional>

enum class TPenStyle { Solid, Clear };
enum class TBrushStyle { Solid, Clear };

struct TPen {
  QColor Color = Qt::black;
  int Width = 1;
  TPenStyle Style = TPenStyle::Solid;
};

struct TBrush {
  QColor Color = Qt::white;
  TBrushStyle Style = TBrushStyle::Solid;
};

struct TFont {
  QString Name = QStringLiteral("MS Sans Serif");  // as the program names it; mapped when drawn
  int Height = 11;                                  // pixels
  QColor Color = Qt::black;
  bool Bold = false;
  bool Italic = false;
  bool Underline = false;
  QFont ToQFont() const;
  // The font that draws text: ToQFont, in a family that has all the text's
  // letters where its own lacks some (FontWithLettersOf), so that a name in
  // other letters than the language's is drawn in one family.
  QFont ToQFontFor(const QString& text) const;
};

// Every text a canvas writes (its picture, the text cell's rectangle, the
// text and the font), told as the letters are about to be drawn, over their
// ground: tests follow the pictures' texts here.
inline std::function<void(const QImage* picture, const QRect& cell, const QString& text, const QFont& font)>
    CanvasTextObserver;

class TCanvas {
 public:
  explicit TCanvas(QImage* image = nullptr) : image_(image) {}
  void Attach(QImage* image) { image_ = image; }
  QImage* Image() const { return image_; }

  TPen Pen;
  TBrush Brush;
  TFont Font;
  QPoint PenPos;

  // Replaces the measured width of a text (tests place text without
  // depending on the fonts installed).
  std::function<int(const QString&)> TextWidthOverride;

  void MoveTo(int x, int y) { PenPos = QPoint(x, y); }
  void LineTo(int x, int y);
  void Rectangle(int x1, int y1, int x2, int y2);
  void FillRect(int x1, int y1, int x2, int y2);
  void RoundRect(int x1, int y1, int x2, int y2, int ellipseWidth, int ellipseHeight);

  // An invalid colour outside the picture.
  QColor Pixel(int x, int y) const;
  void SetPixel(int x, int y, const QColor& color);

  void TextOut(int x, int y, const QString& text);
  int TextWidth(const QString& text) const;
  int TextHeight(const QString& text) const;

  // Pictures: Draw blends a picture's alpha over what is there; StretchDraw
  // does the same scaled to dest (nearest pixel); CopyRect replaces dest
  // with the source rectangle, alpha included.
  void Draw(int x, int y, const QImage& picture);
  void StretchDraw(const QRect& dest, const QImage& picture);
  void CopyRect(const QRect& dest, const QImage& source, const QRect& sourceRect);

 private:
  void Plot(int x, int y, QRgb rgb);
  void HLine(int x1, int x2, int y, QRgb rgb);  // x1..x2 inclusive
  void FillBox(int x1, int y1, int x2, int y2, QRgb rgb);  // inclusive
  bool ThinPen() const { return Pen.Style == TPenStyle::Solid && Pen.Width <= 1; }

  QImage* image_;
};
