#include "ui/ZorCardsButton.h"

#include <QEnterEvent>
#include <QFontInfo>
#include <QHash>
#include <QPainter>
#include <QStyle>
#include <QThreadPool>
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "base/Rounding.h"
#include "platform/TextFit.h"

namespace {

// Row colours of the 30, 45 and 60 pixel bodies, row 0 first (place 0 unused).
constexpr uint32_t kRows30[30] = {
    0x000000, 0x800000, 0x110000, 0x875B5B, 0xE8ADAD, 0xDFA3A3, 0xD79999, 0xCF9191,
    0xC88888, 0xC27F7F, 0xBC7575, 0xB86C6C, 0xB46363, 0xB25959, 0xB05050, 0x982424,
    0x880000, 0x900000, 0x990000, 0xA10000, 0xAA0000, 0xB20000, 0xBB0000, 0xC30000,
    0xCC0000, 0xD40000, 0xDD0000, 0xE50000, 0xEE0000, 0x800000,
};
constexpr uint32_t kRows45[45] = {
    0x000000, 0x800000, 0x0B0000, 0x845D5D, 0xEFB4B4, 0xE9AFAF, 0xE3A9A9, 0xDDA2A2,
    0xD79C9C, 0xD29696, 0xCE9090, 0xC98B8B, 0xC48585, 0xC17F7F, 0xBD7979, 0xBA7373,
    0xB76D6D, 0xB56767, 0xB26161, 0xB25B5B, 0xB05555, 0xB04F4F, 0xAF4A4A, 0x992222,
    0x880000, 0x8D0000, 0x930000, 0x990000, 0x9E0000, 0xA40000, 0xAA0000, 0xAF0000,
    0xB50000, 0xBB0000, 0xC00000, 0xC60000, 0xCC0000, 0xD10000, 0xD70000, 0xDD0000,
    0xE30000, 0xE80000, 0xEE0000, 0xF40000, 0x800000,
};
constexpr uint32_t kRows60[60] = {
    0x000000, 0x800000, 0x090000, 0x835E5E, 0xF3B7B7, 0xEDB2B2, 0xE8AEAE, 0xE4A9A9,
    0xE0A5A5, 0xDB9F9F, 0xD69C9C, 0xD29797, 0xCE9393, 0xCA8E8E, 0xC78A8A, 0xC48686,
    0xC18181, 0xBE7D7D, 0xBD7878, 0xB97474, 0xB76F6F, 0xB56B6B, 0xB46666, 0xB16161,
    0xB05D5D, 0xAF5959, 0xAE5454, 0xAD5050, 0xAC4B4B, 0xAC4747, 0x962121, 0x840000,
    0x880000, 0x8C0000, 0x900000, 0x940000, 0x990000, 0x9D0000, 0xA10000, 0xA50000,
    0xAA0000, 0xAE0000, 0xB20000, 0xB60000, 0xBB0000, 0xBF0000, 0xC30000, 0xC80000,
    0xCC0000, 0xD00000, 0xD40000, 0xD90000, 0xDD0000, 0xE10000, 0xE50000, 0xEA0000,
    0xEE0000, 0xF20000, 0xF60000, 0x800000,
};

constexpr uint32_t kContour[7] = {0xFFC8C8, 0xC8C8FF, 0xC8FFC8, 0xC8FFC8, 0xFFC8C8, 0xFFFFC8, 0xFF8040};


// Halves are common in the lightening (127.5 and the like), so the rule
// takes them to the even neighbour; values past 255 (lightening above 100
// percent) stay white.
int Channel(long double v) {
  const int n = RoundToInt(v);
  return n < 0 ? 0 : n > 255 ? 255 : n;
}

QImage MakeCap(THeightSB height, bool right) {
  const int c = ButtonCapInset(height);
  const int n = ButtonPixelHeight(height) - 1;
  const uint32_t border = ButtonRowColor(height, 1);
  // Half an ellipse with the cap's width and the body's height; a one-pixel
  // band inside its edge takes the border colour, the rest each row's colour.
  const double rx = c, ry = n / 2.0, cx = c, cy = n / 2.0;
  constexpr int kSub = 4;
  QImage cap(c, n, QImage::Format_ARGB32);
  for (int y = 0; y < n; ++y) {
    const uint32_t rowColor = ButtonRowColor(height, y + 1);
    for (int x = 0; x < c; ++x) {
      double r = 0, g = 0, b = 0;
      int covered = 0;
      for (int sy = 0; sy < kSub; ++sy)
        for (int sx = 0; sx < kSub; ++sx) {
          const double px = x + (sx + 0.5) / kSub, py = y + (sy + 0.5) / kSub;
          const double dx = px - cx, dy = py - cy;
          if ((dx * dx) / (rx * rx) + (dy * dy) / (ry * ry) > 1.0) continue;
          const bool edge = (dx * dx) / ((rx - 1) * (rx - 1)) + (dy * dy) / ((ry - 1) * (ry - 1)) > 1.0;
          const uint32_t col = edge ? border : rowColor;
          r += (col >> 16) & 0xFF;
          g += (col >> 8) & 0xFF;
          b += col & 0xFF;
          ++covered;
        }
      const int px = right ? c - 1 - x : x;
      if (covered == 0) {
        cap.setPixel(px, y, qRgba(0, 0, 0, 0));
      } else {
        cap.setPixel(px, y, qRgba(RoundToInt(r / covered), RoundToInt(g / covered), RoundToInt(b / covered),
                                  RoundToInt(255.0L * covered / (kSub * kSub))));
      }
    }
  }
  return cap;
}

}  // namespace

