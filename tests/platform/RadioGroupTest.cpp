#include "platform/RadioGroup.h"

#include <gtest/gtest.h>

#include <QRadioButton>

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

TEST(RadioGroup, ItemsShareTheHeightBelowTheCaption) {
  TRadioGroup group;
  group.SetItems({QStringLiteral("A"), QStringLiteral("B")});
  group.setGeometry(0, 0, 220, 50);
  group.show();  // a hidden widget hears of its new size when it is shown
  const int line = QFontMetrics(group.font()).height();
  const int each = (50 - line - 5) / 2;
  EXPECT_EQ(group.ItemButton(0)->geometry(), QRect(8, line + 1 + ((50 - line - 5) % 2) / 2, 210, each));
  EXPECT_EQ(group.ItemButton(1)->y(), group.ItemButton(0)->y() + each);

  group.SetItemText(1, QStringLiteral("Bee"));
  EXPECT_EQ(group.ItemText(1), QStringLiteral("Bee"));
  EXPECT_EQ(group.ItemCount(), 2);
}

}  // namespace
