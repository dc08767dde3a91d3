// Today's calendar pictures from the generated calendar library: where the
// library is looked for, what a day gives, and that every picture the
// library names is in it.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <set>

#include "base/Calendar.h"
#include "dialogs/CalendarPictures.h"
#include "platform/Canvas.h"
#include "platform/Resources.h"
#include "support/GeneratedAssets.h"
#include "ui/CardDeck.h"

namespace {

// The library's file name is CalendarLibrary followed by ".rcc". The missing-library test copies
// it between folders under this name.
QString LibraryFileName() { return QLatin1String(CalendarLibrary) + QStringLiteral(".rcc"); }

// Eight pictures of a plain colour, as the menu hands them in.
TInfoCal Blank() {
  TInfoCal info;
  // Each entry becomes a 60×100 image of one green colour. Comparing an entry with a fresh Blank()
  // then shows whether it was drawn on.
  for (QImage& picture : info.TB) {
    picture = QImage(60, 100, QImage::Format_RGB32);
    picture.fill(QColor(0, 128, 0));
  }
  return info;
}

class CalendarLibraryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    savedExeDir = ExeDir;
    // Every test reads the library from the generated resources, so the test stops here if they
    // cannot be used.
    ASSERT_TRUE(UseGeneratedResources());
  }
  void TearDown() override {
    ExeDir = savedExeDir;
    // Puts back ExeDir and the working folder, since one test changes both, and clears the hook
    // that pinned today.
    CalendarTodayHook = nullptr;
    QDir::setCurrent(savedCurrent);
  }
  // Pins today to day through CalendarTodayHook, then builds with a fixed font and zeros. count
  // receives the number of slots filled, and lang chooses the language, with 0 as the default.
  bool Build(TInfoCal& info, Byte& count, const TCalDate& day, Byte lang = 0) {
    CalendarTodayHook = [day] { return day; };
    return BuildCalendarFromLibrary(QStringLiteral("Comic Sans MS"), 0, 0, count, info, lang);
  }
  UText savedExeDir;
  // Taken when the fixture is constructed, before SetUp, so it holds the folder in force before
  // any test changes it.
  QString savedCurrent = QDir::currentPath();
};

TEST_F(CalendarLibraryTest, AMissingLibraryGivesFalseAndLeavesEverythingAsItWas) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("prog")));
  // The program folder is "prog" inside the temporary folder, written with a trailing slash.
  ExeDir = dir.path().toStdString() + "/prog/";
  // Lying in the working folder does not count: only the program folder
  // and the one above it.
  ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("work")));
  ASSERT_TRUE(QFile::copy(QDir(GeneratedProgramDir()).filePath(LibraryFileName()),
                          QDir(dir.path()).filePath(QStringLiteral("work/") + LibraryFileName())));
  ASSERT_TRUE(QDir::setCurrent(QDir(dir.path()).filePath(QStringLiteral("work"))));
  TInfoCal info = Blank();
  info.Hint[1] = "before";
  const QImage before = info.TB[1];
  // count starts at 5, not 0, so a failed build can be seen to leave it untouched.
  Byte count = 5;
  EXPECT_FALSE(Build(info, count, {2018, 5, 9}));
  EXPECT_EQ(count, 5);
  EXPECT_EQ(info.Hint[1], "before");
  EXPECT_EQ(info.TB[1], before);

  // In the folder above the program folder it is found.
  ASSERT_TRUE(QFile::copy(QDir(GeneratedProgramDir()).filePath(LibraryFileName()),
                          QDir(dir.path()).filePath(LibraryFileName())));
  // After the copy into the temporary folder, which lies one level above "prog", the same day
  // builds and fills three slots.
  EXPECT_TRUE(Build(info, count, {2018, 5, 9}));
  EXPECT_EQ(count, 3);
}

TEST_F(CalendarLibraryTest, ADayGivesTheDateTheAnimalAndItsHolidays) {
  TInfoCal info = Blank();
  Byte count = 0;
  // Three slots: the date, the animal and one holiday. Hints are numbered from 1.
  ASSERT_TRUE(Build(info, count, {2018, 5, 9}));
  EXPECT_EQ(count, 3);
  EXPECT_EQ(info.Hint[1], "Taurus");
  EXPECT_EQ(info.Hint[2], "Year Of The Dog");
  EXPECT_EQ(info.Hint[3], "Victory Day (73-th anniversary, Russian Festival)");
  const TInfoCal blank = Blank();
  // Every slot from 1 to count must be drawn on, while slot 4, above the count, must stay equal to
  // the blank.
  for (size_t k = 1; k <= 3; ++k) EXPECT_NE(info.TB[k], blank.TB[k]) << "picture " << k << " stayed empty";
  EXPECT_EQ(info.TB[4], blank.TB[4]);  // slots above the count are left alone

  ASSERT_TRUE(Build(info, count, {2018, 3, 1}, 1));
  EXPECT_EQ(count, 2);  // a day without holidays: the date and the animal
  EXPECT_EQ(info.Hint[1], "Рыбы");
  // Both Easters in 2025 on one day, in German.
  ASSERT_TRUE(Build(info, count, {2025, 4, 20}, 2));
  // Two holidays on one day give a count of 4, with the two holiday hints in slots 3 and 4 in the
  // order shown.
  EXPECT_EQ(count, 4);
  EXPECT_EQ(info.Hint[3], "Orthodoxes Osterfest (Die orthodoxen Urlaub)");
  EXPECT_EQ(info.Hint[4], "Ostern (Katholische fest)");
}

