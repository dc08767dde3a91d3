// The search for an open window by its name.
#include "platform/Forms.h"

#include <gtest/gtest.h>

#include <QWidget>

namespace {

TEST(Forms, IsFormOpenMatchesTheExactName) {
  EXPECT_FALSE(IsFormOpen(QStringLiteral("FormChat")));
  QWidget chat;
  chat.setObjectName(QStringLiteral("FormChat"));
  EXPECT_FALSE(IsFormOpen(QStringLiteral("FormChat")));  // made, not shown
  chat.show();
  EXPECT_TRUE(IsFormOpen(QStringLiteral("FormChat")));
  EXPECT_FALSE(IsFormOpen(QStringLiteral("formchat")));
  EXPECT_FALSE(IsFormOpen(QStringLiteral("FormCha")));
  chat.hide();
  EXPECT_FALSE(IsFormOpen(QStringLiteral("FormChat")));
}

}  // namespace
