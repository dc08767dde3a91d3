// The statistics dialog: the player's long-run results by kind of deal as
// the statistics file holds them (won, lost and deals of all-pass deals,
// misère and other contracts, each by who declared), the totals and the
// share each kind had in the score. It only reads the file, afresh at every
// showing; the figures come from StatGridValues (rules/StatSummary.h).
#pragma once

#include <QColor>
#include <QDialog>
#include <QString>

#include "dialogs/FormKit.h"
#include "rules/StatSummary.h"

class QTableWidget;
class TZorCardsButton;

// The design heights of the dialog's fonts before the font scales.
inline constexpr int StatButtonFontHeight = 20;  // "Ok", the large font, bold
inline constexpr int StatGridFontHeight = 16;    // the grid, the small font

// The colour of grid row 0..19: the three rows of each kind in its own pale
// colour, the five rows of totals and shares pale red.
QColor StatRowColour(int row);

class TFormStat : public QDialog {
  Q_OBJECT

 public:
  explicit TFormStat(QWidget* parent = nullptr);

  QTableWidget* SG;  // 2 columns, 20 rows: titles and values
  TZorCardsButton* Button1;

  // Caption, titles and values from the file, in the current language.
  void FormShow();
  void FormPaint();
  // Draws cell (column, row) whose rectangle is left..right-1 by
  // top..bottom-1 on canvas, which reaches one pixel beyond it on every
  // side for the cell's frame.
  void SGDrawCell(int column, int row, int left, int top, int right, int bottom, TCanvas& canvas);
  void Button1Click();

  // The fonts, in pixel heights the font scales have made of the design
  // heights above.
  void ApplyFonts(int buttonHeight, int gridHeight);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QString gridFontName_;
  int gridFontHeight_ = StatGridFontHeight;
  TGridFont cellFont_;  // what the cells share
};

// Made at program start and kept until the program ends.
inline TFormStat* FormStat = nullptr;
void CreateFormStat();
// Shows it modally (making it first when there is none yet).
void ShowStatDialog();
