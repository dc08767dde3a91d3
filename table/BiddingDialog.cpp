#include "table/BiddingDialog.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QStyleOptionButton>
#include <QStylePainter>

#include "base/Words.h"
#include "platform/Fonts.h"
#include "platform/Forms.h"
#include "platform/TextFit.h"
#include "rules/Conventions.h"
#include "ui/HelpKey.h"
#include "ui/Pictures.h"

// ---- The enabling rules -------------------------------------------------------------------

namespace {

TBidSituation RuleSituation(const TTorgSituation& s) {
  TBidSituation b;
  b.K = s.K;
  b.NumberBid = s.NumberBid;
  b.JumpsAllowed = s.JumpsAllowed;
  b.MineAllowed = s.MineAllowed;
  b.MineState = s.MineState;
  return b;
}

}  // namespace

TTorgButtons TorgEnabling(const TTorgSituation& s) {
  TTorgButtons out;
  if (s.Mode == TorgModeContract) {
    out.Enabled = ContractChoices(s.K, s.WithoutThreeAllowed);
    out.PassReadsWithoutThree = s.WithoutThreeAllowed;
  } else {
    out.Enabled = PlayerBidChoices(RuleSituation(s));
  }
  return out;
}

TTorgSituation CurrentTorgSituation() {
  TTorgSituation s;
  s.Mode = TorgMode();
  s.K = GameState().Contract;
  s.NumberBid = TorgNumberBid();
  s.JumpsAllowed = Conv().JumpsAllowed != 0;
  s.WithoutThreeAllowed = Conv().WithoutThreeAllowed != 0;
  s.MineAllowed = Conv().MineAllowed != 0;
  s.MineState = GameState().MineState;
  return s;
}

// ---- The bid button -----------------------------------------------------------------------

namespace {

// Between the caption and its picture; the raised face's bevel.
constexpr int kGlyphGap = 2;
constexpr int kBevel = 3;

}  // namespace

TBidButton::TBidButton(QWidget* parent) : QPushButton(parent) {
  setAutoDefault(false);
  // A bid is made only by pointing at it: no key presses one. The dialog
  // keeps the keyboard while it is open, so keys meant for the chat line
  // behind it (a space, a Return) would otherwise press the button that had
  // the focus, the one pressed the deal before.
  setFocusPolicy(Qt::NoFocus);
}

QSize TBidButton::CaptionPlace() const {
  const int picture = Glyph.isNull() ? 0 : Glyph.width() + kGlyphGap;
  return {std::max(0, width() - 2 * kBevel - picture), std::max(0, height() - 2 * kBevel)};
}

QFont TBidButton::CaptionFont() const { return FitFont(font(), text(), CaptionPlace()); }

void TBidButton::paintEvent(QPaintEvent*) {
  QStylePainter p(this);
  QStyleOptionButton option;
  initStyleOption(&option);
  option.text.clear();
  option.icon = QIcon();
  p.drawControl(QStyle::CE_PushButtonBevel, option);

  const QFont caption = CaptionFont();
  const QFontMetrics metrics(caption);
  const int gap = Glyph.isNull() ? 0 : kGlyphGap;
  const int textWidth = metrics.horizontalAdvance(text());
  const int total = textWidth + gap + (Glyph.isNull() ? 0 : Glyph.width());
  const int shift = isDown() ? 1 : 0;
  int x = (width() - total) / 2 + shift;
  p.setFont(caption);
  p.setPen(isEnabled() ? TextColor : palette().color(QPalette::Disabled, QPalette::ButtonText));
  p.drawText(QRect(x, shift, textWidth, height()), Qt::AlignVCenter | Qt::AlignLeft, text());
  if (!Glyph.isNull()) {
    x += textWidth + gap;
    const int y = (height() - Glyph.height()) / 2 + shift;
    if (isEnabled()) {
      p.drawImage(x, y, Glyph);
    } else {
      // Greyed: the picture's shape in the grey of a disabled caption, its
      // transparency kept, so that it is seen as well as the caption.
      QImage grey = Glyph.convertToFormat(QImage::Format_ARGB32);
      const QColor ink = palette().color(QPalette::Disabled, QPalette::ButtonText);
      for (int gy = 0; gy < grey.height(); ++gy) {
        QRgb* line = reinterpret_cast<QRgb*>(grey.scanLine(gy));
        for (int gx = 0; gx < grey.width(); ++gx) line[gx] = qRgba(ink.red(), ink.green(), ink.blue(), qAlpha(line[gx]));
      }
      p.drawImage(x, y, grey);
    }
  }
}

// ---- The dialog ---------------------------------------------------------------------------------

namespace {

// The help on the bidding, as the table gives it while the bidding goes on.
constexpr int kBiddingHelpTopic = 5;

// Suit pictures of the columns (hearts 1, diamonds 2, clubs 3, spades 4).
constexpr int kColumnSymbol[5] = {0, 4, 3, 2, 1};

}  // namespace

