#include "dialogs/ConvDialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <memory>
#include <set>
#include <string>

#include "base/State.h"
#include "dialogs/Help.h"
#include "platform/GroupFrame.h"
#include "platform/RadioGroup.h"
#include "platform/TextFit.h"
#include "support/GeneratedAssets.h"
#include "ui/ProgramCursors.h"
#include "ui/ZorCardsButton.h"

namespace {

// What each item of each control writes, as the rules of the conventions
// give it: written out here on its own, not read from the dialog's table.
struct TExpectedItem {
  const char* Control;
  int Item;
  uint8_t TConv::*Field;
  uint8_t Value;
};

const TExpectedItem kExpected[] = {
    {"RGAnyJump", 0, &TConv::JumpsAllowed, 1},
    {"RGAnyJump", 1, &TConv::JumpsAllowed, 0},
    {"RGAnyMy", 0, &TConv::MineAllowed, 1},
    {"RGAnyMy", 1, &TConv::MineAllowed, 0},
    {"RGAnyOpenPri", 0, &TConv::OpenTalon, 1},
    {"RGAnyOpenPri", 1, &TConv::OpenTalon, 0},
    {"RGAnyDark", 0, &TConv::DarkWhistAllowed, 1},
    {"RGAnyDark", 1, &TConv::DarkWhistAllowed, 0},
    {"RGAnyFirstHod", 0, &TConv::FirstLeadDark, 0},
    {"RGAnyFirstHod", 1, &TConv::FirstLeadDark, 1},
    {"CBRaspVz", 0, &TConv::RaspTrickCost, 1},
    {"CBRaspVz", 1, &TConv::RaspTrickCost, 2},
    {"CBRaspVz", 2, &TConv::RaspTrickCost, 3},
    {"CBRaspVz", 3, &TConv::RaspTrickCost, 4},
    {"CBRaspVz", 4, &TConv::RaspTrickCost, 5},
    {"RGRaspOpenPri", 0, &TConv::RaspOpenTalon, 1},
    {"RGRaspOpenPri", 1, &TConv::RaspOpenTalon, 0},
    {"RGRaspProg", 0, &TConv::RaspProgression, 1},
    {"RGRaspProg", 1, &TConv::RaspProgression, 2},
    {"RGVist1", 0, &TConv::WhistFullResponsible, 0},
    {"RGVist1", 1, &TConv::WhistFullResponsible, 1},
    {"RGVist2", 0, &TConv::WhistSixSpadesForced, 0},
    {"RGVist2", 1, &TConv::WhistSixSpadesForced, 1},
    {"RGVist3", 0, &TConv::WhistGreedy, 1},
    {"RGVist3", 1, &TConv::WhistGreedy, 0},
    {"RGVist4", 0, &TConv::TenChecked, 0},
    {"RGVist4", 1, &TConv::TenChecked, 1},
    {"RGVist5", 0, &TConv::WithoutThreeAllowed, 0},
    {"RGVist5", 1, &TConv::WithoutThreeAllowed, 1},
    {"RGVist6", 0, &TConv::BothResponsible, 0},
    {"RGVist6", 1, &TConv::BothResponsible, 1},
    {"RGVist7", 0, &TConv::Consolation, 0},
    {"RGVist7", 1, &TConv::Consolation, 10},
    {"RGVist7", 2, &TConv::Consolation, 15},
};

// Every byte of the record set to one value.
TConv Filled(uint8_t value) {
  TConv c;
  auto* bytes = reinterpret_cast<uint8_t*>(&c);
  for (size_t i = 0; i < sizeof(TConv); ++i) bytes[i] = value;
  return c;
}

int ChoiceOf(const char* name) {
  for (int i = 0; i < ConvChoiceCount; ++i)
    if (std::string(ConvChoices[static_cast<size_t>(i)].Name) == name) return i;
  return -1;
}

class ConvDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = Conv();
    savedOptions_ = Options;
    LangIndex = 0;
    NetGame = 0;
    OwnCursor = 0;
    ConvFillForm = false;
    ConvSetDefaults = false;
    form_ = std::make_unique<TFormConv>();
  }
  void TearDown() override {
    form_.reset();
    Conv() = saved_;
    Options = savedOptions_;
    ConvFillForm = false;
    ConvSetDefaults = false;
  }

  // Opens the dialog's controls as a caller does, without showing it.
  void Fill(const TConv& conv, bool defaults) {
    Conv() = conv;
    ConvFillForm = true;
    ConvSetDefaults = defaults;
    form_->ConvRefresh(0);
  }

  // The player picks an item of a control, as with the mouse or the keys.
  void Pick(const char* control, int item) {
    const int i = ChoiceOf(control);
    ASSERT_GE(i, 0) << control;
    form_->PageControl1->setCurrentIndex(ConvChoices[static_cast<size_t>(i)].Tab);
    if (auto* combo = qobject_cast<QComboBox*>(form_->ChoiceControl(i))) {
      // From the neighbour below or above, so the key moves onto the item.
      combo->setCurrentIndex(item == 0 ? 1 : item - 1);
      QTest::keyClick(combo, item == 0 ? Qt::Key_Up : Qt::Key_Down);
      return;
    }
    auto* group = static_cast<TRadioGroup*>(form_->ChoiceControl(i));
    group->ItemButton(item)->click();
  }

  TConv saved_;
  TOptions savedOptions_;
  std::unique_ptr<TFormConv> form_;
};

