/*
 * Checks the table layout that UseWindowSize builds for each window size: the design rectangles at
 * size 1, hand-worked rectangles at sizes 3 to 5, the empty fourth seat, deck and help, and the
 * trick places and buttons. It also checks hiding, font scaling and table colours. Small helpers
 * copy the layout's edge fields into TRect values, so layout and widget geometry compare alike.
 * Every UseWindowSize call here passes false, so no card or background pictures load.
 */
#include "table/TableLayout.h"

#include <gtest/gtest.h>

#include <QRect>

#include "TableFixture.h"
#include "table/TablePanels.h"

namespace {

// Edges as left, top, right and bottom, with right and bottom one past the last pixel. The
// defaulted equality compares all four.
struct TRect {
  int L, T, R, B;
  friend bool operator==(const TRect&, const TRect&) = default;
};

// Lets gtest print a failing rectangle as its four edges.
std::ostream& operator<<(std::ostream& out, const TRect& r) {
  return out << "(" << r.L << ", " << r.T << ", " << r.R << ", " << r.B << ")";
}

TRect Hand(int s) {
  const TTableLayout& L = TableLayout;
  return {L.HandLeft[s], L.HandTop[s], L.HandRight[s], L.HandBottom[s]};
}
TRect Tab(int s) {
  const TTableLayout& L = TableLayout;
  return {L.TabLeft[s], L.TabTop[s], L.TabRight[s], L.TabBottom[s]};
}
TRect Say(int s) {
  const TTableLayout& L = TableLayout;
  return {L.SayLeft[s], L.SayTop[s], L.SayRight[s], L.SayBottom[s]};
}
TRect Stol() { return {TableLayout.StolLeft, TableLayout.StolTop, TableLayout.StolRight, TableLayout.StolBottom}; }
TRect Kon() { return {TableLayout.KonLeft, TableLayout.KonTop, TableLayout.KonRight, TableLayout.KonBottom}; }
TRect Memo() { return {TableLayout.MemoLeft, TableLayout.MemoTop, TableLayout.MemoRight, TableLayout.MemoBottom}; }
TRect Deck() { return {TableLayout.DeckLeft, TableLayout.DeckTop, TableLayout.DeckRight, TableLayout.DeckBottom}; }
TRect Help() { return {TableLayout.HelpLeft, TableLayout.HelpTop, TableLayout.HelpRight, TableLayout.HelpBottom}; }
// Converts a widget's geometry to the same edges, with right being x + width, so equality with a
// layout rectangle means that the widget covers it exactly.
TRect Of(const QWidget* w) { return {w->x(), w->y(), w->x() + w->width(), w->y() + w->height()}; }

class TableLayoutTest : public TableTest {};

// At size 1 the layout copies BaseLayout, except that each hand's bottom is its top plus 96. Each
// hand's picture buffer matches its widget's size.
TEST_F(TableLayoutTest, DesignSizeGivesTheDesignRectangles) {
  UseWindowSize(1, false);
  for (int s = 1; s <= 3; ++s) {
    const TBaseLayout& B = BaseLayout;
    EXPECT_EQ(Hand(s), (TRect{B.HandLeft[s], B.HandTop[s], B.HandRight[s], B.HandTop[s] + 96})) << s;
    EXPECT_EQ(Tab(s), (TRect{B.TabLeft[s], B.TabTop[s], B.TabRight[s], B.TabBottom[s]})) << s;
    EXPECT_EQ(Say(s), (TRect{B.SayLeft[s], B.SayTop[s], B.SayRight[s], B.SayBottom[s]})) << s;
    EXPECT_EQ(Of(form->HandImage(s)), Hand(s));
    EXPECT_EQ(Of(form->TabImage(s)), Tab(s));
    EXPECT_EQ(Of(form->SayImage(s)), Say(s));
    EXPECT_EQ(form->HandImage(s)->Picture.size(), form->HandImage(s)->size());
  }
  EXPECT_EQ(Hand(1), (TRect{20, 10, 310, 106}));
  EXPECT_EQ(Hand(3), (TRect{150, 395, 610, 491}));
  EXPECT_EQ(Tab(2), (TRect{513, 140, 668, 235}));
  EXPECT_EQ(Say(3), (TRect{300, 370, 460, 390}));
  EXPECT_EQ(Stol(), (TRect{269, 160, 491, 360}));
  EXPECT_EQ(Kon(), (TRect{320, 5, 440, 155}));
  EXPECT_EQ(Memo(), (TRect{620, 373, 750, 463}));
  EXPECT_EQ(Of(form->ImageStol), Stol());
  EXPECT_EQ(Of(form->ImageKon), Kon());
  EXPECT_EQ(Of(form->ImageMemo), Memo());
  // The chat line's top rounds 7.5 to the even 8.
  EXPECT_EQ(form->Edit1->geometry().topLeft(), QPoint(620, 472));
  EXPECT_EQ(form->Edit1->width(), 94);
  EXPECT_EQ(form->BitBtn1->geometry(), QRect(715, 464, 35, 35));
}

// At size 3 the fourth seat, the deck and the help place stay zero rectangles, and their widgets
// have an empty size.
TEST_F(TableLayoutTest, SeatFourDeckAndHelpAreEmpty) {
  UseWindowSize(3, false);
  EXPECT_EQ(Hand(4), (TRect{0, 0, 0, 0}));
  EXPECT_EQ(Tab(4), (TRect{0, 0, 0, 0}));
  EXPECT_EQ(Say(4), (TRect{0, 0, 0, 0}));
  EXPECT_EQ(Deck(), (TRect{0, 0, 0, 0}));
  EXPECT_EQ(Help(), (TRect{0, 0, 0, 0}));
  for (QWidget* w : {static_cast<QWidget*>(form->ImageCards4), static_cast<QWidget*>(form->ImageKoloda),
                     static_cast<QWidget*>(form->ImageHelp)})
    EXPECT_TRUE(w->size().isEmpty());
}

// Worked out by hand from the factors 1.3, 1.7 and 2 (products rounded
// halves to even, with the doubles' own errors: 5 x 1.3 is just above 6.5,
// 395 x 1.7 just below 671.5).
TEST_F(TableLayoutTest, GoldenRectanglesOfTheLargerWindows) {
  struct TGolden {
    int Size;
    TRect Hand1, Hand2, Hand3, Tab1, Tab2, Tab3, Say1, Say2, Say3, Stol, Kon, Memo;
  };
  // For example, at size 3 hand 1's 20, 10 and 310 times 1.3 give 26, 13 and 403, and its bottom
  // 138 is 13 plus 96 × 1.3 = 124.8 rounded to 125.
  const TGolden goldens[] = {
      {3, {26, 13, 403, 138}, {585, 13, 962, 138}, {195, 514, 793, 639}, {114, 182, 316, 306}, {667, 182, 869, 306},
       {114, 364, 316, 488}, {111, 150, 319, 176}, {663, 150, 871, 176}, {390, 481, 598, 507}, {350, 208, 639, 468},
       {416, 7, 572, 202}, {806, 485, 975, 602}},
      {4, {34, 17, 527, 180}, {765, 17, 1258, 180}, {255, 671, 1037, 834}, {150, 238, 413, 399}, {872, 238, 1135, 399},
       {150, 476, 413, 637}, {144, 195, 416, 229}, {867, 195, 1139, 229}, {510, 629, 782, 663}, {457, 272, 834, 612},
       {544, 8, 748, 263}, {1054, 634, 1275, 787}},
      {5, {40, 20, 620, 218}, {900, 20, 1480, 218}, {300, 790, 1220, 988}, {176, 280, 486, 470}, {1026, 280, 1336, 470},
       {176, 560, 486, 750}, {170, 230, 490, 270}, {1020, 230, 1340, 270}, {600, 740, 920, 780}, {538, 320, 982, 720},
       {640, 10, 880, 310}, {1240, 746, 1500, 926}},
  };
  for (const TGolden& g : goldens) {
    UseWindowSize(g.Size, false);
    // Tags every failure in the row with its window size.
    SCOPED_TRACE(g.Size);
    EXPECT_EQ(Hand(1), g.Hand1);
    EXPECT_EQ(Hand(2), g.Hand2);
    EXPECT_EQ(Hand(3), g.Hand3);
    EXPECT_EQ(Tab(1), g.Tab1);
    EXPECT_EQ(Tab(2), g.Tab2);
    EXPECT_EQ(Tab(3), g.Tab3);
    EXPECT_EQ(Say(1), g.Say1);
    EXPECT_EQ(Say(2), g.Say2);
    EXPECT_EQ(Say(3), g.Say3);
    EXPECT_EQ(Stol(), g.Stol);
    EXPECT_EQ(Kon(), g.Kon);
    EXPECT_EQ(Memo(), g.Memo);
    EXPECT_EQ(Of(form->ImageCards3), g.Hand3);
    EXPECT_EQ(Of(form->ImageMemo), g.Memo);
    // Everything lies inside the window.
    EXPECT_LE(g.Memo.R, TableWidth);
    EXPECT_LE(g.Hand3.B, TableHeight);
  }
}

// At size 1 the trick and talon places take design values. The test then sets face set 30 and size
// 3 and reruns only the card gap and trick places, not the whole layout.
TEST_F(TableLayoutTest, TrickPlacesMoveWithNarrowFacesInLargerWindows) {
  UseWindowSize(1, false);
  EXPECT_EQ(TableLayout.TrickX[2], 148);
  EXPECT_EQ(TableLayout.TrickY[3], 100);
  EXPECT_EQ(TableLayout.TalonX[1], 35);
  FaceSet = 30;
  WindowSize = 3;
  ApplyCardGap();
  SetTrickPlaces();
  EXPECT_EQ(TableLayout.TrickX[1], 5);
  EXPECT_EQ(TableLayout.TrickX[3], 79);
  EXPECT_EQ(TableLayout.TalonX[2], 120);
  EXPECT_EQ(TableLayout.TalonY[2], 50);
}

TEST_F(TableLayoutTest, TableButtonsByWindowSize) {
  // Button8's top lies 30, 39, 51 and 60 below Button7's at sizes 1, 3, 4 and 5, while the width
  // grows from 160 to 208, 272 and 320.
  struct TCase {
    int Size;
    QRect B7, B8;
  };
  const TCase cases[] = {{1, {511, 300, 160, 30}, {511, 330, 160, 30}},
                         {3, {664, 390, 208, 30}, {664, 429, 208, 30}},
                         {4, {869, 510, 272, 45}, {869, 561, 272, 45}},
                         {5, {1022, 600, 320, 60}, {1022, 660, 320, 60}}};
  for (const TCase& c : cases) {
    UseWindowSize(c.Size, false);
    PlaceTableButtons();
    EXPECT_EQ(form->Button7->geometry(), c.B7) << c.Size;
    EXPECT_EQ(form->Button8->geometry(), c.B8) << c.Size;
  }
}

// Hiding the table also drops the main timer's interval to 20, checked against the 300 set here.
TEST_F(TableLayoutTest, HideTableControlsHidesTheTable) {
  UseWindowSize(1, false);
  for (QWidget* w : {static_cast<QWidget*>(form->ImageStol), static_cast<QWidget*>(form->ImageCards3),
                     static_cast<QWidget*>(form->Button7), static_cast<QWidget*>(form->Edit1)})
    w->show();
  form->Timer1->SetInterval(300);
  HideTableControls();
  EXPECT_FALSE(form->ImageStol->isVisibleTo(form.get()));
  EXPECT_FALSE(form->ImageCards3->isVisibleTo(form.get()));
  EXPECT_FALSE(form->Button7->isVisibleTo(form.get()));
  EXPECT_FALSE(form->Edit1->isVisibleTo(form.get()));
  EXPECT_EQ(form->Timer1->Interval(), 20);
}

// The menu widgets are shown before UseWindowSize, so the layout it runs must hide them.
TEST_F(TableLayoutTest, LayoutHidesTheMenuScreen) {
  form->Button1->show();
  form->ImCaption->show();
  form->Panel4->show();
  UseWindowSize(1, false);
  EXPECT_FALSE(form->Button1->isVisibleTo(form.get()));
  EXPECT_FALSE(form->ImCaption->isVisibleTo(form.get()));
  EXPECT_FALSE(form->Panel4->isVisibleTo(form.get()));
}

// Each slot name picks a percentage option. With defaults, decor keeps 20; serif at 115 turns 16
// into 18.4, rounded to 18; and a name outside the known slots gives 0.
TEST(ScaleFontSize, SlotPercentagesRoundHalvesToEven) {
  SetDefaultOptions();
  EXPECT_EQ(ScaleFontSize(20, "decor"), 20);
  FontSmallScale = 115;
  EXPECT_EQ(ScaleFontSize(16, "serif"), 18);
  FontSpecial1Scale = 150;
  EXPECT_EQ(ScaleFontSize(11, "fixed"), 16);  // 16.5
  FontSpecial2Scale = 50;
  EXPECT_EQ(ScaleFontSize(13, "conew"), 6);   // 6.5
  EXPECT_EQ(ScaleFontSize(15, "conew"), 8);   // 7.5
  EXPECT_EQ(ScaleFontSize(20, "other"), 0);
  // This plain test has no fixture teardown, so the option globals it changed go back to their
  // defaults here.
  SetDefaultOptions();
}

// The hook runs once for each ApplyFormFonts call, hence 2 after two calls. It is cleared at the
// end so that later tests start without it.
TEST_F(TableLayoutTest, FormFontsFollowTheSettingsAndTheWindow) {
  UseWindowSize(1, false);
  int hooks = 0;
  FormFontHooks.push_back([&hooks] { ++hooks; });
  FontLargeScale = 110;
  ApplyFormFonts();
  // At size 1, with the large slot at 110 percent, Button7 gets a 22-pixel bold font, while
  // Button1 stays at 11 without bold.
  EXPECT_EQ(form->Button7->font().pixelSize(), 22);
  EXPECT_TRUE(form->Button7->font().bold());
  EXPECT_EQ(form->Button1->font().pixelSize(), 11);
  EXPECT_FALSE(form->Button1->font().bold());
  UseWindowSize(3, false);
  ApplyFormFonts();
  // 22 x 1.3 x 0.9 = 25.74; the slots 16 x 1.3 = 20.8 -> 21, bold.
  EXPECT_EQ(form->Button8->font().pixelSize(), 26);
  EXPECT_EQ(form->Button2->font().pixelSize(), 21);
  EXPECT_TRUE(form->Button2->font().bold());
  EXPECT_EQ(hooks, 2);
  FormFontHooks.clear();
}

// The second argument picks one of seven colours, 0 being green. With a first argument of 0, every
// choice yields that green.
TEST(TableColor, ByColourChoiceAndGreenWithoutPicture) {
  EXPECT_EQ(TableColor(2, 0), QColor(0, 128, 0));
  EXPECT_EQ(TableColor(2, 1), QColor(128, 0, 0));
  EXPECT_EQ(TableColor(2, 2), QColor(128, 64, 0));
  EXPECT_EQ(TableColor(2, 3), QColor(128, 128, 0));
  EXPECT_EQ(TableColor(2, 4), QColor(0, 128, 128));
  EXPECT_EQ(TableColor(2, 5), QColor(0, 0, 128));
  EXPECT_EQ(TableColor(2, 6), QColor(128, 0, 128));
  for (int c = 0; c <= 6; ++c) EXPECT_EQ(TableColor(0, c), QColor(0, 128, 0));
}

}  // namespace
