/*
 * Tests the trade (bidding) dialog in three layers: the pure enabling table that TorgEnabling
 * computes from a situation, the shown dialog's captions, layout and refusal to close, and the
 * deal code that calls the dialog through a table port and stores the code it returns. The Torg
 * fixture resets the global game state, options and conventions and builds a fresh TFormTorg
 * before each test, because the dialog reads those globals when it is shown. TorgCanClose is the
 * shared flag the dialog honours: showing it clears the flag, and only a button press or a test
 * setting the flag lets it close.
 */
#include "table/BiddingDialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QSet>
#include <memory>

#include "base/State.h"
#include "deal/PhaseMachine.h"
#include "deal/TablePort.h"
#include "rules/Conventions.h"
#include "platform/TextFit.h"
#include "tests/support/CardText.h"
#include "tests/support/DrawnFamilies.h"

namespace {

// The enabled codes, as a list.
std::vector<int> Enabled(const TTorgSituation& s) {
  // Codes run from 0 to 26 and are pushed in ascending order, so expected lists must also be
  // sorted; Join does that for mixed lists.
  std::vector<int> out;
  const TTorgButtons b = TorgEnabling(s);
  for (int c = 0; c <= 26; ++c)
    if (b.Enabled[static_cast<size_t>(c)]) out.push_back(c);
  return out;
}

// Every bid code from `from` up to 26 except 0 (pass) and 16 (misère), the two that sit outside
// the numbered ladder. For example, Numbered(17) is 17 to 26 (ten codes) and Numbered(1) is 25
// codes.
std::vector<int> Numbered(int from) {
  std::vector<int> out;
  for (int c = from; c <= 26; ++c)
    if (c != 16 && c != 0) out.push_back(c);
  return out;
}

// Sorts after appending so that a list such as Join({0, 16}, Numbered(8)) comes out as 0, 8 to 15,
// 16, 17 to 26, which matches Enabled's ascending order.
std::vector<int> Join(std::vector<int> a, const std::vector<int>& b) {
  a.insert(a.end(), b.begin(), b.end());
  std::sort(a.begin(), a.end());
  return a;
}

TEST(TorgEnabling, TheEnableTable) {
  struct TCase {
    const char* Name;
    TTorgSituation S;
    std::vector<int> Codes;
    bool WithoutThree = false;
  };
  // A bidding situation with K as the bid already standing; the other fields keep their defaults
  // (no jumps, no hold, no numbered bid) unless `with` changes them.
  auto bidding = [](TBidCode k) {
    TTorgSituation s;
    s.Mode = TorgModeBidding;
    s.K = k;
    return s;
  };
  // Takes the situation by value, so each case gets its own modified copy and the base from
  // `bidding` is never shared.
  auto with = [](TTorgSituation s, auto change) {
    change(s);
    return s;
  };
  const TCase cases[] = {
      {"first bid, jumps", with(bidding(0), [](auto& s) { s.JumpsAllowed = true; }), Join({0, 16}, Numbered(1))},
      {"first bid, no jumps", bidding(0), {0, 1, 16}},
      {"8 hearts said, no jumps", bidding(14), {0, 15, 16}},
      {"8 no trump said", bidding(15), {0, 16, 17}},
      {"misere said", bidding(16), {0, 17}},
      {"9 spades said", bidding(17), {0, 18}},
      {"10 hearts said", bidding(25), {0, 26}},
      {"jumps above 7 clubs", with(bidding(7), [](auto& s) { s.JumpsAllowed = true; }), Join({0, 16}, Numbered(8))},
      {"after a numbered bid", with(bidding(3), [](auto& s) { s.NumberBid = true; }), {0, 4}},
      // Holding the bid: K stands one step below the bid announced.
      {"held, 8 no trump announced",
       with(bidding(14), [](auto& s) { s.MineAllowed = true, s.MineState = 1; }), {0, 15, 16}},
      {"held, 9 spades announced", with(bidding(15), [](auto& s) { s.MineAllowed = true, s.MineState = 1; }), {0, 17}},
      {"held, 9 clubs announced", with(bidding(17), [](auto& s) { s.MineAllowed = true, s.MineState = 1; }), {0, 18}},
      {"not held, 8 no trump", with(bidding(15), [](auto& s) { s.MineAllowed = true, s.MineState = 2; }), {0, 16, 17}},
      {"contract, jumps ignored", with(bidding(1), [](auto& s) { s.Mode = TorgModeContract; }), Numbered(1)},
      {"contract 10 no trump", with(bidding(26), [](auto& s) { s.Mode = TorgModeContract; }), {26}},
      {"contract 10 no trump, may concede",
       with(bidding(26), [](auto& s) { s.Mode = TorgModeContract, s.WithoutThreeAllowed = true; }), {0, 26}, true},
      {"contract 9 spades", with(bidding(17), [](auto& s) { s.Mode = TorgModeContract, s.JumpsAllowed = true; }),
       Numbered(17)},
  };
  // Checks both outputs per case; WithoutThree defaults to false, so only the "may concede"
  // contract case expects the pass button to read "Without 3".
  for (const TCase& c : cases) {
    EXPECT_EQ(Enabled(c.S), c.Codes) << c.Name;
    EXPECT_EQ(TorgEnabling(c.S).PassReadsWithoutThree, c.WithoutThree) << c.Name;
  }
  // Bidding never reads "Without 3".
  TTorgSituation s = bidding(4);
  // Concession is allowed here, yet the mode is bidding, which keeps the flag false, unlike the
  // contract case in the table.
  s.WithoutThreeAllowed = true;
  EXPECT_FALSE(TorgEnabling(s).PassReadsWithoutThree);
}

TEST(TorgEnabling, NumberedNeighbours) {
  // The ladder skips misère (16) in both directions: 15 and 16 both step up to 17, and 17 steps
  // down to 15; below 1 lies the pass code 0.
  EXPECT_EQ(NextNumberedBid(0), 1);
  EXPECT_EQ(NextNumberedBid(15), 17);
  EXPECT_EQ(NextNumberedBid(16), 17);
  EXPECT_EQ(NextNumberedBid(25), 26);
  EXPECT_EQ(PrevNumberedBid(17), 15);
  EXPECT_EQ(PrevNumberedBid(2), 1);
  EXPECT_EQ(PrevNumberedBid(1), 0);
}

class Torg : public ::testing::Test {
 protected:
  // Every global the dialog reads is reset, because earlier tests leave them changed. The player's
  // bid state is set to {0, 1, 1, 1}, and TorgCanClose is cleared so the dialog refuses to close
  // until a button is pressed.
  void SetUp() override {
    SetDefaultOptions();
    GameState() = TGameState{};
    Conv() = TConv{};
    DealResult() = TDealResult{};
    TorgMode() = TorgModeBidding;
    TorgNumberBid() = false;
    TorgCanClose() = false;
    GameState().BidState = {0, 1, 1, 1};
    dialog = std::make_unique<TFormTorg>();
  }
  void TearDown() override {
    // Set before the dialog is destroyed, as ClosingFromOutsideChangesNothing shows the dialog
    // only closes while this flag holds.
    TorgCanClose() = true;
    dialog.reset();
  }
  void Open() {
    dialog->show();
    ASSERT_TRUE(dialog->isVisible());
    // Showing the dialog clears the flag again, which is why tests that closed it by setting the
    // flag can call Open afresh.
    ASSERT_FALSE(TorgCanClose());
  }
  std::unique_ptr<TFormTorg> dialog;
};

TEST_F(Torg, CaptionsOfTheButtons) {
  Conv().WithoutThreeAllowed = 1;
  Open();
  EXPECT_EQ(dialog->windowTitle(), "Trade");
  EXPECT_EQ(dialog->BitBtn(1)->text(), "6");
  EXPECT_EQ(dialog->BitBtn(22)->text(), "10");
  EXPECT_EQ(dialog->BitBtn(5)->text(), "6 WT");
  EXPECT_TRUE(dialog->BitBtn(5)->Glyph.isNull());
  EXPECT_EQ(dialog->BitBtn(16)->text(), "Misere");
  EXPECT_EQ(dialog->BitBtn(0)->text(), "Pass");
  // The 25 numbered buttons form a 5 by 5 grid of 60 by 35 cells: code 26, the last, lies in
  // column 4 and row 4, at (240, 140). Misère and pass share the row below at y = 175, each 150
  // wide.
  EXPECT_EQ(dialog->BitBtn(1)->geometry(), QRect(0, 0, 60, 35));
  EXPECT_EQ(dialog->BitBtn(26)->geometry(), QRect(240, 140, 60, 35));
  EXPECT_EQ(dialog->BitBtn(16)->geometry(), QRect(0, 175, 150, 35));
  EXPECT_EQ(dialog->BitBtn(0)->geometry(), QRect(150, 175, 150, 35));
  // Pressing pass closes the dialog, so it can be reopened in contract mode; with a contract of 3
  // standing, pass reads "Without 3" and misère is off.
  dialog->BitBtnClick(0);
  TorgMode() = TorgModeContract;
  GameState().Contract = 3;
  Open();
  EXPECT_EQ(dialog->BitBtn(0)->text(), "Without 3");
  EXPECT_TRUE(dialog->BitBtn(0)->isEnabled());
  EXPECT_FALSE(dialog->BitBtn(16)->isEnabled());
}

// Every caption of the dialog, digits and letters alike, is drawn in one
// family, the same for all of them, in each language, though the dialog is
// made before the language is known (at start, before the settings are
// read) and shown again after it changes; each caption is legible and
// inside its button's face.
TEST_F(Torg, EveryCaptionInOneFamilyInEachLanguage) {
  Conv().WithoutThreeAllowed = 1;
  // Language 1 comes again after 0, so captions are also checked when the dialog is shown after a
  // language change, not only at its first show.
  for (const Byte language : {1, 2, 0, 1}) {
    LangIndex = language;
    for (const Byte mode : {TorgModeBidding, TorgModeContract}) {
      SCOPED_TRACE(testing::Message() << "language " << int(language) << ", mode " << int(mode));
      TorgMode() = mode;
      // A contract of 1 gives the contract mode a standing bid, while bidding starts from 0.
      GameState().Contract = mode == TorgModeBidding ? 0 : 1;
      Open();
      QSet<QString> families;
      for (int code = 0; code <= 26; ++code) {
        const TBidButton* b = dialog->BitBtn(code);
        const QFont font = b->CaptionFont();
        const QSet<QString> drawn = DrawnFamilies(font, b->text());
        EXPECT_EQ(drawn.size(), 1) << b->text().toStdString() << " in "
                                   << QStringList(drawn.begin(), drawn.end()).join(',').toStdString();
        families.unite(drawn);
        EXPECT_GE(font.pixelSize(), LegiblePixels) << b->text().toStdString();
        EXPECT_LE(QFontMetrics(font).horizontalAdvance(b->text()), b->CaptionPlace().width()) << b->text().toStdString();
      }
      EXPECT_EQ(families.size(), 1) << QStringList(families.begin(), families.end()).join(',').toStdString();
      // Without this flag, close would be refused and the next Open would find the dialog still
      // shown.
      TorgCanClose() = true;
      dialog->close();
    }
  }
  // LangIndex is global; it is put back to 0 so later tests run in the default language.
  LangIndex = 0;
}

TEST_F(Torg, ItCannotBeLeftWithoutAPress) {
  Open();
  // Escape, close and reject are each refused while TorgCanClose is false; only the click on
  // button 1 below hides the dialog and records its code.
  QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QApplication::sendEvent(dialog.get(), &esc);
  EXPECT_TRUE(dialog->isVisible());
  dialog->close();
  EXPECT_TRUE(dialog->isVisible());
  dialog->reject();
  EXPECT_TRUE(dialog->isVisible());
  dialog->BitBtn(1)->click();
  EXPECT_FALSE(dialog->isVisible());
  EXPECT_TRUE(TorgCanClose());
  EXPECT_EQ(dialog->Choice(), 1);
}

TEST_F(Torg, ClosingFromOutsideChangesNothing) {
  GameState().Contract = 7;
  Open();
  TorgCanClose() = true;
  dialog->close();
  EXPECT_FALSE(dialog->isVisible());
  // Closed without a press, the choice stays pass and neither the contract nor the player's bid
  // state moves.
  EXPECT_EQ(dialog->Choice(), BidPass);
  EXPECT_EQ(GameState().Contract, 7);
  EXPECT_EQ(GameState().BidState[3], 1);
}

TEST_F(Torg, ADisabledButtonDoesNothing) {
  GameState().Contract = 10;
  Open();
  // With a contract of 10 standing, code 3 lies below it and is disabled, so the click leaves the
  // dialog open and the choice at pass.
  dialog->BitBtnClick(3);
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_EQ(dialog->Choice(), BidPass);
  EXPECT_EQ(GameState().Contract, 10);
}

// The deal's table port whose bidding dialog is the real one, shown and
// pressed at Press.
class TPressingPort : public TSilentTablePort {
 public:
  TFormTorg* Form = nullptr;
  int Press = BidPass;
  // Shows the real form and presses it at once, in place of waiting for a player; the deal code
  // then receives whatever Choice the form settled on.
  TBidCode ShowBiddingDialog() override {
    Form->FormShow();
    Form->BitBtnClick(Press);
    return Form->Choice();
  }
};

// What a press comes to: the dialog gives its code, and the player's
// bidding step made of it (the main loop's tick in phase 3) stores it.
TEST_F(Torg, WhatEachPressComesTo) {
  struct Case {
    const char* what;
    TBidCode k;
    Byte mineState;
    bool numberBid;  // the player has made a numbered bid
    int press;
    TBidCode contract;  // stored after the step
    Byte mineAfter;
    Byte bidState;      // the player's
    bool numberAfter;
  };
  // With holding allowed, a numbered press is stored one step below the code pressed and MineState
  // goes to 1. For example, 17 over 3 is stored as 15, since PrevNumberedBid skips 16. A press of
  // the next code over a held bid (4 over 3) is stored as is, with MineState 2. A pass keeps the
  // contract and sets the player's bid state to 0.
  const Case cases[] = {
      {"six spades, held a step below", 0, 0, false, 1, 0, 1, 2, true},
      {"nine spades over an open eight no trump is held again", 3, 1, false, 17, 15, 1, 2, true},
      {"six hearts, the next code, over a held six diamonds", 3, 1, false, 4, 4, 2, 2, true},
      {"a pass", 3, 1, true, BidPass, 3, 1, 0, true},
      {"misère leaves the numbered-bid flag alone", 2, 0, false, BidMisere, BidMisere, 1, 2, false},
  };
  TPressingPort port;
  port.Form = dialog.get();
  // The deal code reaches the dialog only through this port; the port is taken back after the loop
  // so later tests do not press a dialog that no longer exists.
  SetTablePort(&port);
  NetGame = 0;
  Conv().MineAllowed = 1;
  Conv().JumpsAllowed = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The whole state is rebuilt per case, so MineState and BidState from the previous press
    // cannot leak into the next one.
    GameState() = TGameState{};
    GameState().GameOn = true;
    GameState().StartState = 2;
    GameState().Phase = PhaseBid3;
    GameState().BidState = {0, 1, 1, 1};
    GameState().Contract = c.k;
    GameState().MineState = c.mineState;
    TorgNumberBid() = c.numberBid;
    port.Press = c.press;
    // One tick of the bidding phase runs the player's step and moves the phase on to PhaseBid1
    // whatever was pressed.
    EXPECT_TRUE(DealTimerTick());
    EXPECT_EQ(GameState().Contract, c.contract);
    EXPECT_EQ(GameState().MineState, c.mineAfter);
    EXPECT_EQ(GameState().BidState[3], c.bidState);
    EXPECT_EQ(TorgNumberBid(), c.numberAfter);
    EXPECT_EQ(GameState().Phase, PhaseBid1);
  }
  SetTablePort(nullptr);
}