TEST_F(ConvDialogTest, TheTableCoversEveryControlAndItem) {
  std::set<std::string> names;
  int items = 0;
  for (const TConvChoice& c : ConvChoices) {
    names.insert(c.Name);
    items += c.ItemCount;
    for (int k = 0; k < c.ItemCount; ++k) {
      bool listed = false;
      for (const TExpectedItem& e : kExpected)
        if (std::string(e.Control) == c.Name && e.Item == k) {
          listed = true;
          EXPECT_EQ(c.Field, e.Field) << c.Name;
          EXPECT_EQ(c.Values[static_cast<size_t>(k)], e.Value) << c.Name << " item " << k;
        }
      EXPECT_TRUE(listed) << c.Name << " item " << k;
    }
  }
  EXPECT_EQ(names.size(), 15u);
  EXPECT_EQ(items, static_cast<int>(std::size(kExpected)));
}

TEST_F(ConvDialogTest, EachItemWritesItsByteAndNothingElse) {
  Fill(Filled(0), true);
  for (const TExpectedItem& e : kExpected) {
    // Start from another item, so that the pick is a change.
    const int i = ChoiceOf(e.Control);
    const int other = e.Item == 0 ? 1 : 0;
    Pick(e.Control, other);
    Conv() = Filled(99);
    Pick(e.Control, e.Item);
    TConv expected = Filled(99);
    expected.*e.Field = e.Value;
    EXPECT_EQ(Conv(), expected) << e.Control << " item " << e.Item;
    EXPECT_EQ(form_->ChoiceItemIndex(i), e.Item);
  }
}

TEST_F(ConvDialogTest, FillShowsConvReadOnlyAndClicksChangeNothing) {
  TConv stored = Filled(0);
  stored.RaspProgression = 2;
  stored.RaspTrickCost = 4;
  stored.RaspStreak = 3;
  stored.WhistFullResponsible = 1;
  stored.WhistSixSpadesForced = 1;
  stored.TenChecked = 1;
  stored.Consolation = 15;
  stored.MineAllowed = 1;
  stored.FirstLeadDark = 1;
  Fill(stored, false);

  EXPECT_FALSE(ConvFillForm);
  EXPECT_EQ(Conv(), stored);
  for (const TExpectedItem& e : kExpected)
    if (stored.*e.Field == e.Value) {
      EXPECT_EQ(form_->ChoiceItemIndex(ChoiceOf(e.Control)), e.Item) << e.Control;
    }
  for (int i = 0; i < ConvChoiceCount; ++i) EXPECT_FALSE(form_->ChoiceControl(i)->isEnabled()) << i;

  for (const TExpectedItem& e : kExpected) Pick(e.Control, e.Item);
  EXPECT_EQ(Conv(), stored);

  // Later paints only refresh: the controls are not read from Conv again.
  Conv().RaspProgression = 1;
  form_->ConvRefresh(0);
  EXPECT_EQ(form_->RGRaspProg->ItemIndex(), 1);
}

