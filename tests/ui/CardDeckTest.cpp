/*
 * Tests how resource names for card faces, suits, backs, backgrounds and voices are built from set
 * and picture numbers, and how LoadCardDeck and LoadBackground fill the global picture arrays from
 * generated resource libraries. Before each test the fixture switches to generated resources,
 * resets the options and applies window size 1. It recomputes card sizes whenever the window size
 * changes, and TearDown resets the options and points ProgramResources back at ":". The messages
 * raised by a missing library are read from a TAttentionBoxes created before the load. The tests
 * check that the set numbers then fall back to 0 with the built-in pictures.
 */
#include "ui/CardDeck.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "base/Scaling.h"
#include "support/GeneratedAssets.h"
#include "ui/CardNames.h"
#include "ui/Pictures.h"

namespace {

// Gives the first card of the ASCII text, e.g. "7h".
TStr2 Card(const char* ascii) { return CardsFromAscii(ascii)[0]; }

// ---- Names ------------------------------------------------------------------------

TEST(CardNames, FaceNamesFollowTheSetPipAndAceCodes) {
  struct TCase {
    int set, picture;
    bool png;
    const char* name;
  };
  const TCase cases[] = {
      {12, 1, false, "Ch06Old"},  {12, 36, false, "Pi5AOld"}, {12, 1, true, "Ch06OldB"},  {0, 5, false, "Ch07"},
      {0, 5, true, "Ch07B"},      {1, 27, false, "Kr3QMed"},  {25, 5, false, "Ch07Rhi"},  {25, 21, false, "Ch2JBoy"},
      {25, 33, false, "Ch5ABoy"}, {6, 9, false, "Ch08Mod"},   {6, 33, false, "Ch5ACor"},  {6, 29, false, "Ch4KCor"},
      {7, 34, true, "Bu5AModB"},  {19, 18, false, "Bu10Sea"}, {20, 34, false, "Bu5ASea"}, {27, 20, false, "Pi10Big"},
      {27, 36, false, "Pi5AUSR"}, {17, 30, false, "Bu4K004"}, {39, 31, true, "Kr4KLubB"},
  };
  // A trailing B marks the PNG variant, as the pairs for sets 12 and 0 show.
  for (const TCase& c : cases) EXPECT_EQ(FaceResourceName(c.set, c.picture, c.png), c.name) << c.set << " " << c.picture;
}

TEST(CardNames, SuitSymbolsBackgroundsAndBacks) {
  EXPECT_EQ(SuitResourceName(0, 1, false), "Cher");
  EXPECT_EQ(SuitResourceName(0, 1, true), "CherB");
  EXPECT_EQ(SuitResourceName(12, 4, false), "PikiOld");
  EXPECT_EQ(SuitResourceName(11, 2, false), "BubiMod");  // only the symbols of set 11
  EXPECT_EQ(FaceResourceName(11, 5, false), "Ch07Nat");
  EXPECT_EQ(SuitResourceName(19, 3, true), "KresSeaB");
  EXPECT_EQ(BackResourceName(0, 1, 'U'), "Ob01MoU");
  EXPECT_EQ(BackResourceName(0, 7, '\0'), "Ob07Su");
  EXPECT_EQ(BackResourceName(9, 10, 'B'), "Ob10XXFloB");
  EXPECT_EQ(BackResourceName(12, 6, '\0'), "Ob06SuRus");
  EXPECT_EQ(BackgroundResourceName(2, 3, false), "Fon02Ye");
  EXPECT_EQ(BackgroundResourceName(2, 3, true), "Fon02YeB");
  EXPECT_EQ(BackgroundResourceName(2, 0, false), "FonG");
  EXPECT_EQ(BackgroundResourceName(2, 0, true), "FonGB");
  EXPECT_EQ(BackgroundResourceName(10, 6, true), "Fon10FiB");
  // Set 31 comes from ZorCards06A and set 32 from ZorCards06B; set 0 has no library and gives an
  // empty name.
  EXPECT_EQ(FaceLibraryOf(31), "ZorCards06A");
  EXPECT_EQ(FaceLibraryOf(32), "ZorCards06B");
  EXPECT_EQ(FaceLibraryOf(0), "");
}

TEST(CardNames, PictureIndexAndSpokenNames) {
  // Card pictures are numbered 1 to 36; an empty or unknown card gives 0.
  EXPECT_EQ(CardPictureIndex(Card("7h")), 5);
  EXPECT_EQ(CardPictureIndex(Card("As")), 36);
  EXPECT_EQ(CardPictureIndex(EmptyCard), 0);
  EXPECT_EQ(CardPictureIndex(TStr2("6\xF7")), 0);  // no six in the code
  // The second argument picks the language suffix: 0 Eng, 1 Rus, 2 Deu.
  EXPECT_EQ(VoiceResourceName(Card("As"), 0), "Pi5AVoiceEng");
  EXPECT_EQ(VoiceResourceName(Card("As"), 1), "Pi5AVoiceRus");
  EXPECT_EQ(VoiceResourceName(Card("Td"), 2), "Bu10VoiceDeu");
  EXPECT_EQ(VoiceResourceName(EmptyCard, 0), "VoiceEng");
}

// ---- Loading -------------------------------------------------------------------------

class CardDeck : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(UseGeneratedResources());
    SetDefaultOptions();
    WindowSize = 1;
    ApplyWindowSize(0, 0);
    ApplyCardSize();
  }
  void TearDown() override {
    SetDefaultOptions();
    ProgramResources = QStringLiteral(":");
  }
  // Card sizes are recomputed after the window size, in the same order as SetUp.
  void UseWindowSize(int size) {
    WindowSize = static_cast<Byte>(size);
    ApplyWindowSize(0, 0);
    ApplyCardSize();
  }
  // ExeDir becomes a folder without any library.
  void HideLibraries() { ExeDir = empty_.path().toStdString() + "/"; }

  QTemporaryDir empty_;
};

