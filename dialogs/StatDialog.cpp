#include "dialogs/StatDialog.h"

#include <QTableWidget>
#include <array>

#include "base/State.h"
#include "base/Words.h"
#include "dialogs/FormKit.h"
#include "platform/Canvas.h"
#include "platform/Fonts.h"
#include "platform/Forms.h"
#include "platform/QtText.h"
#include "platform/TextFit.h"
#include "ui/HelpKey.h"
#include "ui/StatGradient.h"
#include "ui/ZorCardsButton.h"

namespace {

constexpr int kStatHelpTopic = 1;
// A grid line belongs to the column or row before it: a column 279 pixels
// wide and its line take 280.
constexpr int kStatColumnWidth[2] = {279, 117};
constexpr int kStatRowHeight = 24;

const std::array<const TWordEntry*, StatGridRows> kRowTitles = {
    &TxtStatRaspasyWon,     &TxtStatRaspasyLost,     &TxtStatRaspasyDeals,   &TxtStatMisereYouWon,
    &TxtStatMisereYouLost,  &TxtStatMisereYouDeals,  &TxtStatMisereCompWon,  &TxtStatMisereCompLost,
    &TxtStatMisereCompDeals, &TxtStatNormalYouWon,   &TxtStatNormalYouLost,  &TxtStatNormalYouDeals,
    &TxtStatNormalCompWon,  &TxtStatNormalCompLost,  &TxtStatNormalCompDeals, &TxtStatTotalDeals,
    &TxtStatTotalScore,     &TxtStatShareRaspasy,    &TxtStatShareMisere,    &TxtStatShareNormal,
};

// Every text of a cell goes through here: left-aligned at the left of its
// place, or centred across it, its top at the place's top; in the largest
// size of the grid's font that fits the place.
void DrawStatText(TCanvas& canvas, const QString& text, const QRect& place, bool centred) {
  FitCanvasFont(canvas, text, place);
  if (centred)
    StatTextCentered(text, place.left(), place.left() + place.width(), place.top(), canvas);
  else
    canvas.TextOut(place.left(), place.top(), text);
}

// Where a cell's text stands: from 5 pixels below the cell's top down to its
// bottom; a title 3 pixels in from the cell's left, a value across it.
QRect CellTextPlace(int column, int left, int top, int right, int bottom) {
  const int y = top + 5;
  return column == 0 ? QRect(left + 3, y, right - left - 3, bottom - y) : QRect(left, y, right - left, bottom - y);
}

}  // namespace

QColor StatRowColour(int row) {
  if (row <= 2) return QColor(200, 255, 200);
  if (row <= 5) return QColor(200, 200, 255);
  if (row <= 8) return QColor(255, 200, 255);
  if (row <= 11) return QColor(255, 255, 200);
  if (row <= 14) return QColor(200, 255, 255);
  return QColor(255, 200, 200);
}

TFormStat::TFormStat(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FormStat"));
  SetFixedDialogFrame(this, 411, 555);
  SetWindowHelpTopic(this, kStatHelpTopic);

  SG = MakeStatGrid(this, StatGridRows, {kStatColumnWidth[0], kStatColumnWidth[1]}, kStatRowHeight, QRect(5, 5, 401, 504),
                    [this](int column, int row, int left, int top, int right, int bottom, TCanvas& canvas) {
                      SGDrawCell(column, row, left, top, right, bottom, canvas);
                    });

  Button1 = MakeOkButton(this, QRect(140, 515, 150, 30));
  connect(Button1, &QPushButton::clicked, this, &TFormStat::Button1Click);
  ApplyFonts(StatButtonFontHeight, StatGridFontHeight);
}

void TFormStat::ApplyFonts(int buttonHeight, int gridHeight) {
  gridFontName_ = QString::fromStdString(FontSmall);
  gridFontHeight_ = gridHeight;
  SG->setFont(MakeFont(gridFontName_, gridFontHeight_));
  Button1->setFont(MakeFont(QString::fromStdString(FontLarge), buttonHeight, true));
}

void TFormStat::FormShow() {
  setWindowTitle(Text(TxtStatisticsTitle));
  for (int row = 0; row < StatGridRows; ++row) SG->item(row, 0)->setText(Text(*kRowTitles[static_cast<size_t>(row)]));
  // A file that cannot be read shows zeros: the start-up check is what
  // reports it.
  const TStatValues lines = ReadStatFile(StatFilePath()).value_or(TStatValues{});
  const TStatGridValues values = StatGridValues(lines);
  for (int row = 0; row < StatGridRows; ++row)
    SG->item(row, 1)->setText(QString::fromStdString(values[static_cast<size_t>(row)]));
}

void TFormStat::FormPaint() {
  SetArrowCursor(this);
  SetArrowCursor(SG);
  SetArrowCursor(SG->viewport());
  SetHandCursor(Button1);
}

void TFormStat::SGDrawCell(int column, int row, int left, int top, int right, int bottom, TCanvas& canvas) {
  TFont design;
  design.Name = gridFontName_;
  design.Height = gridFontHeight_;
  canvas.Font = cellFont_.For(SG, design, [](int c) {
    return CellTextPlace(c, 0, 0, kStatColumnWidth[static_cast<size_t>(c)], kStatRowHeight);
  });
  canvas.Font.Color = Qt::black;
  canvas.Brush.Color = Qt::white;
  const QColor colour = StatRowColour(row);
  canvas.Pen.Color = QColor(128, 128, 128);
  canvas.Pen.Style = TPenStyle::Solid;
  canvas.Brush.Style = TBrushStyle::Clear;
  canvas.Rectangle(left - 1, top - 1, right + 1, bottom + 1);
  StatGradientRect(colour, Qt::white, left, top, right, bottom, canvas);
  const QTableWidgetItem* cell = SG->item(row, column);
  const QString text = cell ? cell->text() : QString();
  DrawStatText(canvas, text, CellTextPlace(column, left, top, right, bottom), column != 0);
}

void TFormStat::Button1Click() { accept(); }

void TFormStat::showEvent(QShowEvent* event) {
  FormShow();
  FormPaint();
  QDialog::showEvent(event);
  CentreOnMainForm(this);
}

void CreateFormStat() {
  if (!FormStat) FormStat = new TFormStat(MainForm);
}

void ShowStatDialog() {
  CreateFormStat();
  FormStat->exec();
}
