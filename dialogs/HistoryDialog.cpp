#include "dialogs/HistoryDialog.h"

#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <algorithm>
#include <array>
#include <vector>

#include "files/HistoryFiles.h"
#include "base/State.h"
#include "base/Words.h"
#include "dialogs/FormKit.h"
#include "platform/Fonts.h"
#include "platform/Forms.h"
#include "platform/GifLabel.h"
#include "platform/QtText.h"
#include "platform/TextFit.h"
#include "ui/HelpKey.h"
#include "ui/ZorCardsButton.h"

namespace {

constexpr int kHistoryHelpTopic = 1;
constexpr int kListFontHeight = 10;
// A grid line belongs to the column or row before it.
constexpr std::array<int, 6> kHistoryColumnWidth = {45, 65, 210, 45, 55, 55};
constexpr int kNameColumnWithBar = 190;
constexpr int kHistoryRowHeight = 24;
const QColor kHeaderText(128, 0, 0);
const QColor kHeaderBack(230, 230, 255);
const QColor kBand(255, 204, 204);

const std::array<const TWordEntry*, 6> kHeaders = {&TxtColTime,   &TxtColDate,   &TxtColPlayer,
                                                   &TxtColDeals,  &TxtColResult, &TxtColRating};

// The header's and the current row's bands reach this far to the left over
// the grid line, into the cell before.
constexpr int kBandReach = 4;

// Where a cell's text may stand in its cell: from 5 pixels below its top,
// from 2 pixels in (or across the cell, centred), clear of the next cell's
// band.
QRect HistoryTextPlace(const QSize& cell, bool centred, bool last) {
  constexpr int top = 5;
  const int left = centred ? 0 : 2;
  const int seen = std::max(0, cell.width() - (last ? 0 : kBandReach));
  return {left, top, std::max(0, seen - left), cell.height() - top};
}

// Every text of the grid goes through here: written on a picture of its
// cell, from 2 pixels in, or centred across what stays seen of the cell (its
// left edge cut toward zero), its top 5 pixels below the cell's; in the
// grid's font or the largest smaller size of it that fits what the cell
// leaves it. A cell with one after it keeps clear of that one's band.
void DrawHistoryText(QPainter& painter, const TFont& font, const QColor& colour, const QString& text,
                     const QRect& cell, bool centred, bool last) {
  if (cell.isEmpty()) return;
  QImage picture(cell.size(), QImage::Format_ARGB32_Premultiplied);
  picture.fill(Qt::transparent);
  TCanvas canvas(&picture);
  canvas.Font = font;
  canvas.Font.Color = colour;
  canvas.Brush.Style = TBrushStyle::Clear;
  const QRect place = HistoryTextPlace(cell.size(), centred, last);
  FitCanvasFont(canvas, text, place);
  const int seen = place.left() + place.width();
  const int x = centred ? (seen - canvas.TextWidth(text)) / 2 : place.left();
  canvas.TextOut(x, place.top(), text);
  painter.drawImage(cell.topLeft(), picture);
}

// The header row: maroon on pale blue, a band reaching 4 pixels to the left
// over the grid line, every title centred.
class THistoryHeader : public QHeaderView {
 public:
  THistoryHeader(QWidget* parent, const TFHistory* form) : QHeaderView(Qt::Horizontal, parent), form_(form) {}

 protected:
  void paintSection(QPainter* painter, const QRect& rect, int section) const override {
    const QRect cell = rect.adjusted(0, 0, -1, -1);  // the grid line at the right and below
    painter->save();
    painter->fillRect(cell.adjusted(-kBandReach, 0, 0, 0), kHeaderBack);
    painter->setPen(QColor(128, 128, 128));
    painter->drawLine(cell.topRight() + QPoint(1, 0), cell.bottomRight() + QPoint(1, 1));
    painter->drawLine(cell.bottomLeft() + QPoint(0, 1), cell.bottomRight() + QPoint(1, 1));
    const QString text = model()->headerData(section, Qt::Horizontal).toString();
    DrawHistoryText(*painter, form_->GridFont(), kHeaderText, text, cell, true, section == count() - 1);
    painter->restore();
  }

 private:
  const TFHistory* form_;
};

// The result cells: the current row, while the grid holds more than one
// result line, as a pale red band across the grid lines.
class THistoryCells : public QStyledItemDelegate {
 public:
  explicit THistoryCells(TFHistory* form) : QStyledItemDelegate(form), form_(form) {}

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const QRect cell = option.rect;
    const bool band = form_->GridRowCount() > 2 && index.row() == form_->SG->currentRow();
    painter->save();
    painter->fillRect(band ? cell.adjusted(-kBandReach, 0, 0, 0) : cell, band ? kBand : QColor(Qt::white));
    DrawHistoryText(*painter, form_->GridFont(), Qt::black, index.data().toString(), cell, index.column() != 2,
                    index.column() == index.model()->columnCount() - 1);
    painter->restore();
  }