// Gives the average HSL lightness over the rectangle, both edges included, and 0 for an empty one.
double MeanLightness(const QImage& image, const QRect& rect) {
  double sum = 0;
  int n = 0;
  for (int y = rect.top(); y <= rect.bottom(); ++y)
    for (int x = rect.left(); x <= rect.right(); ++x, ++n) sum += QColor(image.pixel(x, y)).lightness();
  return n ? sum / n : 0;
}

TEST_F(CardDeck, ClassicLibrarySetLoadsAndRestoresTheInvertedCorner) {
  FaceSet = 12;
  TAttentionBoxes boxes;
  EXPECT_TRUE(LoadCardDeck());
  EXPECT_TRUE(boxes.Lines.isEmpty());
  EXPECT_EQ(FaceSet, 12);
  EXPECT_EQ(CardWidth, 71);
  // Set 12 has 69x94 pictures in a card slot 71 pixels wide.
  for (int i = 1; i <= 36; ++i) ASSERT_EQ(CardFaceBmp[i].size(), QSize(69, 94)) << i;
  EXPECT_EQ(SuitBmp[1].size(), QSize(20, 20));
  EXPECT_EQ(SuitPng[1].size(), QSize(40, 40));
  // The library stores the corner inverted; restored, the corner is paper
  // again (light), as it is on the built-in set.
  const QRect corner = FaceRestoreRect(12, true).adjusted(4, 4, -4, -4);
  // An empty read shows that the library is not kept open once the deck is loaded.
  const auto raw = ReadResource(QStringLiteral(":/ZorCards06A"), TResourceKind::Png, QStringLiteral("Ch07Old"));
  EXPECT_FALSE(raw) << "the library is closed after the load";
  // The corner is shrunk by 4 pixels on each side so that its border does not darken the mean.
  EXPECT_GT(MeanLightness(CardFaceBmp[5], corner), 150);
  // Backs of set 0 still come from the program.
  EXPECT_EQ(CardBackBmp[1].size(), QSize(69, 94));
  EXPECT_TRUE(CardBitmap(EmptyCard).isNull());
  // CardBitmap returns a reference into CardFaceBmp rather than a copy; 7h is picture 5.
  EXPECT_EQ(&CardBitmap(Card("7h")), &CardFaceBmp[5]);
}

