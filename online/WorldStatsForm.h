// The world statistics window: the statistics server's world totals in a
// two-column grid of nine ramped rows under the drawn title, and the one
// like vote of this installation. Made for one showing by its opener and
// freed when it closes. The server's texts are drawn as plain text.
#pragma once

#include <QColor>
#include <QDialog>
#include <QString>

#include "online/StatReplies.h"
#include "dialogs/FormKit.h"

class QLabel;
class QTableWidget;
class TImageControl;
class TZorCardsButton;

// The ramp colour at the top of grid row 0..8: starts, likes, series totals.
QColor WorldStatRowColour(int row);

class TFStat : public QDialog {
  Q_OBJECT

 public:
  explicit TFStat(QWidget* parent = nullptr);
  ~TFStat() override;

  TImageControl* Image1;  // the picture
  TImageControl* Image2;  // the drawn title
  QTableWidget* SG;       // 2 columns, 9 rows: titles and values
  QLabel* Label1;         // since which version the totals are kept
  TZorCardsButton* Button2;  // the like vote
  TZorCardsButton* Button1;  // "Ok"

  // Texts, fonts and the totals asked of the server (StatAddr).
  void FormShow();
  // The grid filled from totals that have (ok) or have not arrived.
  void ShowTotals(const TZorStat& stat, bool ok);
  // Draws cell (column, row) whose rectangle is left..right-1 by
  // top..bottom-1 on canvas; the cell reaches 4 pixels further left and its
  // frame one pixel beyond that on every side.
  void SGDrawCell(int column, int row, int left, int top, int right, int bottom, TCanvas& canvas);
  void Button1Click();
  // Asks for a nick while the player is "Incognito", sends the vote and,
  // when the server confirms it, counts it in the grid and remembers it.
  void Button2Click();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  // The nick question: false when the player cancels it.
  bool AskNick();

  QString gridFontName_;
  int gridFontHeight_ = 18;
  TGridFont cellFont_;
};

// The window while it is open.
inline TFStat* FStat = nullptr;
// Plays the opening sound and shows a new window modally; it is freed when
// it closes.
void OpenWorldStats();