uint32_t ButtonRowColor(THeightSB height, int k) {
  switch (height) {
    case D30: return k >= 1 && k < 30 ? kRows30[k] : 0;
    case D45: return k >= 1 && k < 45 ? kRows45[k] : 0;
    case D60: return k >= 1 && k < 60 ? kRows60[k] : 0;
  }
  return 0;
}

int ButtonPixelHeight(THeightSB height) { return height == D60 ? 60 : height == D45 ? 45 : 30; }

int ButtonCapInset(THeightSB height) { return height == D60 ? 17 : height == D45 ? 13 : 8; }

const QImage& ButtonCap(THeightSB height, bool right) {
  static const std::array<QImage, 6> caps = {
      MakeCap(D30, false), MakeCap(D30, true), MakeCap(D45, false),
      MakeCap(D45, true),  MakeCap(D60, false), MakeCap(D60, true),
  };
  return caps[static_cast<int>(height) * 2 + (right ? 1 : 0)];
}

void PrepareButtonCaps() {
  QThreadPool::globalInstance()->start([] { ButtonCap(D30, false); });
}

uint32_t RecolorColor(uint32_t color, TColorSB t, uint8_t l) {
  if (t == DRed && l == 0) return color;
  int r = (color >> 16) & 0xFF, g = (color >> 8) & 0xFF, b = color & 0xFF;
  const int R = r, G = g, B = b;
  switch (t) {
    case DRed: break;
    case DGreen: r = G; g = R; break;
    case DBlue: r = B; g = R; b = R; break;
    case DNavy: r = B; b = R; break;
    case DYellow: g = R; break;
    case DViolet: b = R; break;
    case DOrang:
      if (R > G && R > B) {
        b = RoundToInt(static_cast<long double>(0.7) * B);
        g = b + RoundToInt(static_cast<long double>(0.4) * std::abs(R - b));
      }
      break;
  }
  if (l != 0) {
    r = Channel(r + static_cast<long double>((255 - r) * l) / 100);
    g = Channel(g + static_cast<long double>((255 - g) * l) / 100);
    b = Channel(b + static_cast<long double>((255 - b) * l) / 100);
  }
  return (static_cast<uint32_t>(r) << 16) | (static_cast<uint32_t>(g) << 8) | static_cast<uint32_t>(b);
}

