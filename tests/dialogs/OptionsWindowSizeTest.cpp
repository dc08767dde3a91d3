// The window sizes of the options dialog: which sizes a screen offers, the
// card size each size gives a face set, the full screen's factors, the
// size's hint, and a stored size that the screen does not offer.
#include <gtest/gtest.h>

#include <QComboBox>

#include "OptionsFixture.h"
#include "base/Scaling.h"
#include "base/Words.h"
#include "support/MenuReady.h"
#include "table/OpenersAndHooks.h"

namespace {

// Gathers the list's texts in order, so a whole list can be compared at once with a prefix of the
// full list of sizes.
QStringList Entries(const QComboBox* list) {
  QStringList texts;
  for (int i = 0; i < list->count(); ++i) texts << list->itemText(i);
  return texts;
}

// The screen decides how many sizes are listed, and each of NoAverageWindow1, NoAverageWindow2 and
// NoLargeWindow records whether its size was left out.
TEST_F(OptionsTest, AScreenOffersTheWindowSizesThatFitIt) {
  struct TCase {
    int Width, Height;
    int Offered;
    bool NoAverage1, NoAverage2, NoLarge;
  };
  // Offered counts how many entries of the full list are shown, from the front; for example, 1024
  // x 640 offers two, Small window and Full screen, and sets all three flags.
  const TCase cases[] = {
      {1280, 1024, 3, false, true, true},  // 1280 is narrower than 1290
      {1366, 768, 3, false, true, true},   // 768 is lower than 870
      {1520, 1020, 5, false, false, false},
      {1024, 640, 2, true, true, true},
  };
  const QStringList all = {QStringLiteral("Small window"), QStringLiteral("Full screen"),
                           QStringLiteral("Average window 1"), QStringLiteral("Average window 2"),
                           QStringLiteral("Large window")};
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Width << " x " << c.Height);
    // Each case builds the form afresh with the flags cleared, so the flags checked come from this
    // case's screen alone.
    delete FormOptions;
    FormOptions = nullptr;
    NoAverageWindow1 = NoAverageWindow2 = NoLargeWindow = false;
    UseScreen(c.Width, c.Height);
    FillOptionsForm();
    EXPECT_EQ(Entries(FormOptions->ComboBoxWSize), all.mid(0, c.Offered));
    EXPECT_EQ(NoAverageWindow1, c.NoAverage1);
    EXPECT_EQ(NoAverageWindow2, c.NoAverage2);
    EXPECT_EQ(NoLargeWindow, c.NoLarge);
    // A later language pass names only what is there.
    LangIndex = 1;
    ApplyOptionsLanguage();
    EXPECT_EQ(FormOptions->ComboBoxWSize->count(), c.Offered);
    // The last entry is the largest size offered: five entries end with Large window, three with
    // Average window 1, and two with Full screen.
    EXPECT_EQ(FormOptions->ComboBoxWSize->itemText(c.Offered - 1),
              QString::fromUtf8(c.Offered == 5 ? "Большое окно" : c.Offered == 3 ? "Среднее окно 1" : "На весь экран"));
    LangIndex = 0;
  }
}

// The face sets 5 and 30 differ only from size 3 upward, where set 30 gets a narrower card and an
// extra gap of 5.
TEST_F(OptionsTest, EachWindowSizeGivesItsCardSizeForTheFaceSet) {
  UseLibraries();
  struct TCase {
    int Size, Face;
    int Width, Height, Mode, Gap;
    const char* Hint;
  };
  const TCase cases[] = {
      {1, 5, 71, 96, 1, 0, "760 x 500"},     {1, 30, 71, 96, 1, 0, "760 x 500"},
      {3, 5, 92, 125, 0, 0, "990 x 650"},    {3, 30, 79, 125, 0, 5, "990 x 650"},
      {4, 5, 121, 163, 0, 0, "1290 x 850"},  {4, 30, 104, 163, 0, 5, "1290 x 850"},
      {5, 5, 146, 198, 2, 0, "1520 x 1000"}, {5, 30, 126, 198, 2, 5, "1520 x 1000"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "size " << c.Size << ", faces " << c.Face);
    delete FormOptions;
    FormOptions = nullptr;
    FaceSet = static_cast<Byte>(c.Face);
    // Every case starts from size 1, so only the pick below sets the size.
    WindowSize = 1;
    FillOptionsForm();
    // The list index is the size minus one; for example, size 4 is entry 3.
    PickEntry(FormOptions->ComboBoxWSize, c.Size - 1);
    EXPECT_EQ(WindowSize, c.Size);
    EXPECT_EQ(FaceSet, c.Face);
    EXPECT_EQ(CardWidth, c.Width);
    EXPECT_EQ(CardHeight, c.Height);
    EXPECT_EQ(ClassicCards, c.Mode);
    EXPECT_EQ(CardGapExtra, c.Gap);
    EXPECT_EQ(form->size(), QSize(TableWidth, TableHeight));
    EXPECT_EQ(FormOptions->ComboBoxWSize->toolTip(), QLatin1String(c.Hint));
    // The faces loaded are those of the size's picture mode.
    EXPECT_FALSE((c.Mode == 1 ? CardFaceBmp : CardFacePng)[36].isNull());
    EXPECT_EQ(MenuMode, 1);
  }
}

