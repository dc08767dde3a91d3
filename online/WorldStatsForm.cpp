#include "online/WorldStatsForm.h"

#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>

#include "base/PassportText.h"
#include "files/Settings.h"
#include "base/State.h"
#include "base/Words.h"
#include "dialogs/FormKit.h"
#include "online/StatClient.h"
#include "platform/Canvas.h"
#include "platform/CodePageField.h"
#include "platform/Fonts.h"
#include "platform/Forms.h"
#include "platform/ImageControl.h"
#include "platform/QtText.h"
#include "platform/TextFit.h"
#include "table/TableLayout.h"
#include "table/TablePictures.h"
#include "ui/CanvasRoutines.h"
#include "ui/HelpKey.h"
#include "ui/StatGradient.h"
#include "ui/ZorCardsButton.h"

namespace {

constexpr int kWorldStatsHelpTopic = 13;
// A grid line belongs to the column or row before it.
constexpr int kColumnWidth = 198;
constexpr int kRowHeight = 24;
// The cells reach this far into the cell on their left.
constexpr int kCellWiden = 4;

// A cell's text stands 5 pixels in from the widened cell's sides and below
// its top.
QRect CellTextPlace(int l, int top, int right, int bottom) {
  return {l + 5, top + 5, right - 5 - (l + 5), bottom - (top + 5)};
}

}  // namespace

QColor WorldStatRowColour(int row) {
  if (row <= 1) return QColor(255, 204, 204);
  if (row <= 3) return QColor(204, 255, 204);
  return QColor(204, 204, 255);
}

TFStat::TFStat(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FStat"));
  setAttribute(Qt::WA_DeleteOnClose);
  SetFixedDialogFrame(this, 410, 405);
  SetWindowHelpTopic(this, kWorldStatsHelpTopic);

  Image1 = new TImageControl(this);
  Image1->setObjectName(QStringLiteral("Image1"));
  Image1->SetBounds(5, 1, 48, 48);
  Image1->Picture.fill(palette().color(QPalette::Window));
  Image1->Canvas.Draw(0, 0, TablePicture(QStringLiteral("Stats")));

  Image2 = new TImageControl(this);
  Image2->setObjectName(QStringLiteral("Image2"));
  Image2->SetBounds(55, 5, 300, 40);

  // One pixel wider than the two columns were meant for.
  SG = MakeStatGrid(
      this, WorldStatRowCount, {kColumnWidth, kColumnWidth}, kRowHeight, QRect(5, 50, 401, 230),
      [this](int column, int row, int left, int top, int right, int bottom, TCanvas& canvas) {
        SGDrawCell(column, row, left, top, right, bottom, canvas);
      },
      kCellWiden);

  Label1 = new QLabel(this);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->setGeometry(5, 295, 400, 25);
  Label1->setAlignment(Qt::AlignCenter);
  Label1->setWordWrap(true);
  Label1->setTextFormat(Qt::PlainText);
  QPalette red = Label1->palette();
  red.setColor(QPalette::WindowText, QColor(255, 0, 0));
  Label1->setPalette(red);

  Button2 = MakeRedButton(this, "Button2", QRect(5, 335, 400, 30));
  Button2->GrayDis = true;
  Button1 = MakeOkButton(this, QRect(5, 370, 400, 30));
  connect(Button1, &QPushButton::clicked, this, &TFStat::Button1Click);
  connect(Button2, &QPushButton::clicked, this, &TFStat::Button2Click);
}

TFStat::~TFStat() {
  if (FStat == this) FStat = nullptr;
}

void TFStat::FormShow() {
  setWindowTitle(Text(TxtStatistics));
  Label1->setText(Text(TxtStatSinceVersion));
  Button2->setText(Text(TxtILikeThisGame));

  const QString large = Q(FontLarge);
  for (TZorCardsButton* button : {Button1, Button2}) {
    SetHandCursor(button);
    button->setFont(MakeFont(large, ScaleFontSize(20, "decor"), true));
  }
  SetArrowCursor(this);
  SetArrowCursor(SG);
  SetArrowCursor(SG->viewport());

  bool ok = false;
  const TZorStat stat = GetWorldStat(StatAddr, GameId, ok);
  ShowTotals(stat, ok);
  Button2->setEnabled(LikeSent == 0);

  gridFontName_ = large;
  gridFontHeight_ = ScaleFontSize(18, "decor");
  SG->setFont(MakeFont(gridFontName_, gridFontHeight_));
  SetDesignFont(Label1, MakeFont(large, ScaleFontSize(22, "decor"), true));

  TCanvas& canvas = Image2->Canvas;
  canvas.Brush.Style = TBrushStyle::Solid;
  canvas.Brush.Color = palette().color(QPalette::Window);
  canvas.Pen.Color = canvas.Brush.Color;
  canvas.Rectangle(-1, -1, Image2->width() + 1, Image2->height() + 1);
  canvas.Font.Name = large;
  canvas.Font.Height = ScaleFontSize(40, "decor");
  canvas.Font.Bold = false;
  canvas.Brush.Style = TBrushStyle::Clear;
  const QString title = Text(TxtWorldStats);
  // The title and its shadow, one pixel right and down, both within the
  // picture: the text is fitted one pixel short both ways, then given the
  // whole place, which keeps that font.
  FitCanvasFont(canvas, title, QRect(0, 1, 299, 38));
  FitCanvasFont(canvas, title, QRect(0, 1, 300, 39));
  DrawTextShadow(title, 0, 300, 1, canvas, QColor(255, 0, 0), 'c');
  Image2->Refresh();
}