 private:
  TFHistory* form_;
};

}  // namespace

TFHistory::TFHistory(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FHistory"));
  SetFixedDialogFrame(this, 690, 400);
  SetWindowHelpTopic(this, kHistoryHelpTopic);

  ListBox1 = new QListWidget(this);
  ListBox1->setObjectName(QStringLiteral("ListBox1"));
  ListBox1->setGeometry(5, 5, 193, 265);

  SG = new QTableWidget(1, 6, this);
  SG->setObjectName(QStringLiteral("SG"));
  SG->setGeometry(200, 5, 486, 391);
  SG->setHorizontalHeader(new THistoryHeader(SG, this));
  SG->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  SG->horizontalHeader()->setMinimumSectionSize(1);
  SG->horizontalHeader()->setFixedHeight(kHistoryRowHeight + 1);
  SG->horizontalHeader()->setHighlightSections(false);
  SG->verticalHeader()->hide();
  SG->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  SG->verticalHeader()->setMinimumSectionSize(1);
  SG->verticalHeader()->setDefaultSectionSize(kHistoryRowHeight + 1);
  SG->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  SG->setEditTriggers(QAbstractItemView::NoEditTriggers);
  SG->setSelectionMode(QAbstractItemView::ExtendedSelection);
  SG->setItemDelegate(new THistoryCells(this));
  for (int c = 0; c < 6; ++c) SG->setHorizontalHeaderItem(c, new QTableWidgetItem);

  Button1 = MakeOkButton(this, QRect(5, 365, 190, 30));
  RxGIFAnimator1 = MakeGifLabel(this, QRect(65, 285, 70, 70));
  RxGIFAnimator1->setObjectName(QStringLiteral("RxGIFAnimator1"));
  RxGIFAnimator1->show();

  connect(Button1, &QPushButton::clicked, this, &TFHistory::Button1Click);
  connect(ListBox1, &QListWidget::currentRowChanged, this, [this] {
    if (!filling_) ListBox1Click();
  });
  connect(SG, &QTableWidget::currentCellChanged, this, [this](int row) {
    // The row is remembered when it is chosen, not worked out from what
    // was painted; the band follows it across the whole grid.
    if (!filling_ && row >= 0) HistoryGridRow = row + 1;
    SG->viewport()->update();
  });
  ApplyFonts(20, 16);
}

void TFHistory::ApplyFonts(int buttonHeight, int gridHeight) {
  Button1->setFont(MakeFont(QString::fromStdString(FontLarge), buttonHeight, true));
  gridHeight_ = gridHeight;
  ChooseGridFont();
}

// The grid is read as one table: its header and every cell are drawn in
// one family that has the letters of all its texts (a player's name may be
// written in other letters than the language's: a Russian name in the
// English grid), not the odd name letter by letter in another family than
// its neighbours, and in one size, the largest in which every text fits
// what its cell leaves it.
void TFHistory::ChooseGridFont() {
  QStringList all;
  std::vector<TGroupText> texts;
  const int columns = SG->columnCount();
  for (int c = 0; c < columns; ++c) {
    // A cell is its column less the grid line at its right, its row less
    // the one below.
    const QSize cell(SG->columnWidth(c) - 1, kHistoryRowHeight);
    const bool last = c == columns - 1;
    if (const QTableWidgetItem* header = SG->horizontalHeaderItem(c))
      texts.push_back({header->text(), HistoryTextPlace(cell, true, last)});
    for (int r = 0; r < SG->rowCount(); ++r)
      if (const QTableWidgetItem* item = SG->item(r, c))
        texts.push_back({item->text(), HistoryTextPlace(cell, c != 2, last)});
  }
  for (const TGroupText& t : texts) all << t.Text;
  const QString small = QString::fromStdString(FontSmall);
  TCanvas measure;
  measure.Font.Name = small;
  measure.Font.Height = gridHeight_;
  FitCanvasGroup(measure, texts);
  gridFont_.Name = measure.Font.Name;
  gridFont_.Height = measure.Font.Height;
  const QFont grid = FontWithLettersOf(MakeFont(small, gridHeight_), all);
  SG->setFont(grid);
  SG->horizontalHeader()->setFont(grid);
  SG->viewport()->update();
  SG->horizontalHeader()->viewport()->update();
}

