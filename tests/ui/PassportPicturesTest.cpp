#include "ui/PassportPictures.h"

#include <gtest/gtest.h>

#include "platform/Resources.h"
#include "support/GeneratedAssets.h"

namespace {

const QColor kGround(250, 0, 250);

QImage ReadPng(const char* name) {
  QImage image;
  const auto bytes = ReadResource(ProgramResources, TResourceKind::Png, QLatin1String(name));
  if (bytes) image.loadFromData(*bytes, "PNG");
  return image;
}

class PassportPictures : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(UseGeneratedResources()); }
  // A ground of 40 by 30 with one picture drawn on it at (x, y) through a
  // canvas, as the routines should.
  static QImage Expected(const QImage& picture, int x, int y) {
    QImage image(40, 30, QImage::Format_ARGB32);
    image.fill(kGround);
    TCanvas canvas(&image);
    canvas.Draw(x, y, picture);
    return image;
  }
  QImage Ground() const {
    QImage image(40, 30, QImage::Format_ARGB32);
    image.fill(kGround);
    return image;
  }
};

TEST_F(PassportPictures, FlagOfACodeIsItsRowOfTheContinentStrip) {
  const QImage strip = ReadPng("ILSAme");
  ASSERT_EQ(strip.width(), 15 * CountryFlagWidth);  // one flag per row of the table
  ASSERT_EQ(strip.height(), CountryFlagHeight);
  QImage image = Ground();
  TCanvas canvas(&image);
  DrawCountryFlag("4-014", 3, 4, canvas);  // the last row, Venezuela
  EXPECT_EQ(image, Expected(strip.copy(14 * CountryFlagWidth, 0, CountryFlagWidth, CountryFlagHeight), 3, 4));
  EXPECT_NE(image, Ground());

  // Each continent's strip holds exactly its table's rows.
  const int rows[] = {49, 52, 36, 15, 24, 55};
  for (int continent = 1; continent <= 6; ++continent) {
    EXPECT_FALSE(CountryFlag(continent, rows[continent - 1] - 1).isNull()) << continent;
    EXPECT_TRUE(CountryFlag(continent, rows[continent - 1]).isNull()) << continent;
  }
}

// A code no table knows, or one that is no code at all, draws nothing and
// does not fail.
TEST_F(PassportPictures, OtherCodesDrawNothing) {
  for (const char* code : {"7-001", "0-001", "4-015", "x-001", "1-0a1", "1-", "", "-1-001", "1-01"}) {
    QImage image = Ground();
    TCanvas canvas(&image);
    DrawCountryFlag(code, 3, 4, canvas);
    EXPECT_EQ(image, Ground()) << code;
  }
}

TEST_F(PassportPictures, SexIconIsTheManOnlyForM) {
  const QImage man = Expected(ReadPng("FaceMan16"), 5, 6);
  const QImage woman = Expected(ReadPng("FaceWoman16"), 5, 6);
  ASSERT_NE(man, woman);
  ASSERT_NE(man, Ground());
  const std::pair<const char*, const QImage*> cases[] = {{"M", &man}, {"W", &woman}, {"m", &woman}, {"", &woman},
                                                         {"MM", &woman}};
  for (const auto& [sex, expected] : cases) {
    QImage image = Ground();
    TCanvas canvas(&image);
    DrawSexIcon(sex, 5, 6, canvas);
    EXPECT_EQ(image, *expected) << sex;
  }
}

}  // namespace
