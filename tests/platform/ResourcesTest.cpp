#include "platform/Resources.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

TEST(Resources, NamesFollowOneScheme) {
  EXPECT_EQ(ResourcePath(ProgramResources, TResourceKind::Sound, QStringLiteral("WDiPass")),
            QStringLiteral(":/sounds/WDiPass.wav"));
  EXPECT_EQ(ResourcePath(QStringLiteral(":/ZorBackG03"), TResourceKind::Jpeg, QStringLiteral("Fon05")),
            QStringLiteral(":/ZorBackG03/jpeg/Fon05.jpg"));
  EXPECT_EQ(ResourcePath(ProgramResources, TResourceKind::Png, QStringLiteral("GFree")),
            QStringLiteral(":/png/GFree.png"));
}

TEST(Resources, ReadsFromAFolderModule) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  QDir(dir.path()).mkpath(QStringLiteral("sounds"));
  QFile f(dir.path() + QStringLiteral("/sounds/Beep.wav"));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("RIFF");
  f.close();
  EXPECT_EQ(ReadResource(dir.path(), TResourceKind::Sound, QStringLiteral("Beep")), QByteArray("RIFF"));
  EXPECT_FALSE(ReadResource(dir.path(), TResourceKind::Sound, QStringLiteral("Missing")));
  EXPECT_FALSE(ReadResource(dir.path(), TResourceKind::Sound, QStringLiteral("../sounds/Beep")));
  EXPECT_FALSE(ReadResource(dir.path(), TResourceKind::Sound, QString()));
}

}  // namespace
