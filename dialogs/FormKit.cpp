/*
 * Builds the pieces the small forms share. MakeOkButton dresses a MakeRedButton button, and
 * ShowPicture repaints a TImageControl from a table picture. MakeStatGrid makes a headerless table
 * whose delegate draws each cell into an off-screen picture, which is larger than the cell by the
 * frame's margins. The delegate hands that picture to the form's TGridCellPainter and copies it
 * back over the cell and its neighbours' grid lines. TGridFont remembers the font it last fitted
 * to a grid's texts and measures again only when the design font or a cell text changes.
 */
#include "dialogs/FormKit.h"

#include <QDialog>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <vector>

#include "base/State.h"
#include "platform/Canvas.h"
#include "platform/Forms.h"
#include "platform/ImageControl.h"
#include "platform/TextFit.h"
#include "table/TablePictures.h"
#include "ui/ProgramCursors.h"
#include "ui/ZorCardsButton.h"

TZorCardsButton* MakeRedButton(QWidget* parent, const char* name, const QRect& place) {
  auto* button = new TZorCardsButton(parent);
  button->setObjectName(QLatin1String(name));
  button->SetColorSB(DRed);
  button->SetHeightSB(D30);
  button->ColorMouse = Qt::yellow;
  button->LightFont = true;
  button->SetFontColor(Qt::white);
  button->Kontur = true;
  button->setGeometry(place);
  return button;
}

TZorCardsButton* MakeOkButton(QWidget* parent, const QRect& place) {
  TZorCardsButton* button = MakeRedButton(parent, "Button1", place);
  button->setText(QStringLiteral("Ok"));  // the same in every language
  button->setDefault(true);
  return button;
}

TImageControl* MakeImage(QWidget* parent, const QString& name, const QRect& place) {
  auto* image = new TImageControl(parent);
  image->setObjectName(name);
  image->SetBounds(place.x(), place.y(), place.width(), place.height());
  return image;
}

void ShowPicture(TImageControl& image, const QString& name, bool stretch) {
  // The button face colour goes down first, so a picture smaller than the control leaves face
  // colour around it and not the previous picture.
  image.Picture.fill(image.palette().color(QPalette::Button));
  const QImage picture = TablePicture(name);
  if (stretch) image.Canvas.StretchDraw(image.Picture.rect(), picture);
  else image.Canvas.Draw(0, 0, picture);
  image.Refresh();
}

// Index 1 of each cursor pair when OwnCursor is non-zero, 0 otherwise.
void SetArrowCursor(QWidget* widget) { SetControlCursor(widget, ArrowCursors[OwnCursor != 0 ? 1 : 0]); }
void SetHandCursor(QWidget* widget) { SetControlCursor(widget, HandCursors[OwnCursor != 0 ? 1 : 0]); }

QLabel* MakeGifLabel(QWidget* parent, const QRect& place) {
  auto* label = new QLabel(parent);
  label->setObjectName(QStringLiteral("RxGIFAn1"));
  label->setGeometry(place);
  label->setScaledContents(true);
  // Hidden until the form shows its animation.
  label->hide();
  return label;
}

namespace {

// Paints each cell on a picture one pixel larger than the cell on every
// side (and widen more to the left), where its frame lies on the grid line.
class TStatCellDelegate : public QStyledItemDelegate {
 public:
  TStatCellDelegate(QObject* parent, TGridCellPainter paint, int widen)
      : QStyledItemDelegate(parent), paint_(std::move(paint)), widen_(widen) {}

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const QRect r = option.rect;  // the cell and its grid lines at the right and below
    // For a 50 by 20 cell and widen 2, margin is 3. The picture is 53 by 21, the painter gets 3,
    // 1, 52, 20, and the picture lands 3 pixels left of and 1 above the cell, on the grid lines
    // there.
    const int margin = widen_ + 1;
    QImage picture(r.width() + margin, r.height() + 1, QImage::Format_RGB32);
    // White under whatever the painter leaves undrawn.
    picture.fill(Qt::white);
    TCanvas canvas(&picture);
    paint_(index.column(), index.row(), margin, 1, margin + r.width() - 1, r.height(), canvas);
    painter->drawImage(r.topLeft() - QPoint(margin, 1), picture);
  }

 private:
  TGridCellPainter paint_;
  int widen_;
};

}  // namespace

QTableWidget* MakeStatGrid(QWidget* parent, int rows, std::initializer_list<int> columnWidths, int rowHeight,
                           const QRect& place, TGridCellPainter paint, int widen) {
  const int columns = static_cast<int>(columnWidths.size());
  auto* grid = new QTableWidget(rows, columns, parent);
  grid->setObjectName(QStringLiteral("SG"));
  grid->setGeometry(place);
  grid->horizontalHeader()->hide();
  grid->verticalHeader()->hide();
  grid->setShowGrid(false);  // each cell draws its own frame on the grid line
  int c = 0;
  // One pixel more than the given width for the grid line at the column's right.
  for (const int width : columnWidths) grid->setColumnWidth(c++, width + 1);
  // Lets a small rowHeight stand without being raised to the style's minimum section height.
  grid->verticalHeader()->setMinimumSectionSize(1);
  grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  // The row height plus its grid line below.
  grid->verticalHeader()->setDefaultSectionSize(rowHeight + 1);
  grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  grid->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid->setSelectionMode(QAbstractItemView::ExtendedSelection);
  // The grid is the delegate's parent, so the grid owns it.
  grid->setItemDelegate(new TStatCellDelegate(grid, std::move(paint), widen));
  for (int row = 0; row < rows; ++row)
    for (int column = 0; column < columns; ++column) grid->setItem(row, column, new QTableWidgetItem);
  return grid;
}

const TFont& TGridFont::For(const QTableWidget* grid, const TFont& design,
                            const std::function<QRect(int column)>& place) {
  // The design family and height, then every cell's text on its own line in row order; any
  // difference means measuring again.
  QString key = design.Name + QLatin1Char('/') + QString::number(design.Height);
  std::vector<TGroupText> texts;
  for (int row = 0; row < grid->rowCount(); ++row)
    for (int column = 0; column < grid->columnCount(); ++column) {
      const QTableWidgetItem* item = grid->item(row, column);
      const QString text = item ? item->text() : QString();
      key += QLatin1Char('\n') + text;
      texts.push_back({text, place(column)});
    }
  // An unchanged key returns the font already found without measuring.
  if (key == key_) return font_;
  key_ = key;
  TCanvas measure;
  measure.Font = design;
  FitCanvasGroup(measure, texts);
  font_ = measure.Font;
  return font_;
}
