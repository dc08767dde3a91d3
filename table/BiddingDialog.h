// The bidding dialog: one button for each of the 27 bid codes, of which
// only those the rules and the conventions allow at this moment can be
// pressed. The player bids or passes in the bidding, and names the contract
// after the talon as declarer. The dialog cannot be left without a press:
// Esc and the window's close request are refused until a button was pressed,
// and no key presses a bid: only the mouse does.
// It returns the code pressed and changes nothing itself: the deal's step
// made of it does.
//
// Which buttons are enabled is a pure function of the situation
// (TorgEnabling), tested without a window.
#pragma once

#include <QDialog>
#include <QPushButton>
#include <array>

#include "deal/TablePort.h"  // TorgMode, TorgCanClose, TorgNumberBid
#include "rules/BidRules.h"
#include "rules/GameState.h"

// ---- The enabling rules -------------------------------------------------------------------

struct TTorgSituation {
  Byte Mode = TorgModeBidding;
  TBidCode K = 0;            // GameState.Contract as the bidding left it
  bool NumberBid = false;    // TorgNumberBid
  bool JumpsAllowed = false;
  bool WithoutThreeAllowed = false;
  bool MineAllowed = false;  // the rule of holding the bid
  Byte MineState = 0;        // 1: K stands one step below the bid announced
};

struct TTorgButtons {
  std::array<bool, 27> Enabled{};  // by bid code 0..26
  bool PassReadsWithoutThree = false;
};

// The buttons the one rule of the bidding (rules/BidRules.h) enables: in
// bidding what a player may say, in contract order what a declarer may name.
TTorgButtons TorgEnabling(const TTorgSituation& s);

// The situation as GameState, Conv and the dialog's state hold it now.
TTorgSituation CurrentTorgSituation();

// ---- The dialog ---------------------------------------------------------------------------------

// A bid button: a classic raised face, its caption in its own colour with
// an optional picture to the right, greyed when disabled.
class TBidButton : public QPushButton {
  Q_OBJECT

 public:
  explicit TBidButton(QWidget* parent = nullptr);
  QColor TextColor = Qt::black;
  QImage Glyph;  // drawn to the right of the caption

  // The caption's font: the button's, or a smaller size of it where caption
  // and picture would not fit inside the raised face (FitFont).
  QFont CaptionFont() const;
  // The room the caption has: the face inside its bevel, less the picture.
  QSize CaptionPlace() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
};

class TFormTorg : public QDialog {
  Q_OBJECT

 public:
  explicit TFormTorg(QWidget* parent = nullptr);
  // FormTorg forgets a dialog that goes with its window.
  ~TFormTorg() override;

  // The button of a bid code 0..26 (BitBtn00 .. BitBtn26).
  TBidButton* BitBtn(int code) const { return buttons_[static_cast<size_t>(code)]; }

  // Captions and enabled states for TorgMode and the situation now;
  // TorgCanClose := false. Runs whenever the dialog is shown.
  void FormShow();
  // The captions' fonts in the language in force: bold, 19 pixels on the
  // suit bids of levels 6 to 9, 16 on the others, all in one family that
  // has every letter of every caption.
  void ApplyCaptionFonts();
  // A press of the button of code (an enabled one): the choice, and the
  // dialog closes.
  void BitBtnClick(int code);
  // The code of the button last pressed; BidPass before any press.
  TBidCode Choice() const { return choice_; }

  // Shows the dialog modally, centred on the main window, and returns the
  // code pressed (BidPass when it was closed from outside).
  TBidCode ShowModal();

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 public slots:
  void reject() override;
  void done(int result) override;

 private:
  std::array<TBidButton*, 27> buttons_{};
  TBidCode choice_ = BidPass;
};

// The one bidding dialog, made by the start-up.
inline TFormTorg* FormTorg = nullptr;