TFormTorg::TFormTorg(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FormTorg"));
  // A fixed border, and only a bid closes it: its close box is refused
  // (closeEvent). A window that names no title-bar function at all is
  // offered every one by the window manager, minimising and maximising too.
  SetFixedDialogFrame(this, 300, 210);
  setModal(true);
  SetWindowHelpTopic(this, kBiddingHelpTopic);
  for (int code = 0; code <= 26; ++code) {
    auto* button = new TBidButton(this);
    button->setObjectName(QStringLiteral("BitBtn%1").arg(code, 2, 10, QLatin1Char('0')));
    buttons_[static_cast<size_t>(code)] = button;
    connect(button, &QPushButton::clicked, this, [this, code] { BitBtnClick(code); });
    if (code == BidPass) {
      button->setGeometry(150, 175, 150, 35);
      button->TextColor = QColor(0, 128, 128);
    } else if (code == BidMisere) {
      button->setGeometry(0, 175, 150, 35);
      button->TextColor = QColor(128, 0, 128);
    } else {
      const int row = BidLevel(static_cast<TBidCode>(code)) - 6 + 1, column = BidStrain(static_cast<TBidCode>(code));
      button->setGeometry(60 * (column - 1), 35 * (row - 1), 60, 35);
      button->TextColor = column == StrainNoTrump                                  ? QColor(0, 0, 128)
                          : column == StrainDiamonds || column == StrainHearts ? QColor(255, 0, 0)
                                                                                 : QColor(0, 0, 0);
    }
  }
  ApplyCaptionFonts();
}

TFormTorg::~TFormTorg() {
  if (FormTorg == this) FormTorg = nullptr;
}

void TFormTorg::FormShow() {
  setWindowTitle(QString::fromStdString(LangText(TxtBidding)));
  const TTorgButtons state = TorgEnabling(CurrentTorgSituation());
  for (int code = 1; code <= 26; ++code) {
    if (code == BidMisere) continue;
    TBidButton* button = BitBtn(code);
    const int level = BidLevel(static_cast<TBidCode>(code)), column = BidStrain(static_cast<TBidCode>(code));
    if (column == StrainNoTrump) {
      button->setText(QString::number(level) + QLatin1Char(' ') + QString::fromStdString(LangText(TxtNoTrump)));
      button->Glyph = QImage();
    } else {
      button->setText(QString::number(level));
      button->Glyph = SuitBmp[kColumnSymbol[column]];
    }
  }
  BitBtn(BidMisere)->setText(QString::fromStdString(LangText(TxtMisere)));
  BitBtn(BidPass)->setText(
      QString::fromStdString(LangText(state.PassReadsWithoutThree ? TxtWithoutThree : TxtPass)));
  ApplyCaptionFonts();
  for (int code = 0; code <= 26; ++code) BitBtn(code)->setEnabled(state.Enabled[static_cast<size_t>(code)]);
  for (TBidButton* button : buttons_) button->update();
  choice_ = BidPass;
  TorgCanClose() = false;
}

void TFormTorg::ApplyCaptionFonts() {
  // The dialog is made at start, before the settings name the language:
  // its fonts follow the language at every show. One family draws every
  // caption, digits and letters alike: where the comic face lacks the
  // letters (Russian), its stand-in draws the digits too.
  QStringList captions;
  for (const TBidButton* button : buttons_) captions << button->text();
  const QFont family = FontWithLettersOf(MakeFont(QStringLiteral("Comic Sans MS"), 19, true), captions);
  for (int code = 0; code <= 26; ++code) {
    const bool large = code != BidPass && code != BidMisere && BidStrain(static_cast<TBidCode>(code)) != StrainNoTrump &&
                       BidLevel(static_cast<TBidCode>(code)) < 10;
    QFont font = family;
    font.setPixelSize(large ? 19 : 16);
    BitBtn(code)->setFont(font);
  }
}

void TFormTorg::BitBtnClick(int code) {
  if (code < 0 || code > 26 || !BitBtn(code)->isEnabled()) return;
  choice_ = static_cast<TBidCode>(code);
  TorgCanClose() = true;
  accept();
}

TBidCode TFormTorg::ShowModal() {
  if (MainForm) {
    const QRect main = MainForm->frameGeometry();
    move(main.center() - QPoint(width() / 2, height() / 2));
  }
  exec();
  return choice_;
}

void TFormTorg::showEvent(QShowEvent* event) {
  FormShow();
  QDialog::showEvent(event);
}

void TFormTorg::closeEvent(QCloseEvent* event) {
  if (TorgCanClose())
    QDialog::closeEvent(event);
  else
    event->ignore();
}

void TFormTorg::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape && !TorgCanClose()) {
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

void TFormTorg::reject() {
  if (TorgCanClose()) QDialog::reject();
}

void TFormTorg::done(int result) {
  if (TorgCanClose()) QDialog::done(result);
}