TEST_F(CardDeck, LargePicturesOfANarrowSetWithTheNarrowBuiltInBacks) {
  UseWindowSize(5);
  FaceSet = 30;
  BackSet = 0;
  ApplyCardSize();
  EXPECT_TRUE(LoadCardDeck());
  // At window size 5, set 30 gives ClassicCards 2, with 126-pixel cards and 5 extra pixels of gap.
  EXPECT_EQ(ClassicCards, 2);
  EXPECT_EQ(CardWidth, 126);
  EXPECT_EQ(CardGapExtra, 5);
  EXPECT_EQ(CardFacePng[5].size(), QSize(126, 198));
  EXPECT_EQ(CardBackPng[1].size(), QSize(126, 198));  // Ob01MoU from the second library
  EXPECT_EQ(CardBackPng[7].size(), QSize(126, 198));
  const QRect corner = FaceRestoreRect(30, false).adjusted(6, 6, -6, -6);
  EXPECT_GT(MeanLightness(CardFacePng[36], corner), 150);
}

TEST_F(CardDeck, ScaledModeSizes) {
  UseWindowSize(3);
  FaceSet = 5;
  BackSet = 9;
  EXPECT_TRUE(LoadCardDeck());
  EXPECT_EQ(ClassicCards, 0);
  // In scaled mode the width is Scale(71), and faces and all ten backs are 146x198.
  EXPECT_EQ(CardWidth, Scale(71));
  EXPECT_EQ(CardFacePng[20].size(), QSize(146, 198));
  for (int i = 1; i <= 10; ++i) EXPECT_EQ(CardBackPng[i].size(), QSize(146, 198)) << i;
}

TEST_F(CardDeck, MissingSecondLibraryGivesOneMessageAndTheBuiltInSet) {
  HideLibraries();
  FaceSet = 33;
  BackSet = 0;
  TAttentionBoxes boxes;
  EXPECT_FALSE(LoadCardDeck());
  ASSERT_EQ(boxes.Lines.size(), 1);
  // The message is compared verbatim.
  EXPECT_EQ(boxes.Lines[0], QStringLiteral("Cann`t find the file ZorCards06B.rcc"));
  EXPECT_EQ(FaceSet, 0);
  EXPECT_EQ(BackSet, 0);
  // The built-in faces: exactly the program's own pictures.
  QImage own;
  own.loadFromData(*ReadResource(QStringLiteral(":"), TResourceKind::Png, QStringLiteral("Ch07")));
  // Both sides are converted to ARGB32, so only the pixels are compared, not the storage format.
  EXPECT_EQ(CardFaceBmp[5].convertToFormat(QImage::Format_ARGB32), own.convertToFormat(QImage::Format_ARGB32));
}

TEST_F(CardDeck, MissingLibraryForBothFacesAndBacksGivesTwoMessages) {
  HideLibraries();
  FaceSet = 33;
  BackSet = 5;
  TAttentionBoxes boxes;
  EXPECT_FALSE(LoadCardDeck());
  // Each missing library adds one message, one for the faces and one for the backs.
  EXPECT_EQ(boxes.Lines.size(), 2);
  EXPECT_EQ(FaceSet, 0);
  EXPECT_EQ(BackSet, 0);
}

TEST_F(CardDeck, NarrowBackWantedWithoutItsLibraryFallsBackToTheBuiltInSet) {
  // The face library is there but the second one is not: a copy of the first
  // beside an empty folder.
  QTemporaryDir dir;
  // Only the first library is present, so the narrow backs cannot be found.
  ASSERT_TRUE(QFile::copy(GeneratedProgramDir() + QStringLiteral("/ZorCards06A.rcc"),
                          dir.path() + QStringLiteral("/ZorCards06A.rcc")));
  ExeDir = dir.path().toStdString() + "/";
  UseWindowSize(5);
  FaceSet = 29;
  BackSet = 0;
  ApplyCardSize();
  TAttentionBoxes boxes;
  LoadCardDeck();
  EXPECT_EQ(boxes.Lines.size(), 1);
  EXPECT_EQ(FaceSet, 0);
  EXPECT_EQ(CardBackPng[1].size(), QSize(146, 198));
}