TEST_F(ConvDialogTest, DefaultsKeepTheStreakAndEnableEveryControl) {
  TConv before = Filled(0);
  before.RaspStreak = 7;
  Fill(before, true);

  TConv expected = before;
  ApplyDefaultConventions(expected);
  EXPECT_EQ(Conv(), expected);
  EXPECT_EQ(Conv().RaspStreak, 7);
  EXPECT_EQ(Conv().TenChecked, 1);
  EXPECT_EQ(Conv().JumpsAllowed, 1);
  EXPECT_EQ(Conv().MineAllowed, 0);
  for (int i = 0; i < ConvChoiceCount; ++i) EXPECT_TRUE(form_->ChoiceControl(i)->isEnabled()) << i;
  EXPECT_EQ(form_->RGAnyJump->ItemIndex(), 0);
  EXPECT_EQ(form_->RGVist3->ItemIndex(), 0);  // greedy
  EXPECT_EQ(form_->RGVist7->ItemIndex(), 0);  // a tenth of the prize
  EXPECT_EQ(form_->CBRaspVz->currentIndex(), 0);
}

TEST_F(ConvDialogTest, NetworkPlayKeepsHoldingAndDarkPlayFixed) {
  NetGame = 1;
  Fill(Filled(1), true);
  EXPECT_FALSE(form_->RGAnyMy->isEnabled());
  EXPECT_FALSE(form_->RGAnyDark->isEnabled());
  for (int i = 0; i < ConvChoiceCount; ++i) {
    const std::string name = ConvChoices[static_cast<size_t>(i)].Name;
    if (name != "RGAnyMy" && name != "RGAnyDark") {
      EXPECT_TRUE(form_->ChoiceControl(i)->isEnabled()) << name;
    }
  }
  Pick("RGAnyMy", 0);
  Pick("RGAnyDark", 0);
  EXPECT_EQ(Conv().MineAllowed, 0);
  EXPECT_EQ(Conv().DarkWhistAllowed, 0);

  // Read only in network play as well.
  Fill(Conv(), false);
  for (int i = 0; i < ConvChoiceCount; ++i) EXPECT_FALSE(form_->ChoiceControl(i)->isEnabled()) << i;
}

TEST_F(ConvDialogTest, ATabChangeReselectsTheTrickCostInTheNewLanguage) {
  TConv stored = Filled(0);
  ApplyDefaultConventions(stored);
  stored.RaspTrickCost = 3;
  Fill(stored, false);
  form_->ConvRefresh(1);
  EXPECT_EQ(form_->CBRaspVz->itemText(2), QStringLiteral("3 Whists"));

  LangIndex = 1;
  form_->PageControl1->setCurrentIndex(1);
  EXPECT_EQ(form_->CBRaspVz->count(), 5);
  EXPECT_EQ(form_->CBRaspVz->currentIndex(), 2);
  EXPECT_EQ(form_->CBRaspVz->currentText(), QString::fromUtf8("3 виста"));
  EXPECT_EQ(form_->GBRaspVz->title(), QString::fromUtf8("Запись за взятку"));
  EXPECT_EQ(form_->RGRaspProg->ItemText(1), QString::fromUtf8("Огранич. арифм. (1, 2, 3, 3, ...)"));

  LangIndex = 2;
  form_->PageControl1->setCurrentIndex(2);
  EXPECT_EQ(form_->RGVist3->ItemText(0), QString::fromUtf8("Gierig"));
  form_->ConvRefresh(0);
  EXPECT_EQ(form_->windowTitle(), QStringLiteral("Konvention"));
  EXPECT_EQ(form_->PageControl1->tabText(1), QStringLiteral("Raspasy"));
}