namespace {

// The relative luminance of a colour (0xRRGGBB), 0 for black to 1 for white.
double Luminance(uint32_t color) {
  const auto channel = [](int v) {
    const double c = v / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel((color >> 16) & 0xFF) + 0.7152 * channel((color >> 8) & 0xFF) + 0.0722 * channel(color & 0xFF);
}

}  // namespace

uint32_t DimmedBeneath(uint32_t color, uint32_t caption) {
  // A ground at most this bright keeps a contrast of 3.5 with the caption.
  const double light = Luminance(caption);
  const double kBrightest = (light + 0.05) / 3.5 - 0.05;
  if (Luminance(color) >= light || Luminance(color) <= kBrightest) return color;
  const int r = (color >> 16) & 0xFF, g = (color >> 8) & 0xFF, b = color & 0xFF;
  uint32_t dimmed = 0;
  for (int percent = 99; percent >= 0; --percent) {
    dimmed = (static_cast<uint32_t>(r * percent / 100) << 16) | (static_cast<uint32_t>(g * percent / 100) << 8) |
             static_cast<uint32_t>(b * percent / 100);
    if (Luminance(dimmed) <= kBrightest) break;
  }
  return dimmed;
}

void RecolorImage(QImage& picture, TColorSB t, uint8_t l) {
  if (picture.isNull() || (t == DRed && l == 0)) return;
  if (picture.format() != QImage::Format_ARGB32 && picture.format() != QImage::Format_RGB32)
    picture = picture.convertToFormat(picture.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
  for (int y = 0; y < picture.height(); ++y) {
    QRgb* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
    for (int x = 0; x < picture.width(); ++x)
      line[x] = (line[x] & 0xFF000000u) | RecolorColor(line[x] & 0xFFFFFFu, t, l);
  }
}

uint32_t ButtonContourColor(TColorSB t) { return kContour[t <= DOrang ? t : 0]; }

TZorCardsButton::TZorCardsButton(QWidget* parent) : QPushButton(parent) {
  resize(100, 30);
}

void TZorCardsButton::SetColorSB(TColorSB value) {
  if (value == colorSB_) return;
  colorSB_ = value;
  update();
}

void TZorCardsButton::SetHeightSB(THeightSB value) {
  if (value == heightSB_) return;
  heightSB_ = value;
  resize(width(), ButtonPixelHeight(value));
  update();
}

void TZorCardsButton::SetKLightSB(uint8_t value) {
  if (value == kLightSB_) return;
  kLightSB_ = value;
  update();
}

void TZorCardsButton::SetFontColor(const QColor& value) {
  if (value == fontColor_) return;
  fontColor_ = value;
  update();
}

void TZorCardsButton::SetButtonStyle(bool isDefault) {
  if (isDefault == focused_) return;
  focused_ = isDefault;
  repaint();
}

TOwnerDrawState TZorCardsButton::CurrentState() const {
  TOwnerDrawState s;
  s.Selected = isDown();
  s.Disabled = !isEnabled();
  s.Focused = hasFocus();
  return s;
}

void TZorCardsButton::DrawButtonFace(QImage& target, QRect rect, TOwnerDrawState state) {
  THeightSB size;
  switch (height()) {
    case 30: size = D30; break;
    case 45: size = D45; break;
    case 60: size = D60; break;
    default: return;  // any other height shows nothing of the button's own
  }
  const int w = width(), h = height();
  const int inset = ButtonCapInset(size);
  const bool recolor = colorSB_ != DRed || kLightSB_ != 0;
  QColor caption = fontColor_;
  if (LightFont && hover_ && !state.Disabled) caption = ColorMouse;
  if (state.Disabled) caption = GrayDis ? QColor::fromRgb(DisabledCaptionRgb) : fontColor_;
  // A disabled caption lighter than the gloss stands on a dimmed face: the
  // rows too light for it are darkened, caps and body alike.
  const bool dim = state.Disabled;
  const uint32_t ink = caption.rgb() & 0xFFFFFFu;
  const auto dimmed = [dim, ink](uint32_t color) { return dim ? DimmedBeneath(color, ink) : color; };

  // The face is built on a copy of what lies behind, so the caps' clear
  // corners, the last row and the last column show it.
  QImage face = target.copy(rect).convertToFormat(QImage::Format_ARGB32_Premultiplied);
  {
    QPainter p(&face);
    for (const bool right : {false, true}) {
      QImage cap = ButtonCap(size, right);
      if (recolor) RecolorImage(cap, colorSB_, kLightSB_);
      if (dim) {
        cap = cap.convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < cap.height(); ++y) {
          QRgb* line = reinterpret_cast<QRgb*>(cap.scanLine(y));
          for (int x = 0; x < cap.width(); ++x) line[x] = (line[x] & 0xFF000000u) | dimmed(line[x] & 0xFFFFFFu);
        }
      }
      p.drawImage(right ? face.width() - cap.width() - 1 : 0, 0, cap);
    }
    const int bodyEnd = face.width() - inset - 1;
    for (int y = 0; y <= h - 2 && y < face.height(); ++y) {
      const QRgb color = 0xFF000000u | dimmed(RecolorColor(ButtonRowColor(size, y + 1), colorSB_, kLightSB_));
      QRgb* line = reinterpret_cast<QRgb*>(face.scanLine(y));
      if (bodyEnd > inset) std::fill(line + inset, line + bodyEnd, color);
    }
    if (!Glyph.isNull()) {
      const int gx = RoundToInt((w - Glyph.width()) / 2.0L);
      const int gy = RoundToInt((h - 1 - Glyph.height()) / 2.0L);
      switch (Layout) {
        case TButtonLayout::GlyphLeft: p.drawImage(15, gy, Glyph); break;
        case TButtonLayout::GlyphRight: p.drawImage(w - Glyph.width() - 15, gy, Glyph); break;
        case TButtonLayout::GlyphBottom: p.drawImage(gx, gy, Glyph); break;
        case TButtonLayout::GlyphTop: break;
      }
    }
  }

  QPainter p(&target);
  p.setCompositionMode(QPainter::CompositionMode_Source);
  const int shift = state.Selected ? 1 : 0;
  p.drawImage(QPoint(shift, shift), face, QRect(0, 0, w, h));
  p.setCompositionMode(QPainter::CompositionMode_SourceOver);
  if (state.Selected) rect.translate(1, 1);

  p.setFont(CaptionFont());
  p.setPen(caption);
  p.drawText(CaptionRect(rect), CaptionFlags(), text());
  p.end();

  if (OnDrawButton) {
    Canvas.Attach(&target);
    QRect handed = rect;
    OnDrawButton(this, handed, state);
    Canvas.Attach(nullptr);
  }

  if (state.Focused && focused_ && Kontur && !state.Disabled) {
    const int d = state.Selected ? 1 : 0;
    TCanvas canvas(&target);
    canvas.Pen.Color = QColor::fromRgb(ButtonContourColor(colorSB_));
    canvas.Brush.Style = TBrushStyle::Clear;
    canvas.RoundRect(kContourLeft + d, kContourTop + d, w - kContourLeft + d, h - 3 + d, 7, 7);
  }
}

QRect TZorCardsButton::CaptionRect(const QRect& rect) const {
  QRect textRect = rect;
  if (Margin != -1) {
    if (Layout == TButtonLayout::GlyphLeft) textRect.setLeft(textRect.left() + Glyph.width() + 15 + 10);
    if (Layout == TButtonLayout::GlyphRight) textRect.setRight(textRect.right() - Glyph.width() - 15 - 10);
  }
  return textRect;
}

int TZorCardsButton::CaptionFlags() const {
  const int align = Margin != -1 ? Qt::AlignLeft : Qt::AlignHCenter;
  return Qt::TextSingleLine | Qt::TextShowMnemonic | Qt::AlignVCenter | align;
}

QRect TZorCardsButton::ContourRect() const {
  // The rounded rectangle's pen runs along these rows and columns: the right
  // and bottom ends given to the drawing are excluded.
  return {kContourLeft, kContourTop, std::max(0, width() - 2 * kContourLeft), std::max(0, height() - kContourTop - 3)};
}

QRect TZorCardsButton::CaptionPlace() const {
  // The caps' rounded ends and the unpainted last row and column are no
  // place for letters, nor is the focus contour: the caption's line keeps
  // inside its sides, a margin clear of them, and its letters clear of its
  // top and bottom lines (CaptionSizeFor).
  const int w = width(), h = height();
  const int inset = h == 60 ? ButtonCapInset(D60) : h == 45 ? ButtonCapInset(D45) : ButtonCapInset(D30);
  const QRect body(inset + 1, 1, std::max(0, w - 2 * inset - 2), std::max(0, h - 2));
  const QRect inside = ContourRect().adjusted(1 + CaptionMargin, 0, -1 - CaptionMargin, 0);
  return CaptionRect(rect()) & body & QRect(inside.left(), body.top(), inside.width(), body.height());
}

QRect TZorCardsButton::CaptionInkRoom() const {
  return ContourRect().adjusted(1 + CaptionMargin, 2, -1 - CaptionMargin, -2);
}

QRect TZorCardsButton::CaptionBox(const QFont& font, const QString& text) const {
  const QSize extent = TextExtent(font, text);
  return Margin == -1 ? QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, extent, rect())
                      : QStyle::alignedRect(Qt::LeftToRight, Qt::AlignLeft | Qt::AlignVCenter, extent, CaptionPlace());
}

