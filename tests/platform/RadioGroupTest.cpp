#include "platform/RadioGroup.h"

#include <gtest/gtest.h>

#include <QRadioButton>

#include "platform/TextFit.h"

namespace {

TEST(RadioGroup, ClickComesWithEveryChangeFromThePlayerOrFromCode) {
  TRadioGroup group;
  group.setGeometry(0, 0, 220, 70);
  group.SetItems({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
  int clicks = 0;
  QObject::connect(&group, &TRadioGroup::Click, [&] { ++clicks; });
  EXPECT_EQ(group.ItemIndex(), -1);

  group.SetItemIndex(1);
  EXPECT_EQ(clicks, 1);
  group.SetItemIndex(1);  // no change, no click
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(group.ItemButton(1)->isChecked());

  group.ItemButton(2)->click();
  EXPECT_EQ(group.ItemIndex(), 2);
  EXPECT_EQ(clicks, 2);
  EXPECT_FALSE(group.ItemButton(1)->isChecked());

  // A click on the selected item keeps it selected.
  group.ItemButton(2)->click();
  EXPECT_EQ(group.ItemIndex(), 2);
  EXPECT_TRUE(group.ItemButton(2)->isChecked());
  EXPECT_EQ(clicks, 2);

  // Outside the items: nothing selected.
  group.SetItemIndex(7);
  EXPECT_EQ(group.ItemIndex(), -1);
  EXPECT_EQ(clicks, 3);
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(group.ItemButton(i)->isChecked());
  EXPECT_EQ(group.ItemButton(3), nullptr);
}

TEST(RadioGroup, ADisabledGroupTakesNoClick) {
  TRadioGroup group;
  group.SetItems({QStringLiteral("A"), QStringLiteral("B")});
  group.SetItemIndex(0);
  group.setEnabled(false);
  group.ItemButton(1)->click();
  EXPECT_EQ(group.ItemIndex(), 0);
}

TEST(RadioGroup, ItemsShareTheFrameBelowTheCaption) {
  TRadioGroup group;
  group.SetCaption(QStringLiteral("Half / Full"));
  group.SetItems({QStringLiteral("A"), QStringLiteral("B")});
  group.setGeometry(0, 0, 220, 50);
  group.show();  // a hidden widget hears of its new size when it is shown
  const int line = QFontMetrics(group.font()).height();
  // Inside the frame's two lines, below the caption's line.
  const QRect inside(2, line, 216, 48 - line);
  EXPECT_EQ(group.InnerArea(), inside);
  const int each = inside.height() / 2;
  EXPECT_EQ(group.ItemButton(0)->geometry(), QRect(6, line + (inside.height() % 2) / 2, 212, each));
  EXPECT_EQ(group.ItemButton(1)->y(), group.ItemButton(0)->y() + each);
  for (int i = 0; i < 2; ++i) EXPECT_TRUE(inside.contains(group.ItemButton(i)->geometry())) << i;

  group.SetItemText(1, QStringLiteral("Bee"));
  EXPECT_EQ(group.ItemText(1), QStringLiteral("Bee"));
  EXPECT_EQ(group.ItemCount(), 2);
}

TEST(RadioGroup, ItemsInColumnsStandSideBySideRowByRow) {
  TRadioGroup group;
  group.SetCaption(QStringLiteral("Consolation"));
  group.SetItems({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
  group.setGeometry(0, 0, 300, 80);
  group.show();
  group.SetColumns(2);
  EXPECT_EQ(group.Columns(), 2);
  const QRect inside = group.InnerArea();
  // Two rows: A and B side by side, C under A; each as tall as half the
  // inside, and half as wide as the room after the left margin, the first
  // column short of the second by a gap.
  const int width = (inside.right() + 1 - (inside.left() + 4)) / 2, height = inside.height() / 2;
  constexpr int kGap = 6;
  EXPECT_EQ(group.ItemButton(0)->geometry(), QRect(inside.left() + 4, inside.top(), width - kGap, height));
  EXPECT_EQ(group.ItemButton(1)->geometry(), QRect(inside.left() + 4 + width, inside.top(), width, height));
  EXPECT_EQ(group.ItemButton(2)->geometry(), QRect(inside.left() + 4, inside.top() + height, width - kGap, height));
  // More columns than items: one row.
  group.SetColumns(5);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(group.ItemButton(i)->height(), inside.height()) << i;
    EXPECT_TRUE(inside.contains(group.ItemButton(i)->geometry())) << i;
  }
  EXPECT_EQ(group.ItemButton(2)->x(), group.ItemButton(1)->x() + group.ItemButton(1)->width() + kGap);
  // No columns at all is one.
  group.SetColumns(0);
  EXPECT_EQ(group.Columns(), 1);
  EXPECT_EQ(group.ItemButton(1)->x(), group.ItemButton(0)->x());
}

TEST(RadioGroup, CaptionAndItemsTooLargeForTheirPlacesAreDrawnSmaller) {
  TRadioGroup group;
  group.setGeometry(0, 0, 220, 50);
  group.show();
  QFont design(QStringLiteral("DejaVu Sans"));
  design.setPixelSize(16);
  group.setFont(design);
  group.SetItems({QStringLiteral("Bee"), QStringLiteral("Bounded arith. (1, 2, 3, 3, ...) and more")});
  group.SetCaption(QStringLiteral("Bee"));
  EXPECT_EQ(group.font().pixelSize(), 16);

  // A caption wider than the frame's top line: the caption alone steps down.
  group.SetCaption(QStringLiteral("Responsibility on 8, 9 and 10 tricks"));
  EXPECT_LT(group.font().pixelSize(), 16);
  EXPECT_LE(QFontMetrics(group.font()).horizontalAdvance(group.Caption()), group.CaptionPlace().width());
  // The items are fitted from the group's own font, in their own places,
  // and share the size the longest one needs.
  for (int i = 0; i < 2; ++i) {
    const QRadioButton* item = group.ItemButton(i);
    EXPECT_LE(QFontMetrics(item->font()).height(), item->height()) << i;
  }
  EXPECT_LT(group.ItemButton(1)->font().pixelSize(), 16);
  EXPECT_EQ(group.ItemButton(1)->font().pixelSize(), group.ItemButton(0)->font().pixelSize());
  // A short caption again: the group's font as it was given.
  group.SetCaption(QStringLiteral("Bee"));
  EXPECT_EQ(group.font().pixelSize(), 16);
}

// Items too long to stand side by side in their size stand in fewer
// columns, where they are drawn larger, each in the one size all of them
// fit; items that fit keep their columns.
TEST(RadioGroup, ItemsTooLongSideBySideStandInFewerColumns) {
  TRadioGroup group;
  QFont design(QStringLiteral("DejaVu Sans"));
  design.setPixelSize(16);
  group.setFont(design);
  group.SetCaption(QStringLiteral("Consolation"));
  group.SetItems({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
  group.setGeometry(0, 0, 300, 110);
  group.show();
  group.SetColumns(3);
  EXPECT_EQ(group.ShownColumns(), 3);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(group.ItemButton(i)->font().pixelSize(), 16) << i;

  group.SetItemText(0, QStringLiteral("A tenth of the prize"));
  group.SetItemText(1, QStringLiteral("Ten whists each"));
  group.SetItemText(2, QStringLiteral("Fifteen whists each"));
  EXPECT_LT(group.ShownColumns(), 3);
  EXPECT_EQ(group.Columns(), 3);  // as asked, for texts that fit again
  const int size = group.ItemButton(0)->font().pixelSize();
  EXPECT_GE(size, LegiblePixels);
  for (int i = 0; i < 3; ++i) {
    const QRadioButton* item = group.ItemButton(i);
    EXPECT_EQ(item->font().pixelSize(), size) << i;
    EXPECT_TRUE(group.InnerArea().contains(item->geometry())) << i;
    for (int k = i + 1; k < 3; ++k) EXPECT_FALSE(item->geometry().intersects(group.ItemButton(k)->geometry())) << i;
  }
  // Short texts again: three columns.
  for (int i = 0; i < 3; ++i) group.SetItemText(i, QString(QChar(u'A' + i)));
  EXPECT_EQ(group.ShownColumns(), 3);
}

// A long item beside a short one: the columns take the room their texts
// need, so both are drawn larger than in two columns of one width.
TEST(RadioGroup, ColumnsAsWideAsTheirTextsWhereThatDrawsTheItemsLarger) {
  QFont design(QStringLiteral("DejaVu Sans"));
  design.setPixelSize(16);
  const QStringList texts = {QStringLiteral("The last of the two whisters"), QStringLiteral("Both")};
  TRadioGroup group;
  group.setFont(design);
  group.SetItems(texts);
  group.setGeometry(0, 0, 300, 50);
  group.show();
  group.SetColumns(2);
  EXPECT_EQ(group.ShownColumns(), 2);
  const QRadioButton* first = group.ItemButton(0);
  const QRadioButton* second = group.ItemButton(1);
  EXPECT_GT(first->width(), second->width());
  EXPECT_EQ(first->font().pixelSize(), second->font().pixelSize());
  EXPECT_LE(first->geometry().right() + 6, second->x());
  // In columns of one width the long item would be drawn smaller.
  const int even = (group.InnerArea().width() - 4) / 2 - 6 - 20;
  EXPECT_GT(first->font().pixelSize(), FitFont(design, texts[0], QSize(even, first->height())).pixelSize());
  EXPECT_TRUE(TextFits(first->font(), texts[0], ControlTextPlace(first).size()));
}

}  // namespace