TEST_F(ConvDialogTest, ReopenedOnAnotherTabItSpeaksTheNewLanguage) {
  Fill(Filled(0), true);
  form_->PageControl1->setCurrentIndex(2);
  EXPECT_EQ(form_->RGVist4->title(), QStringLiteral("Ten game"));
  LangIndex = 1;
  form_->FormShow();
  EXPECT_EQ(form_->RGVist4->title(), QString::fromUtf8("Десятерная"));
  EXPECT_EQ(form_->RGVist4->ItemText(1), QString::fromUtf8("Проверять"));
}

TEST_F(ConvDialogTest, AValueNoItemStandsForStaysInConv) {
  Fill(Filled(0), true);  // the defaults: consolation item 0
  TConv odd = Conv();
  odd.RaspProgression = 7;
  odd.RaspTrickCost = 9;
  odd.Consolation = 5;
  Fill(odd, false);
  EXPECT_EQ(Conv(), odd);
  EXPECT_EQ(form_->RGRaspProg->ItemIndex(), -1);
  EXPECT_EQ(form_->CBRaspVz->currentIndex(), -1);
  EXPECT_EQ(form_->RGVist7->ItemIndex(), 0);  // left as it was

  form_->PageControl1->setCurrentIndex(1);
  EXPECT_EQ(form_->CBRaspVz->currentIndex(), -1);
  EXPECT_EQ(Conv(), odd);
}

TEST_F(ConvDialogTest, ControlsStandAtTheirDesignPlaces) {
  EXPECT_EQ(form_->size(), QSize(330, 462));
  EXPECT_EQ(form_->PageControl1->geometry(), QRect(5, 5, 320, 406));
  EXPECT_EQ(form_->PageControl1->count(), 3);
  EXPECT_EQ(form_->PageControl1->currentIndex(), 0);
  const QWidget* sheets[3] = {form_->TabSheet1, form_->TabSheet2, form_->TabSheet3};
  for (int i = 0; i < ConvChoiceCount; ++i) {
    const TConvChoice& c = ConvChoices[static_cast<size_t>(i)];
    const QWidget* frame = i == ChoiceOf("CBRaspVz") ? form_->GBRaspVz : form_->ChoiceControl(i);
    EXPECT_EQ(frame->geometry(), c.Place) << c.Name;
    EXPECT_EQ(frame->parentWidget(), sheets[c.Tab]) << c.Name;
  }
  EXPECT_EQ(form_->GBRaspVz->geometry(), QRect(10, 20, 290, 72));
  // The list under its frame's caption line, inside the frame.
  const QRect list = form_->CBRaspVz->geometry();
  EXPECT_EQ(list.top(), QFontMetrics(DesignFont(form_->GBRaspVz)).height() + 2);
  EXPECT_EQ(list.left(), 8);
  EXPECT_EQ(list.width(), 290 - 16);
  EXPECT_GE(list.height(), 21);
  EXPECT_TRUE(form_->GBRaspVz->rect().contains(list));
  EXPECT_EQ(form_->RGVist7->geometry(), QRect(5, 309, 300, 56));
  EXPECT_EQ(form_->RGVist7->ItemCount(), 3);
  // Two items side by side, the consolation's three in one row (as asked:
  // fewer where that draws them larger), the all-pass groups' long items
  // one under the other.
  for (int i = 0; i < ConvChoiceCount; ++i) {
    const TConvChoice& c = ConvChoices[static_cast<size_t>(i)];
    if (i == ChoiceOf("CBRaspVz")) continue;
    EXPECT_EQ(static_cast<const TRadioGroup*>(form_->ChoiceControl(i))->Columns(), c.Columns) << c.Name;
    EXPECT_EQ(c.Columns, c.Tab == 1 ? 1 : c.ItemCount) << c.Name;
  }
  EXPECT_EQ(form_->CBRaspVz->count(), 5);

  EXPECT_EQ(form_->Button1->geometry(), QRect(70, 420, 200, 30));
  EXPECT_EQ(form_->Button1->text(), QStringLiteral("Ok"));
  EXPECT_EQ(form_->Button1->ColorSB(), DRed);
  EXPECT_EQ(form_->Button1->HeightSB(), D30);
  EXPECT_TRUE(form_->Button1->LightFont);
  EXPECT_TRUE(form_->Button1->Kontur);
  EXPECT_EQ(form_->Button1->ColorMouse, QColor(Qt::yellow));
  EXPECT_EQ(form_->Button1->FontColor(), QColor(Qt::white));
  EXPECT_EQ(WindowHelpTopic(form_.get()), 8);
}