int TZorCardsButton::CaptionSizeFor(const QFont& font, const QString& text) const {
  // Remembered: a group's size is asked at every paint of every button in it.
  static QHash<QString, int> sizes;
  const QString key = font.key() + QLatin1Char('|') + QString::number(width()) + QLatin1Char('x') +
                      QString::number(height()) + QLatin1Char('|') + QString::number(Margin) + QLatin1Char('|') +
                      QString::number(Glyph.width()) + QLatin1Char('|') + QString::number(static_cast<int>(Layout)) +
                      QLatin1Char('|') + text;
  const auto found = sizes.constFind(key);
  if (found != sizes.constEnd()) return *found;
  if (sizes.size() > 4096) sizes.clear();
  // The line fits its place; then its letters as drawn keep clear of the
  // contour's top and bottom lines (a line's own room above and below its
  // letters may cross them).
  QFont f = FitFont(font, text, CaptionPlace().size());
  int size = PixelSizeOf(f);
  const QRect room = CaptionInkRoom();
  while (size > 1) {
    f.setPixelSize(size);
    const QRect box = CaptionBox(f, text);
    const QRect ink = QFontMetrics(f).tightBoundingRect(text).translated(box.left(), box.top() + QFontMetrics(f).ascent());
    if (room.contains(ink)) break;
    --size;
  }
  sizes.insert(key, size);
  return size;
}