int TFHistory::GridRowCount() const { return SG->rowCount() + 1; }

bool TFHistory::GridScrollBarShown() const {
  const int room = SG->height() - 2 * SG->frameWidth() - SG->horizontalHeader()->height();
  return SG->rowCount() * (kHistoryRowHeight + 1) > room;
}

void TFHistory::SetGridColumnWidths() {
  const bool bar = GridScrollBarShown();
  SG->setVerticalScrollBarPolicy(bar ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
  for (int c = 0; c < 6; ++c) {
    const int width = c == 2 && bar ? kNameColumnWithBar : kHistoryColumnWidth[static_cast<size_t>(c)];
    SG->setColumnWidth(c, width + 1);
  }
}

void TFHistory::SelectGridRow(int row) {
  // A row the grid no longer has (the files changed between two showings)
  // gives its last row.
  row = std::clamp(row, 1, GridRowCount() - 1);
  const bool wasFilling = filling_;
  filling_ = true;
  SG->setCurrentCell(row - 1, SG->currentColumn() >= 0 ? SG->currentColumn() : 0);
  filling_ = wasFilling;
  HistoryGridRow = row;
  SG->viewport()->update();
}

void TFHistory::ListHistoryFiles() {
  filling_ = true;
  ListBox1->clear();
  const THistoryListing listing = ListHistory(HistoryFileNo);
  for (const THistoryListItem& item : listing.Items) ListBox1->addItem(QString::fromStdString(item.Text));
  HistoryFileNo = listing.FileNo;
  ListBox1->setCurrentRow(HistoryFileNo - 1);
  ListBox1->resize(listing.Width, ListBox1->height());
  Button1->resize(listing.Width, Button1->height());
  if (HistoryFileNo == -1) {
    ListBox1->addItem(Text(TxtNoHistoryFiles));
    ListBox1->setEnabled(false);
  } else {
    ListBox1->setEnabled(true);
  }
  // Every item in the largest size of the list's font that fits the list.
  FitControlText(ListBox1);
  filling_ = false;
}

void TFHistory::FillHistoryGrid() {
  filling_ = true;
  for (int c = 0; c < 6; ++c) SG->horizontalHeaderItem(c)->setText(Text(*kHeaders[static_cast<size_t>(c)]));
  SG->clearContents();
  SG->setRowCount(1);
  SetGridColumnWidths();
  if (HistoryFileNo != -1) {
    // A file that has become unreadable since the list was made shows an
    // empty row, as no file does.
    const THistoryFile file = ReadHistoryFile(HistoryFileNo);
    for (size_t k = 1; k <= file.Result.size(); ++k) {
      if (k >= 2) SG->setRowCount(static_cast<int>(k));
      const auto cells = HistoryGridCells(file.Result[k - 1]);
      for (int c = 0; c < 6; ++c)
        SG->setItem(static_cast<int>(k) - 1, c, new QTableWidgetItem(QString::fromStdString(cells[static_cast<size_t>(c)])));
    }
    SetGridColumnWidths();
  }
  ChooseGridFont();
  filling_ = false;
  SelectGridRow(HistoryGridRow);
}

void TFHistory::FormShow() {
  SetArrowCursor(this);
  for (QWidget* w : std::initializer_list<QWidget*>{Button1, ListBox1, SG, SG->viewport()}) SetHandCursor(w);
  if (!HistoryRefresh) return;
  HistoryRefresh = false;
  setWindowTitle(Text(TxtHistoryOfGames));
  SetDesignFont(ListBox1, MakeFont(QString::fromStdString(FontSpecial1), kListFontHeight));
  SetHistoryPaths();
  ListHistoryFiles();
  FillHistoryGrid();
  ShowGifResource(RxGIFAnimator1, QStringLiteral("GHistory"), true, 0);
  SelectGridRow(HistoryGridRow);
}

void TFHistory::ListBox1Click() {
  const int number = ListBox1->currentRow() + 1;
  if (number <= 0 || number == HistoryFileNo) return;
  HistoryFileNo = number;
  FillHistoryGrid();
}

void TFHistory::Button1Click() { accept(); }

void TFHistory::showEvent(QShowEvent* event) {
  FormShow();
  QDialog::showEvent(event);
  CentreOnMainForm(this);
}

void TFHistory::done(int result) {
  StopGif(RxGIFAnimator1);
  QDialog::done(result);
}

void CreateFHistory() {
  if (!FHistory) FHistory = new TFHistory(MainForm);
}

void ShowHistoryDialog() {
  CreateFHistory();
  FHistory->exec();
}
