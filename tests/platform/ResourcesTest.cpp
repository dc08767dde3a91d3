#include "platform/Resources.h"

#include "platform/PreparedPictures.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QThreadPool>
#include <future>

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

// A picture prepared beside the window is the one decoded when asked, in
// the format asked; it is handed over once, and asked again (the file
// changed meanwhile) it is read anew. One never prepared, or missing, is
// read when asked; a JPEG too.
TEST(Resources, APreparedPictureIsTheDecodedOneHandedOverOnce) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  QDir(dir.path()).mkpath(QStringLiteral("png"));
  QDir(dir.path()).mkpath(QStringLiteral("jpeg"));
  const auto write = [&dir](const QString& name, QColor colour, const char* format) {
    QImage picture(8, 5, QImage::Format_RGB32);
    picture.fill(colour);
    const QString folder = QLatin1String(format) == QLatin1String("PNG") ? QStringLiteral("/png/") : QStringLiteral("/jpeg/");
    const QString ext = QLatin1String(format) == QLatin1String("PNG") ? QStringLiteral(".png") : QStringLiteral(".jpg");
    return picture.save(dir.path() + folder + name + ext, format);
  };
  ASSERT_TRUE(write(QStringLiteral("Red"), Qt::red, "PNG"));
  ASSERT_TRUE(write(QStringLiteral("Green"), Qt::green, "PNG"));
  ASSERT_TRUE(write(QStringLiteral("Sky"), QColor(0, 0, 255), "JPEG"));
  const TPictureRequest red{dir.path(), TResourceKind::Png, QStringLiteral("Red"), QImage::Format_ARGB32_Premultiplied};
  const TPictureRequest green{dir.path(), TResourceKind::Png, QStringLiteral("Green"), QImage::Format_ARGB32};
  const TPictureRequest sky{dir.path(), TResourceKind::Jpeg, QStringLiteral("Sky"), QImage::Format_RGB32};
  const TPictureRequest missing{dir.path(), TResourceKind::Png, QStringLiteral("Missing"), QImage::Format_ARGB32};
  for (int round = 0; round < 2; ++round) {
    PreparePictures({red, missing, sky});
    PreparePictures({red});  // asked twice, prepared once
    const QImage first = DecodedPicture(red);
    ASSERT_FALSE(first.isNull());
    EXPECT_EQ(first.format(), QImage::Format_ARGB32_Premultiplied);
    EXPECT_EQ(first.size(), QSize(8, 5));
    EXPECT_EQ(first.pixel(3, 2), QColor(Qt::red).rgb());
    EXPECT_TRUE(DecodedPicture(missing).isNull());
    const QImage jpeg = DecodedPicture(sky);
    EXPECT_EQ(jpeg.format(), QImage::Format_RGB32);
    EXPECT_GT(qBlue(jpeg.pixel(3, 2)), 200);
    // Not prepared: read when asked.
    EXPECT_EQ(DecodedPicture(green).pixel(0, 0), QColor(Qt::green).rgb());
    // Handed over once: the file as it now is.
    ASSERT_TRUE(write(QStringLiteral("Red"), Qt::blue, "PNG"));
    EXPECT_EQ(DecodedPicture(red).pixel(3, 2), QColor(Qt::blue).rgb());
    ASSERT_TRUE(write(QStringLiteral("Red"), Qt::red, "PNG"));
  }

  // A picture still waiting its turn, behind others, while every thread of
  // the pool is at other work: decoded when asked, not waited for.
  std::promise<void> release;
  const std::shared_future<void> released = release.get_future().share();
  QThreadPool& pool = *QThreadPool::globalInstance();
  for (int k = 0; k < pool.maxThreadCount(); ++k) pool.start([released] { released.wait(); });
  PreparePictures({red, green, sky});
  EXPECT_GT(qBlue(DecodedPicture(sky).pixel(3, 2)), 200);
  EXPECT_EQ(DecodedPicture(green).pixel(0, 0), QColor(Qt::green).rgb());
  release.set_value();
  EXPECT_EQ(DecodedPicture(red).pixel(3, 2), QColor(Qt::red).rgb());
  // The pool, at its turn, passes over the ones already taken; asked again
  // they are read anew.
  pool.waitForDone();
  EXPECT_EQ(DecodedPicture(sky).format(), QImage::Format_RGB32);
}

}  // namespace