// The work area of 1600 x 860 is smaller than the screen, and the full screen fits the work area
// rather than the screen.
TEST_F(OptionsTest, TheFullScreenTakesTheWorkAreasFactors) {
  UseScreen(1920, 1080, QRect(0, 0, 1600, 860));
  FaceSet = 0;
  FillOptionsForm();
  PickEntry(FormOptions->ComboBoxWSize, 1);
  EXPECT_EQ(WindowSize, 2);
  // The window has no frame here: its client is the whole work area.
  EXPECT_EQ(TableWidth, 1600);
  EXPECT_EQ(TableHeight, 860);
  // X is 1600 / 760 ≈ 2.105 and Y is 860 / 500 = 1.72; the overall factor equals the smaller one,
  // 1.72, so 71 × 1.72 = 122.12 gives 122 and 96 × 1.72 = 165.12 gives 165.
  EXPECT_DOUBLE_EQ(ScaleXFactor, 1600.0 / 760);
  EXPECT_DOUBLE_EQ(ScaleYFactor, 1.72);
  EXPECT_DOUBLE_EQ(ScaleFactor, 1.72);
  EXPECT_EQ(CardWidth, Scale(71));
  EXPECT_EQ(CardWidth, 122);
  EXPECT_EQ(CardHeight, 165);
  EXPECT_EQ(ClassicCards, 0);
  EXPECT_TRUE(FormOptions->ComboBoxWSize->toolTip().isEmpty());
}

// A 1366 x 768 screen offers three sizes, so a stored size of 5 falls back to Average window 1,
// which is size 3 at 990 x 650.
TEST_F(OptionsTest, AStoredSizeTheScreenLacksGivesWayToTheLargestOffered) {
  UseScreen(1366, 768);
  WindowSize = 5;
  FillOptionsForm();
  // The list shows the largest size the screen offers.
  EXPECT_EQ(FormOptions->ComboBoxWSize->currentIndex(), 2);
  // The hook makes leaving the title select the stored size through the open dialog's list.
  SelectWindowSizeHook = [](TSteps& steps) { FormOptions->SelectStoredWindowSize(steps); };
  TitleMode = 1;
  LeaveTitleForMenu();
  EXPECT_EQ(WindowSize, 3);
  EXPECT_EQ(TableWidth, 990);
  EXPECT_EQ(TableHeight, 650);
  EXPECT_EQ(form->size(), QSize(990, 650));
  EXPECT_EQ(FormOptions->ComboBoxWSize->currentIndex(), 2);
}

// Here the options form was never filled; a 1280 x 1024 screen lacks size 4, so leaving the title
// still lowers it to 3.
TEST_F(OptionsTest, WithoutTheDialogTheTitleAppliesTheStoredSizeItself) {
  UseScreen(1280, 1024);
  WindowSize = 4;
  TitleMode = 1;
  LeaveTitleForMenu();
  EXPECT_EQ(WindowSize, 3);
  EXPECT_EQ(TableWidth, 990);
  EXPECT_EQ(MenuMode, 1);
}

// A 1920 x 1200 screen offers all five sizes, so the stored size 4 stands, at entry 3, with its
// hint.
TEST_F(OptionsTest, LeavingTheTitleSelectsTheStoredSizeInTheList) {
  UseScreen(1920, 1200);
  WindowSize = 4;
  FillOptionsForm();
  SelectWindowSizeHook = [](TSteps& steps) { FormOptions->SelectStoredWindowSize(steps); };
  TitleMode = 1;
  LeaveTitleForMenu();
  EXPECT_EQ(WindowSize, 4);
  EXPECT_EQ(TableWidth, 1290);
  EXPECT_EQ(FormOptions->ComboBoxWSize->currentIndex(), 3);
  EXPECT_EQ(FormOptions->ComboBoxWSize->toolTip(), QStringLiteral("1290 x 850"));
}

}  // namespace