TEST_F(CardDeck, LibraryInTheFolderAboveIsFound) {
  QTemporaryDir dir;
  ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("program")));
  ASSERT_TRUE(QFile::copy(GeneratedProgramDir() + QStringLiteral("/ZorBackG03.rcc"),
                          dir.path() + QStringLiteral("/ZorBackG03.rcc")));
  ExeDir = dir.path().toStdString() + "/program/";
  // The library is also searched for in the folder above ExeDir; with a relative ExeDir it is not
  // found at all.
  EXPECT_EQ(FindLibraryFile(BackgroundLibrary), QDir(dir.path()).absoluteFilePath(QStringLiteral("ZorBackG03.rcc")));
  ExeDir = "relative/";
  EXPECT_TRUE(FindLibraryFile(BackgroundLibrary).isEmpty());
}

TEST_F(CardDeck, BackgroundsAndTheirFallback) {
  Background1 = 2;
  Background2 = 3;
  EXPECT_TRUE(LoadBackground());
  // At window size 1 the background is 760x500.
  EXPECT_EQ(BackgroundJpeg.size(), QSize(760, 500));

  HideLibraries();
  Background2 = 0;
  {
    TAttentionBoxes boxes;
    EXPECT_TRUE(LoadBackground());  // the built-in one needs no library
    EXPECT_TRUE(boxes.Lines.isEmpty());
  }
  Background1 = 7;
  Background2 = 4;
  TAttentionBoxes boxes;
  EXPECT_FALSE(LoadBackground());
  ASSERT_EQ(boxes.Lines.size(), 1);
  EXPECT_EQ(boxes.Lines[0], QStringLiteral("Cann`t find the file ZorBackG03.rcc"));
  // After the failure, the background numbers fall back to 2 and 0, the built-in one, which then
  // loads without any library.
  EXPECT_EQ(Background1, 2);
  EXPECT_EQ(Background2, 0);
  Background1 = 0;
  EXPECT_TRUE(LoadBackground());
}

TEST_F(CardDeck, LargeWindowStretchesTheBackgroundToTheTable) {
  UseWindowSize(4);
  Background1 = 5;
  Background2 = 6;
  EXPECT_TRUE(LoadBackground());
  // Window size 4 stretches the background to the 1290x850 table.
  EXPECT_EQ(BackgroundJpeg.size(), QSize(1290, 850));
}

TEST_F(CardDeck, MissingPicturesGiveBlankCards) {
  QTemporaryDir empty;
  // With an empty resource folder the load still succeeds and gives white cards of the usual size.
  ProgramResources = empty.path();
  FaceSet = 0;
  EXPECT_TRUE(LoadCardDeck());
  ASSERT_EQ(CardFaceBmp[5].size(), QSize(69, 94));
  EXPECT_EQ(QColor(CardFaceBmp[5].pixel(30, 40)), QColor(Qt::white));
  EXPECT_EQ(CardBackBmp[3].size(), QSize(69, 94));
}

TEST_F(CardDeck, BackOfTheDay) {
  BackSet = 3;
  // With BackSet 3 the back index follows the weekday; with FixedBack set, the previous back (7)
  // is kept.
  PickCardBackForWeekday(7);
  EXPECT_EQ(CardBackIndex, 7);
  PickCardBackForWeekday(1);
  EXPECT_EQ(CardBackIndex, 1);
  FixedBack = 1;
  PickCardBackForWeekday(3);
  EXPECT_EQ(CardBackIndex, 7);
  BackSet = 9;
  // BackSet 9 may give any index from 1 to 10, so many calls only check the range.
  for (int i = 0; i < 50; ++i) {
    PickCardBackForWeekday(2);
    EXPECT_GE(CardBackIndex, 1);
    EXPECT_LE(CardBackIndex, 10);
  }
}

}  // namespace