TEST_F(ConvDialogTest, FontsFollowTheHeightsTheyAreGiven) {
  EXPECT_EQ(form_->Button1->font().pixelSize(), 20);
  EXPECT_TRUE(form_->Button1->font().bold());
  // The controls are given the height; where a text does not fit its
  // place in it, the control draws in a smaller size of it.
  EXPECT_EQ(DesignFont(form_->RGVist1).pixelSize(), 16);
  EXPECT_EQ(DesignFont(form_->CBRaspVz).pixelSize(), 16);
  EXPECT_LE(form_->CBRaspVz->font().pixelSize(), 16);

  form_->ApplyFonts(23, 18);
  EXPECT_EQ(form_->Button1->font().pixelSize(), 23);
  for (int i = 0; i < ConvChoiceCount; ++i) {
    EXPECT_EQ(DesignFont(form_->ChoiceControl(i)).pixelSize(), 18) << i;
    EXPECT_LE(form_->ChoiceControl(i)->font().pixelSize(), 18) << i;
  }
  EXPECT_EQ(DesignFont(form_->GBRaspVz).pixelSize(), 18);
  EXPECT_EQ(form_->PageControl1->font().pixelSize(), 18);
  EXPECT_EQ(form_->TabSheet2->font().pixelSize(), 18);
}

// Captions are put in and fitted at every paint; the fits must not ask for
// another paint, or the window would paint for ever.
TEST_F(ConvDialogTest, AShownDialogComesToRest) {
  struct TPaintCounter : QObject {
    int Paints = 0;
    bool eventFilter(QObject*, QEvent* event) override {
      if (event->type() == QEvent::Paint) ++Paints;
      return false;
    }
  };
  for (int language : {0, 1, 2}) {
    LangIndex = static_cast<Byte>(language);
    form_->show();
    for (int tab = 0; tab < 3; ++tab) {
      form_->PageControl1->setCurrentIndex(tab);
      TPaintCounter counter;
      form_->installEventFilter(&counter);
      form_->PageControl1->tabBar()->installEventFilter(&counter);
      // Showing and switching paint a few times; a dialog that repaints
      // itself asks for its next paint in each one, so every turn of the
      // event loop paints again. Counted in turns of the loop, not in time,
      // so a busy machine's pauses change nothing.
      bool quiet = false;
      for (int i = 0; i < 50 && !quiet; ++i) {
        const int before = counter.Paints;
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        quiet = counter.Paints == before;
      }
      form_->removeEventFilter(&counter);
      form_->PageControl1->tabBar()->removeEventFilter(&counter);
      EXPECT_TRUE(quiet) << language << " " << tab << ": " << counter.Paints << " paints";
    }
    form_->hide();
  }
}

