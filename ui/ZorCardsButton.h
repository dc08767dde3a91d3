// The push button of every window: a glossy body drawn from two end caps and
// a table of row colours, recoloured into one of seven colour schemes and
// optionally lightened; a hover colour for the caption, a grey caption when
// disabled, a one-pixel shift when pressed and a rounded contour when it has
// the focus. It keeps a push button's behaviour (caption, font, enabled
// state, glyph with layout and margin, clicks). A disabled button's light
// caption stands on a face whose gloss is dimmed, so that it can be read.
//
// The caps are made by code from the row tables: an elliptic end filled with
// each row's colour and outlined in the border colour, antialiased by alpha.
#pragma once

#include <QImage>
#include <QPushButton>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>

#include "platform/Canvas.h"

enum TColorSB : uint8_t { DRed, DGreen, DBlue, DNavy, DYellow, DViolet, DOrang };
enum THeightSB : uint8_t { D30, D45, D60 };
enum class TButtonLayout : uint8_t { GlyphLeft, GlyphRight, GlyphTop, GlyphBottom };

// The owner-draw state of one paint.
struct TOwnerDrawState {
  bool Selected = false;  // pressed
  bool Disabled = false;
  bool Focused = false;
};

class TZorCardsButton;
using TDrawButtonEvent = std::function<void(TZorCardsButton* control, QRect& rect, TOwnerDrawState state)>;

// Row k (1..height-1) of the body of a button of the given height: the colour
// (0xRRGGBB) of pixel row k - 1. Zero outside.
uint32_t ButtonRowColor(THeightSB height, int k);

// The pixel height of a button height, and the cap width that is also the
// body's inset.
int ButtonPixelHeight(THeightSB height);
int ButtonCapInset(THeightSB height);

// The left or right end cap of a height (cap width by height - 1, with
// alpha), red like the rows; made once, then shared.
const QImage& ButtonCap(THeightSB height, bool right);
// Makes the caps on a thread beside the window, ahead of the first paint of
// a button.
void PrepareButtonCaps();

// A colour (0xRRGGBB) in scheme t, lightened by l percent.
uint32_t RecolorColor(uint32_t color, TColorSB t, uint8_t l);

// The same rule on every pixel of a picture, colour channels only.
void RecolorImage(QImage& picture, TColorSB t, uint8_t l);

// The silver of a disabled caption (GrayDis), and a colour of a disabled
// button's face behind its caption (0xRRGGBB each): dimmed where the gloss
// is too light for a lighter caption to be read on it (a contrast below
// 3.5), unchanged elsewhere.
inline constexpr uint32_t DisabledCaptionRgb = 0xC0C0C0;
uint32_t DimmedBeneath(uint32_t color, uint32_t caption);

// The focus contour colour of a scheme (0xRRGGBB).
uint32_t ButtonContourColor(TColorSB t);

// The focus contour's left and top side, from the button's corner; the
// right side stands as far from the right edge, the bottom one 4 rows up.
inline constexpr int kContourLeft = 7;
inline constexpr int kContourTop = 4;

class TZorCardsButton : public QPushButton {
  Q_OBJECT

 public:
  explicit TZorCardsButton(QWidget* parent = nullptr);

  TDrawButtonEvent OnDrawButton;
  QColor ColorMouse = Qt::black;  // caption colour under the mouse, with LightFont
  bool LightFont = false;
  bool GrayDis = false;           // a disabled caption in silver
  bool Kontur = true;             // the focus contour

  // The glyph, as the platform's bitmap button has it: a margin of -1 centres
  // the caption, any other left-aligns it beside the glyph.
  QImage Glyph;
  TButtonLayout Layout = TButtonLayout::GlyphLeft;
  int Margin = -1;

  TColorSB ColorSB() const { return colorSB_; }
  void SetColorSB(TColorSB value);
  THeightSB HeightSB() const { return heightSB_; }
  void SetHeightSB(THeightSB value);  // also sets the widget's height
  uint8_t KLightSB() const { return kLightSB_; }
  void SetKLightSB(uint8_t value);
  QColor FontColor() const { return fontColor_; }
  void SetFontColor(const QColor& value);

  // The window tells the button whether it is now its active button.
  void SetButtonStyle(bool isDefault);

  // The canvas of the paint in progress (for OnDrawButton); it draws on the
  // picture of the button being painted.
  TCanvas Canvas;

  // Paints the face into target, which holds what lies behind the button.
  void DrawButtonFace(QImage& target, QRect rect, TOwnerDrawState state);

  // The button as it would be painted now over a background of one colour.
  QImage Render(const QColor& background);

  bool MouseInControl() const { return hover_; }

  // Where the caption is drawn: its rectangle (centred in it, or beside the
  // glyph) over the body, between the end caps and above the last row, and
  // inside the focus contour, CaptionMargin clear of its sides.
  QRect CaptionPlace() const;
  // The rectangle whose sides the focus contour draws (its pen's rows and
  // columns), unpressed.
  QRect ContourRect() const;
  static constexpr int CaptionMargin = 2;
  // Where the caption's letters may stand: inside the contour, CaptionMargin
  // clear of its sides and one row clear of its top and bottom lines.
  QRect CaptionInkRoom() const;
  // The caption's line as it is drawn in font: centred in the face, or
  // beside the glyph.
  QRect CaptionBox(const QFont& font, const QString& text) const;
  // The largest size of font (never larger) at which text's line fits the
  // caption's place and its letters the ink room.
  int CaptionSizeFor(const QFont& font, const QString& text) const;
  // The caption's font: the button's font, or a smaller size of it where
  // the caption would not fit its place (FitFont). Buttons of one kind that
  // stand together (one holder, one font, one height, shown) share one
  // size: the largest at which every caption of theirs fits its place.
  QFont CaptionFont() const;
  // Readies what the button's first paint would find out first: its
  // caption's size, and the caption's letters in that size.
  void PrepareCaption() const;
  // The buttons read together with this one, itself included.
  QList<TZorCardsButton*> CaptionGroup() const;
  // Further captions the button may be given (the table's buttons take one
  // after another as a deal goes on): its size is chosen so that they fit
  // too, and does not change as the captions do.
  std::function<QStringList()> OtherCaptions;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  TOwnerDrawState CurrentState() const;
  // The caption's rectangle in the face rectangle rect, and its format.
  QRect CaptionRect(const QRect& rect) const;
  int CaptionFlags() const;

  TColorSB colorSB_ = DRed;
  THeightSB heightSB_ = D30;
  uint8_t kLightSB_ = 0;
  QColor fontColor_ = Qt::black;
  bool hover_ = false;
  bool focused_ = false;
  mutable int lastGroupSize_ = 0;
};