TEST_F(CalendarLibraryTest, TheDayNumberIsRedOnSundaysOnly) {
  // Counts strongly red pixels (red above 180, green and blue below 90) in rows 22 to 41 across
  // the full 60-pixel width of slot 1. The centring test shows the day number written in that
  // band, with its top at row 22.
  const auto redInk = [this](const TCalDate& day) {
    TInfoCal info = Blank();
    Byte count = 0;
    EXPECT_TRUE(Build(info, count, day));
    int red = 0;
    for (int y = 22; y < 42; ++y)
      for (int x = 0; x < 60; ++x) {
        const QColor c = info.TB[1].pixelColor(x, y);
        if (c.red() > 180 && c.green() < 90 && c.blue() < 90) ++red;
      }
    return red;
  };
  EXPECT_GT(redInk({2018, 5, 13}), 10);  // a Sunday
  EXPECT_EQ(redInk({2018, 5, 14}), 0);
}

TEST_F(CalendarLibraryTest, TheDateTextsAreCentredAndFitTheirPlaces) {
  std::vector<std::pair<QRect, QString>> writes;
  // Records every text written on a canvas together with its cell, in the order written.
  CanvasTextObserver = [&](const QImage*, const QRect& cell, const QString& text, const QFont&) {
    writes.emplace_back(cell, text);
  };
  TInfoCal info = Blank();
  Byte count = 0;
  ASSERT_TRUE(Build(info, count, {2018, 9, 28}, 1));  // "Сентября", the longest month
  CanvasTextObserver = nullptr;
  // Exactly two writes are expected: the day number first, then the month name below it.
  ASSERT_EQ(writes.size(), 2u);
  EXPECT_EQ(writes[0].second, QStringLiteral("28"));
  EXPECT_EQ(writes[1].second, QStringLiteral("Сентября"));
  for (const auto& [cell, text] : writes) {
    EXPECT_GE(cell.left(), 0) << text.toStdString();
    EXPECT_LE(cell.right(), 59) << text.toStdString();
    // The left margin (left) and the right margin (59 - right) may differ by at most one pixel,
    // which allows for the odd pixel lost when halving.
    EXPECT_LE(std::abs(cell.left() - (59 - cell.right())), 1) << text.toStdString();
  }
  EXPECT_EQ(writes[0].first.top(), 22);
  EXPECT_EQ(writes[1].first.top(), 42);
}

TEST_F(CalendarLibraryTest, EveryPictureTheLibraryNamesIsInIt) {
  // Opens the library, reads its text resource CalendarStringTable and splits it into holiday
  // lines. At least 40 lines are expected.
  TLibraryLoad library(CalendarLibrary);
  ASSERT_TRUE(library.IsOpen());
  const auto table = ReadResource(library.Module(), TResourceKind::Text, QLatin1String(CalendarStringTable));
  ASSERT_TRUE(table.has_value());
  const std::vector<UText> lines = HolidayLinesOfTable(std::string_view(table->constData(), table->size()));
  EXPECT_GE(lines.size(), 40u);
  // The names to check are the base picture, 12 zodiac and 12 animal pictures, and one picture
  // named in each holiday line. The set removes any duplicates.
  std::set<std::string> names = {CalendarBasePicture};
  for (int k = 0; k < 12; ++k) {
    names.insert(ZodiacPicture(k));
    names.insert(AnimalPicture(k));
  }
  for (const UText& line : lines) {
    const std::u32string chars = Utf8ToCodePoints(line);
    // A line is taken in code points, not bytes, so Cyrillic text does not shift positions. The
    // picture name is the 9 code points from position 15, and at least five '#' must follow from
    // position 25.
    ASSERT_GE(chars.size(), 26u) << line;
    names.insert(CodePointsToUtf8(chars.substr(15, 9)));
    // Five texts, Russian first.
    EXPECT_GE(std::count(chars.begin() + 25, chars.end(), U'#'), 5) << line;
  }
  for (const std::string& name : names) {
    QImage picture;
    const auto bytes = ReadResource(library.Module(), TResourceKind::Png, QString::fromStdString(name));
    ASSERT_TRUE(bytes.has_value()) << name;
    EXPECT_TRUE(picture.loadFromData(*bytes, "PNG")) << name;
    // Each picture must decode as PNG. The base picture may be up to 60 pixels wide, and every
    // other picture up to 54.
    EXPECT_LE(picture.width(), name == CalendarBasePicture ? 60 : 54) << name;
  }
}

TEST(TextOutCentered, LeftEdgeAtTheTruncatedMiddle) {
  QImage picture(60, 40, QImage::Format_RGB32);
  TCanvas canvas(&picture);
  // A fixed width of 7 pixels per character makes the centring arithmetic predictable without real
  // fonts.
  canvas.TextWidthOverride = [](const QString& text) { return static_cast<int>(text.size()) * 7; };
  std::vector<QRect> cells;
  CanvasTextObserver = [&](const QImage*, const QRect& cell, const QString&, const QFont&) { cells.push_back(cell); };
  TextOutCentered(QStringLiteral("abc"), 0, 60, 5, canvas);   // (60 - 21) / 2 = 19.5 -> 19
  // A text wider than the span keeps its negative left edge rather than being moved to 0.
  TextOutCentered(QStringLiteral("abcdefghij"), 0, 60, 9, canvas);  // (60 - 70) / 2 = -5
  CanvasTextObserver = nullptr;
  ASSERT_EQ(cells.size(), 2u);
  EXPECT_EQ(cells[0].topLeft(), QPoint(19, 5));
  // The top of each cell equals the y argument given to TextOutCentered.
  EXPECT_EQ(cells[1].topLeft(), QPoint(-5, 9));
}

}  // namespace