TEST_F(ConvDialogTest, CursorsFollowTheTab) {
  form_->ConvCursors(0);
  EXPECT_EQ(form_->Button1->cursor().shape(), Qt::PointingHandCursor);
  EXPECT_EQ(form_->PageControl1->cursor().shape(), Qt::PointingHandCursor);
  EXPECT_EQ(form_->RGAnyJump->cursor().shape(), Qt::ArrowCursor);
  EXPECT_EQ(form_->RGAnyJump->ItemButton(1)->cursor().shape(), Qt::PointingHandCursor);
  EXPECT_NE(form_->RGVist1->ItemButton(0)->cursor().shape(), Qt::PointingHandCursor);
  form_->ConvCursors(1);
  EXPECT_EQ(form_->CBRaspVz->cursor().shape(), Qt::PointingHandCursor);
  EXPECT_EQ(form_->RGRaspProg->ItemButton(1)->cursor().shape(), Qt::PointingHandCursor);
  form_->ConvCursors(2);
  EXPECT_EQ(form_->RGVist7->ItemButton(2)->cursor().shape(), Qt::PointingHandCursor);
}

// With the program's own cursors the dialog shows the ones every window
// shows: the arrow, and the hand whose frames turn on the dialog's controls
// too; without them, the system's again.
TEST_F(ConvDialogTest, OwnCursorsAreTheProgramsAndTheHandTurns) {
  const QString savedResources = ProgramResources;
  const UText savedExeDir = ExeDir;
  ASSERT_TRUE(UseGeneratedResources());
  RegisterProgramCursors();
  const auto image = [](const QCursor& cursor) { return cursor.pixmap().toImage(); };
  OwnCursor = 1;
  form_->ConvCursors(0);
  form_->ConvCursors(2);
  EXPECT_EQ(image(form_->RGAnyJump->cursor()), image(CursorOfNumber(CrOwnArrow)));
  const QImage first = image(CursorOfNumber(CrOwnHand));
  EXPECT_EQ(form_->Button1->cursor().shape(), Qt::BitmapCursor);
  EXPECT_EQ(image(form_->Button1->cursor()), first);
  // The hand's next frame reaches the button and a tab's item alike. A
  // control outside the dialog shows the hand too, so that it turns
  // whatever the dialog does.
  QWidget outside;
  SetControlCursor(&outside, CrOwnHand);
  ASSERT_TRUE(QTest::qWaitFor([&] { return image(CursorOfNumber(CrOwnHand)) != first; }, 60000));
  const QImage now = image(CursorOfNumber(CrOwnHand));
  EXPECT_EQ(image(form_->Button1->cursor()), now);
  EXPECT_EQ(image(form_->RGVist7->ItemButton(2)->cursor()), now);

  OwnCursor = 0;
  form_->ConvCursors(0);
  form_->ConvCursors(2);
  EXPECT_EQ(form_->Button1->cursor().shape(), Qt::PointingHandCursor);
  EXPECT_EQ(form_->RGAnyJump->cursor().shape(), Qt::ArrowCursor);
  EXPECT_EQ(form_->RGVist7->ItemButton(2)->cursor().shape(), Qt::PointingHandCursor);
  ProgramResources = savedResources;
  ExeDir = savedExeDir;
}

TEST_F(ConvDialogTest, ShownModallyFilledAtItsPaintAndTheCloseBoxKeepsTheChoices) {
  Conv() = Filled(0);
  Conv().RaspStreak = 2;
  ConvFillForm = true;
  ConvSetDefaults = true;
  FormConv = form_.get();
  bool seen = false;
  QTimer::singleShot(0, [&] {
    seen = form_->isVisible() && form_->isModal();
    QApplication::processEvents();
    form_->repaint();
    EXPECT_FALSE(ConvFillForm);
    EXPECT_EQ(form_->windowTitle(), QStringLiteral("Convention"));
    Pick("RGVist5", 1);  // giving up after the talon: allowed
    form_->close();
  });
  QTimer guard;
  guard.setSingleShot(true);
  QObject::connect(&guard, &QTimer::timeout, [&] { form_->reject(); });
  guard.start(60000);  // far above need: it only ends a test that would hang
  ShowConvDialog();
  FormConv = nullptr;
  EXPECT_TRUE(seen);
  EXPECT_EQ(Conv().WithoutThreeAllowed, 1);
  EXPECT_EQ(Conv().RaspStreak, 2);
  EXPECT_EQ(Conv().TenChecked, 1);
}

}  // namespace
