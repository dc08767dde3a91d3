// One rule for every text that has a place of its own (a button's face, a
// label, a radio item, a group's caption, a bubble, a figure on the score
// sheet): where the text, in the font it is given, is wider or taller than
// its place, it is drawn in the largest smaller size of that font that fits.
//
// The design sizes stay as the windows were laid out. Our free fonts are
// wider and taller than the ones those layouts were made for (and a family
// that lacks a language's letters is swapped for one that has them), so a
// text is measured in the very QFont that draws it and stepped down only
// where it would be cut. Nothing is ever drawn larger. A text that a fit
// would take below LegiblePixels is given more room by its window instead.
#pragma once

#include <QFont>
#include <QList>
#include <QRect>
#include <QSize>
#include <QString>
#include <functional>
#include <vector>

class QImage;
class QWidget;
class TCanvas;

// The room one line of text takes in a font: across, its advance (or its
// ink, where the ink reaches further); up and down, the font's line (or the
// taller line of a fallback font that draws some of its letters).
QSize TextExtent(const QFont& font, const QString& text);

// Whether text fits place in font.
bool TextFits(const QFont& font, const QString& text, const QSize& place);

// The pixel size font draws in: its own, or the one a font set in points
// comes to.
int PixelSizeOf(const QFont& font);

// The font to draw text in so that it fits place: font itself when it
// fits, else the same font at the largest smaller pixel size that fits (one
// pixel at the least). Never a larger one. The sizes are searched by
// halves, so a fit measures the text a handful of times whatever its size;
// a text of more characters than FarWider times the place's width in
// pixels cannot fit at a readable size and gets one pixel unmeasured.
QFont FitFont(const QFont& font, const QString& text, const QSize& place);

// A text wider than this many times its place is not shrunk to fit.
inline constexpr int FarWider = 4;

// text as it can be shown in place: itself, or, when in font it would be
// more than FarWider times wider than place, its beginning cut with an
// ellipsis to the place's width. Costs no more than measuring a text of
// FarWider times the place's width in characters, however long text is.
QString ElideFarWider(const QFont& font, const QString& text, const QSize& place);

// The same for a text broken into lines at its blanks (and at its line
// breaks) within place's width: it fits when every word is within the width
// and the lines within the height.
bool WrappedTextFits(const QFont& font, const QString& text, const QSize& place);
QFont FitWrappedFont(const QFont& font, const QString& text, const QSize& place);

// ---- Text drawn on pictures ------------------------------------------------------------

// Steps the canvas's font down (FitFont) so that text fits place, a
// rectangle of the canvas's picture; the caller then draws it inside place.
void FitCanvasFont(TCanvas& canvas, const QString& text, const QRect& place);

// The smallest pixel size a text can be read in, about 8 points on a
// screen of 96 dots an inch, in a window that does not grow with the
// window size. A text of the program's own that needs a smaller size needs
// more room instead.
inline constexpr int LegiblePixels = 10;

// The same for a text that may be of any length (a server's, a message):
// ElideFarWider first, then FitCanvasFont of what is left; where that
// would step the font below legible, the text is drawn in legible (or, in
// a place too low for that, in the largest size whose line the place
// holds) and cut with an ellipsis to the place's width instead; a font
// given below that size keeps its size. The caller draws the text
// returned.
QString FitCanvasText(TCanvas& canvas, const QString& text, const QRect& place, int legible = LegiblePixels);

// ---- Texts read as one group ----------------------------------------------------------
// The lines of a panel, the rows of a list, the cells of a grid, the items
// of a radio group, the boxes of a frame: a reader takes them in together,
// so they keep one look. They are drawn in one family that has the letters
// of every one of them (FontWithLettersOf), and in one size: the largest,
// never above the design size, in which each of them fits its own place.

// One text of a group written on a picture, and its place there.
struct TGroupText {
  QString Text;
  QRect Place;
};

// Sets the canvas's font name and height for the group: the family with
// the letters of all the texts, and the largest size at which each fits its
// place, but not below legible (or, where a place is too low for that, the
// largest size whose line it holds). A text that fits only below that size
// is then cut by FitCanvasText, which the caller draws every text with, the
// canvas's height set back to the group's before each.
void FitCanvasGroup(TCanvas& canvas, const std::vector<TGroupText>& texts, int legible = LegiblePixels);

// What one fit on a picture chose. Tests follow the program's texts here:
// the picture, the text, its place there and the font it is drawn in.
struct TPictureTextFit {
  const QImage* Picture = nullptr;
  QString Text;
  QRect Place;
  QFont Font;
};
inline std::function<void(const TPictureTextFit&)> PictureTextFitObserver;

// ---- Controls with one line of text --------------------------------------------------
// Labels (a label that wraps its text, or holds line breaks, by
// FitWrappedFont), radio buttons, check boxes, push buttons, drop-down lists,
// item lists, number boxes (their least and greatest values) and group boxes
// (their title): the font the program gives a control is its design font; the
// control draws in it, or, where its text does not fit its place, in
// FitFont of it. A control given its design font here is fitted again
// whenever it is resized or given another font (by setFont, too); after a
// change of its text the owner calls FitControlText.

// The design font of control, then the fit of its text.
void SetDesignFont(QWidget* control, const QFont& font);

// The same design font for controls read as one group (the items of a radio
// group, the boxes of a frame), fitted together from then on: each is drawn
// in the largest size of it in which every one of their texts fits its own
// place, so no item of the group is smaller than another. A control belongs
// to one group at a time; a new group replaces its old one.
void SetGroupDesignFont(const QList<QWidget*>& controls, const QFont& font);

// The fit of control's text in its design font (its font, when it has none
// yet). A drop-down list or an item list fits all its items, so any choice
// fits (a drop-down item with a picture in the room after the picture).
void FitControlText(QWidget* control);

// The design font of control: the one given to SetDesignFont, else its font.
QFont DesignFont(const QWidget* control);

// A control that chooses the place of its own text (a captioned frame's
// caption): ControlTextPlace asks it.
class TOwnTextPlace {
 public:
  virtual QRect OwnTextPlace() const = 0;

 protected:
  ~TOwnTextPlace() = default;
};

// The place the control's text is drawn in, in the control's pixels: a
// control's own choice (TOwnTextPlace), a label's contents, the part of a
// radio button or check box beside its mark, a push button's face inside
// its frame, a drop-down list's or a
// number box's text field, an item list's inside less the items' margins, a group box's width
// (its title).
QRect ControlTextPlace(const QWidget* control);