QList<TZorCardsButton*> TZorCardsButton::CaptionGroup() const {
  QList<TZorCardsButton*> group;
  const QWidget* holder = parentWidget();
  if (!holder) return {const_cast<TZorCardsButton*>(this)};
  for (QObject* child : holder->children()) {
    auto* b = qobject_cast<TZorCardsButton*>(child);
    if (!b) continue;
    if (b == this || (b->isVisibleTo(holder) && b->font() == font() && b->height() == height())) group.push_back(b);
  }
  return group;
}

QFont TZorCardsButton::CaptionFont() const {
  QFont chosen = font();
  int size = PixelSizeOf(chosen);
  // Buttons of one kind standing together (one holder, one font, one
  // height) are read as one row: their captions share one size, the
  // largest at which each caption fits its own place, including every
  // caption each of them may yet be given.
  const QList<TZorCardsButton*> group = CaptionGroup();
  for (const TZorCardsButton* b : group) {
    if (!b->text().isEmpty()) size = std::min(size, b->CaptionSizeFor(b->font(), b->text()));
    if (b->OtherCaptions)
      for (const QString& caption : b->OtherCaptions()) size = std::min(size, b->CaptionSizeFor(b->font(), caption));
  }
  if (size != lastGroupSize_) {
    // The others follow at their next paint.
    lastGroupSize_ = size;
    for (TZorCardsButton* b : group)
      if (b != this) b->update();
  }
  if (size != PixelSizeOf(chosen)) chosen.setPixelSize(std::max(1, size));
  return chosen;
}

void TZorCardsButton::PrepareCaption() const {
  QImage scratch(size(), QImage::Format_ARGB32_Premultiplied);
  QPainter p(&scratch);
  p.setFont(CaptionFont());
  p.drawText(CaptionRect(rect()), CaptionFlags(), text());
}

QImage TZorCardsButton::Render(const QColor& background) {
  QImage image(size(), QImage::Format_ARGB32_Premultiplied);
  image.fill(background);
  DrawButtonFace(image, rect(), CurrentState());
  return image;
}

void TZorCardsButton::paintEvent(QPaintEvent* event) {
  (void)event;
  QImage image(size(), QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  DrawButtonFace(image, rect(), CurrentState());
  QPainter p(this);
  p.drawImage(0, 0, image);
}

void TZorCardsButton::enterEvent(QEnterEvent* event) {
  hover_ = true;
  repaint();
  QPushButton::enterEvent(event);
}

void TZorCardsButton::leaveEvent(QEvent* event) {
  hover_ = false;
  repaint();
  QPushButton::leaveEvent(event);
}

void TZorCardsButton::focusInEvent(QFocusEvent* event) {
  QPushButton::focusInEvent(event);
  SetButtonStyle(true);
}

void TZorCardsButton::focusOutEvent(QFocusEvent* event) {
  QPushButton::focusOutEvent(event);
  SetButtonStyle(false);
}

void TZorCardsButton::changeEvent(QEvent* event) {
  QPushButton::changeEvent(event);
  if (event->type() == QEvent::EnabledChange) {
    // A disabled button shows neither the mouse over it nor the focus, at
    // once: it must not look pressable. Enabled again, it shows the mouse
    // only where the mouse is.
    hover_ = isEnabled() && underMouse();
    if (!isEnabled()) focused_ = false;
    repaint();
  } else if (event->type() == QEvent::FontChange) {
    update();
  }
}