void TFStat::ShowTotals(const TZorStat& stat, bool ok) {
  const TWorldStatRows rows = WorldStatRows(stat, ok);
  for (int row = 0; row < WorldStatRowCount; ++row) {
    SG->item(row, 0)->setText(Q(rows[static_cast<size_t>(row)].first));
    SG->item(row, 1)->setText(Q(rows[static_cast<size_t>(row)].second));
  }
}

void TFStat::SGDrawCell(int column, int row, int left, int top, int right, int bottom, TCanvas& canvas) {
  const int l = left - kCellWiden;
  TFont design;
  design.Name = gridFontName_;
  design.Height = gridFontHeight_;
  // Every cell has the same place: its column's width widened, its row's
  // height, as the grid paints it.
  canvas.Font = cellFont_.For(SG, design, [](int) {
    return CellTextPlace(1, 1, 1 + kCellWiden + kColumnWidth, kRowHeight + 1);
  });
  canvas.Font.Bold = false;
  canvas.Font.Color = QColor(0, 0, 128);
  canvas.Brush.Color = Qt::white;
  canvas.Pen.Color = QColor(128, 128, 128);
  canvas.Pen.Style = TPenStyle::Solid;
  canvas.Brush.Style = TBrushStyle::Clear;
  canvas.Rectangle(l - 1, top - 1, right + 1, bottom + 1);
  StatGradientRect(WorldStatRowColour(row), Qt::white, l, top, right, bottom, canvas);
  const QTableWidgetItem* cell = SG->item(row, column);
  const QString value = cell ? cell->text() : QString();
  if (value.isEmpty()) return;
  const QRect place = CellTextPlace(l, top, right, bottom);
  const QString text = FitCanvasText(canvas, value, place);
  // A value ends at the place's right edge, its ink included.
  const int x = column == 0 ? place.left() : place.left() + place.width() - TextExtent(canvas.Font.ToQFontFor(text), text).width();
  canvas.TextOut(x, place.top(), text);
}

void TFStat::Button1Click() { close(); }

bool TFStat::AskNick() {
  QInputDialog box(this);
  box.setObjectName(QStringLiteral("NickBox"));
  box.setWindowTitle(Text(TxtNick));
  box.setLabelText(Text(TxtNick));
  box.setOkButtonText(QStringLiteral("Ok"));
  box.setCancelButtonText(Text(TxtCancel));
  box.setInputMode(QInputDialog::TextInput);
  // A letter the code page lacks would reach the server as "?": the field
  // refuses it as it is typed, with its word, as the passport's fields do.
  if (auto* field = box.findChild<QLineEdit*>()) {
    field->setMaxLength(static_cast<int>(PassportNickMax));
    KeepToCodePage(field);
  }
  QString answer = Q(AnsiToUtf8(Nick));
  for (;;) {
    box.setTextValue(answer);
    if (box.exec() != QDialog::Accepted) return false;
    answer = box.textValue();
    const AnsiText nick = Utf8ToAnsi(answer.toStdString());
    if (RatePassportText(nick, 1) != 1) {
      Nick = nick.substr(0, PassportNickMax);
      return true;
    }
    // Asked again, with what a nick may be.
    box.setLabelText(Text(TxtNick) + QLatin1Char('\n') + Text(TxtNickRule));
  }
}

void TFStat::Button2Click() {
  if (Nick == "Incognito" && !AskNick()) return;
  bool ok = false;
  SendLikeStat(StatAddr, GameId, 1, Nick, ok);
  if (!ok) return;
  Button2->setEnabled(false);
  QTableWidgetItem* likes = SG->item(2, 1);
  likes->setText(Q(RaiseLikes(likes->text().toStdString())));
  SG->item(3, 1)->setText(Q(AnsiToUtf8(Nick)));
  LikeSent = 1;
  SaveOptions();
}

void TFStat::showEvent(QShowEvent* event) {
  FormShow();
  QDialog::showEvent(event);
  CentreOnMainForm(this);
}

void OpenWorldStats() {
  PlayOpenSound();
  FStat = new TFStat(MainForm);
  FStat->exec();
}