// The declarer names the contract after laying his two cards away (the
// action button in phase 7), or gives up.
TEST_F(Torg, TheDeclarerNamesTheContractOrConcedes) {
  struct Case {
    const char* what;
    int press;
    TBidCode contract;
    char trump;
    Byte withoutThree;
  };
  // Codes 9 and 21 name the contract with their trump, hearts and no trump here. Pass with
  // concession allowed keeps the contract at 7, marks the deal lost without three and ends it.
  const Case cases[] = {
      {"seven hearts", 9, 9, SuitHearts, 0},
      {"nine no trump", 21, 21, SuitNone, 0},
      {"without three", BidPass, 7, SuitNone, 1},
  };
  TPressingPort port;
  port.Form = dialog.get();
  SetTablePort(&port);
  NetGame = 0;
  Conv().WithoutThreeAllowed = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameState() = TGameState{};
    DealResult() = TDealResult{};
    GameState().GameOn = true;
    GameState().StartState = 2;
    GameState().Declarer = 3;
    GameState().Contract = 7;
    // Twelve cards, the declarer's ten plus the two taken up; picks 11 and 12 are the two laid
    // away, which leaves CardsLeft at 10 in every case.
    GameState().Hands[3] = CardListFromAscii("As Ks Qs Js Ah Kh Qh Ad Kd Ac 7c 8c");
    GameState().HandValues[3] = ValuesOf(GameState().Hands[3]);
    GameState().CardsLeft[3] = 12;
    GameState().DiscardPick1 = 11;
    GameState().DiscardPick2 = 12;
    GameState().Phase = PhaseDiscardReady;
    port.Press = c.press;
    // The action button in the discard phase switches the dialog to contract mode before asking
    // the port, so the pass button reads "Without 3".
    EXPECT_EQ(ActionButtonClick(), TButtonResult::Done);
    EXPECT_EQ(TorgMode(), TorgModeContract);
    EXPECT_EQ(GameState().Contract, c.contract);
    EXPECT_EQ(DealResult().WithoutThree, c.withoutThree);
    EXPECT_EQ(GameState().TrumpSuit, c.trump);  // none before the contract is announced
    EXPECT_EQ(GameState().Phase, c.withoutThree != 0 ? PhaseDealOver : PhaseWhist1);
    EXPECT_EQ(GameState().CardsLeft[3], 10);
  }
  SetTablePort(nullptr);
}

}  // namespace
