// What the small modal forms share: the fixed frame with only the system
// menu, centring on the main window, the red "Ok" button, the cursors of the
// own-cursor option, an animated picture in a label and the grid of the
// statistics tables.
#pragma once

#include <QRect>
#include <functional>
#include <initializer_list>

#include "platform/Canvas.h"
#include "platform/Forms.h"

class QDialog;
class QLabel;
class QTableWidget;
class QWidget;
class TImageControl;
class TZorCardsButton;

// A button of the forms' red scheme at place: yellow caption under the
// mouse, white light text, height 30, focus contour.
TZorCardsButton* MakeRedButton(QWidget* parent, const char* name, const QRect& place);

// The "Ok" button at place: red scheme, yellow caption under the mouse,
// white light text, height 30, focus contour, the default button.
TZorCardsButton* MakeOkButton(QWidget* parent, const QRect& place);

// The arrow or the hand cursor of the own-cursor option (OwnCursor).
void SetArrowCursor(QWidget* widget);
void SetHandCursor(QWidget* widget);

// A label for an animated picture at place, its picture scaled to it.
QLabel* MakeGifLabel(QWidget* parent, const QRect& place);

// A picture control named name at place.
TImageControl* MakeImage(QWidget* parent, const QString& name, const QRect& place);

// The image cleared to the face colour, then the table picture name at its
// corner (or stretched over it), and shown.
void ShowPicture(TImageControl& image, const QString& name, bool stretch = false);

// Draws one cell whose rectangle is left..right-1 by top..bottom-1 on
// canvas, which reaches one pixel beyond it on every side (and widen more
// to the left) for the cell's frame.
using TGridCellPainter =
    std::function<void(int column, int row, int left, int top, int right, int bottom, TCanvas& canvas)>;

// A grid of the statistics tables at place: columns of the given widths and
// rows of one height (each with its grid line below or to its right), no
// headers, a vertical scroll bar when needed, read only, every cell drawn
// by paint and holding an empty item.
QTableWidget* MakeStatGrid(QWidget* parent, int rows, std::initializer_list<int> columnWidths, int rowHeight,
                           const QRect& place, TGridCellPainter paint, int widen = 0);

// The font every cell of a grid is drawn in: its cells are read as one
// table, so they share the family and the size of FitCanvasGroup, each
// cell's text in the place its column gives it. Found again only when a
// text or the design font changes (a grid paints cell by cell).
class TGridFont {
 public:
  const TFont& For(const QTableWidget* grid, const TFont& design, const std::function<QRect(int column)>& place);

 private:
  QString key_;
  TFont font_;
};
