// The history dialog: browses the history files of finished series. On the
// left the list of valid files (1, 2, ... up to the first missing or
// damaged number), on the right the chosen file's result lines in a grid
// whose selected row reads as a band, an "Ok" button and an animated
// picture. Its state lives in the history module's globals (HistoryRefresh,
// HistoryFileNo, HistoryGridRow, ...): the main window sets HistoryRefresh
// before each showing, and the dialog shows the file and the row chosen
// last time again.
#pragma once

#include <QDialog>
#include <QStringList>

#include "platform/Canvas.h"

class QLabel;
class QListWidget;
class QTableWidget;
class TZorCardsButton;

class TFHistory : public QDialog {
  Q_OBJECT

 public:
  explicit TFHistory(QWidget* parent = nullptr);

  QListWidget* ListBox1;  // one item per valid file
  QTableWidget* SG;       // a header row and the result lines (grid row k = table row k - 1)
  TZorCardsButton* Button1;
  QLabel* RxGIFAnimator1;

  // Fills the list from the files, settles HistoryFileNo, selects its item
  // and sets the widths of the list and the button.
  void ListHistoryFiles();
  // Loads file HistoryFileNo into the grid.
  void FillHistoryGrid();

  void FormShow();
  void ListBox1Click();
  void Button1Click();

  // Rows of the grid, the header row counted (at least 2).
  int GridRowCount() const;
  // Whether the grid shows its vertical scroll bar (column 2 is then 190
  // pixels wide, else 210).
  bool GridScrollBarShown() const;

  // Pixel heights the font scales have made: the grid and the button.
  void ApplyFonts(int buttonHeight, int gridHeight);
  // The grid's font, as its header and cells write their texts.
  const TFont& GridFont() const { return gridFont_; }

 protected:
  void showEvent(QShowEvent* event) override;
  void done(int result) override;  // every way of closing: the animation stops

 private:
  void SetGridColumnWidths();
  void SelectGridRow(int row);
  void ChooseGridFont();
  bool filling_ = false;
  int gridHeight_ = 16;  // the grid's design height
  TFont gridFont_;  // a selection made by the dialog itself is no choice of the player
};

inline TFHistory* FHistory = nullptr;
void CreateFHistory();
void ShowHistoryDialog();
