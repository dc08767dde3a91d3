// Every name any loader or window can ask for is among the generated
// resources, at its stated size: faces, symbols and backs of every set in
// both modes, the backgrounds, the voices, the sounds, the song, the cursors,
// the animations and the other pictures.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QResource>

#include "platform/Cursors.h"
#include "platform/Sound.h"
#include "support/GeneratedAssets.h"
#include "ui/CardNames.h"

namespace {

// Fixture whose one-time suite setup mounts the four external resource libraries, so every test
// below reads from the same resource tree: the built-in root ":" plus one ":/<library>" root per
// mounted file.
class GeneratedResources : public ::testing::Test {
 protected:
  // Runs once before the suite's tests. Each library's .rcc file is looked up in
  // GeneratedProgramDir() and mounted under "/" plus its name, the same root Module() builds. A
  // failed registration reports the library's name.
  static void SetUpTestSuite() {
    ASSERT_TRUE(UseGeneratedResources());
    for (const char* lib : {FaceLibraryA, FaceLibraryB, BackgroundLibrary, VoiceLibrary})
      ASSERT_TRUE(QResource::registerResource(GeneratedProgramDir() + QStringLiteral("/") + QString::fromLatin1(lib) +
                                                  QStringLiteral(".rcc"),
                                              QStringLiteral("/") + QString::fromLatin1(lib)))
          << lib;
  }

  // Maps a library name to its resource root: an empty name means the built-in root ":", any other
  // name "X" gives ":/X", matching the mount point chosen in SetUpTestSuite.
  static QString Module(const std::string& library) {
    return library.empty() ? QStringLiteral(":") : QStringLiteral(":/") + QString::fromStdString(library);
  }

  // The size of a picture, or an empty size when it is missing or unreadable.
  static QSize PictureSize(const QString& module, TResourceKind kind, const std::string& name) {
    // A resource that is not there comes back as an empty optional, and the invalid QSize()
    // returned for it fails every size comparison below.
    const std::optional<QByteArray> bytes = ReadResource(module, kind, QString::fromStdString(name));
    if (!bytes) return QSize();
    QImage image;
    // If the bytes cannot be decoded, the image stays null and its size is invalid too, so missing
    // and unreadable pictures fail the same way.
    image.loadFromData(*bytes);
    return image.size();
  }

  // Uses EXPECT rather than ASSERT, so one bad picture does not stop the loops that call it, and
  // every failure names both the module and the picture.
  static void ExpectPicture(const QString& module, const std::string& name, QSize size,
                            TResourceKind kind = TResourceKind::Png) {
    EXPECT_EQ(PictureSize(module, kind, name), size) << module.toStdString() << " " << name;
  }
};

TEST_F(GeneratedResources, EveryFaceAndSymbolOfEverySet) {
  for (int set = 0; set < FaceSetCount; ++set) {
    const QString module = Module(FaceLibraryOf(set));
    // Sets numbered FirstNarrowFaceSet and above have narrow large faces, and earlier sets have
    // wide ones. Classic faces have the same size in every set.
    const int pngWidth = set >= FirstNarrowFaceSet ? NarrowFaceWidth : LargeFaceWidth;
    // Each set has 36 faces. The false flag selects the classic picture and true the large one, as
    // the two expected sizes show.
    for (int i = 1; i <= 36; ++i) {
      ExpectPicture(module, FaceResourceName(set, i, false), QSize(ClassicFaceWidth, ClassicFaceHeight));
      ExpectPicture(module, FaceResourceName(set, i, true), QSize(pngWidth, LargeFaceHeight));
    }
    // Four suit symbols per set, each a square in both modes.
    for (int s = 1; s <= 4; ++s) {
      ExpectPicture(module, SuitResourceName(set, s, false), QSize(SuitBmpSize, SuitBmpSize));
      ExpectPicture(module, SuitResourceName(set, s, true), QSize(SuitPngSize, SuitPngSize));
    }
  }
}

TEST_F(GeneratedResources, EveryBackOfEverySetInEveryMode) {
  const QString library = Module(FaceLibraryB);
  for (int set = 0; set < BackSetCount; ++set) {
    for (int back = 1; back <= BackCount(set); ++back) {
      // Classic ('\0') and large ('B') backs of set 0 are built in at ":", while other sets keep
      // them in FaceLibraryB. Narrow ('U') backs of every set, set 0 included, come from
      // FaceLibraryB.
      const QString own = set == 0 ? QStringLiteral(":") : library;
      ExpectPicture(own, BackResourceName(set, back, '\0'), QSize(ClassicFaceWidth, ClassicFaceHeight));
      ExpectPicture(own, BackResourceName(set, back, 'B'), QSize(LargeFaceWidth, LargeFaceHeight));
      ExpectPicture(library, BackResourceName(set, back, 'U'), QSize(NarrowFaceWidth, LargeFaceHeight));
    }
  }
  // Pins two known counts, so the loop above cannot pass by visiting fewer backs than expected.
  EXPECT_EQ(BackCount(9), 10);
  EXPECT_EQ(BackCount(12), 7);
}

TEST_F(GeneratedResources, EveryBackgroundInBothSizes) {
  for (int picture = 1; picture <= BackgroundCount; ++picture)
    for (int color = 0; color < BackgroundColorCount; ++color) {
      // BackgroundBuiltIn decides per picture and colour whether the pair sits at the built-in
      // root or in BackgroundLibrary. Both sizes are read as JPEG.
      const QString module = BackgroundBuiltIn(picture, color) ? QStringLiteral(":") : Module(BackgroundLibrary);
      ExpectPicture(module, BackgroundResourceName(picture, color, false),
                    QSize(SmallBackgroundWidth, SmallBackgroundHeight), TResourceKind::Jpeg);
      ExpectPicture(module, BackgroundResourceName(picture, color, true),
                    QSize(LargeBackgroundWidth, LargeBackgroundHeight), TResourceKind::Jpeg);
    }
}

// Three languages, four suits and eight ranks give 32 spoken cards per language, 96 files in all.
TEST_F(GeneratedResources, EverySpokenCardInThreeLanguages) {
  for (int lang = 0; lang < 3; ++lang)
    for (int suit = 1; suit <= 4; ++suit)
      for (int rank = 1; rank <= 8; ++rank) {
        // The card's name is built from one rank character and one suit character, then
        // VoiceResourceName turns it into the language's resource name.
        const std::string name = VoiceResourceName(TStr2(RankChars[rank], SuitChars[suit]), lang);
        const auto wav = ReadResource(Module(VoiceLibrary), TResourceKind::Sound, QString::fromStdString(name));
        ASSERT_TRUE(wav) << name;
        const auto sound = ParseWav(*wav);
        ASSERT_TRUE(sound) << name;
        // Each card must last strictly between 250 ms and 3000 ms.
        EXPECT_GT(sound->DurationMs, 250) << name;
        EXPECT_LT(sound->DurationMs, 3000) << name;
      }
}

TEST_F(GeneratedResources, EverySoundAndTheSong) {
  for (const char* name : {"WDiPass", "WDiPlay", "WPlMore", "WHodsDo", "WPrik_1", "WPrik_2", "WTasoKo", "WKoBadX",
                           "WKoGutX", "WFiBads", "WFiBest", "WFiGood", "WOpenFo", "WToMenK", "WWrongs"}) {
    const auto wav = ReadResource(QStringLiteral(":"), TResourceKind::Sound, QString::fromLatin1(name));
    ASSERT_TRUE(wav) << name;
    const auto sound = ParseWav(*wav);
    ASSERT_TRUE(sound) << name;
    // Sounds played synchronously hold the game: all are short.
    EXPECT_GT(sound->DurationMs, 50) << name;
    EXPECT_LT(sound->DurationMs, 2000) << name;
  }
  // The song is held to a different bound than the short sounds above: more than 30 seconds.
  const auto song = ParseWav(*ReadResource(QStringLiteral(":"), TResourceKind::Sound, QStringLiteral("MidiSong")));
  ASSERT_TRUE(song);
  EXPECT_GT(song->DurationMs, 30000);
}

TEST_F(GeneratedResources, EveryCursorWithItsFramesAndHotSpot) {
  // Each cursor is a PNG strip of 32 by 32 frames laid side by side. For example, a "Frames" text
  // of 3 requires a 96 by 32 strip.
  for (const char* name : {"CURARROW", "CURHAND", "CURWAIT", "CUREDIT"}) {
    const auto bytes = ReadResource(QStringLiteral(":"), TResourceKind::Cursor, QString::fromLatin1(name));
    ASSERT_TRUE(bytes) << name;
    QImage strip;
    ASSERT_TRUE(strip.loadFromData(*bytes, "PNG")) << name;
    // toInt() yields 0 for a missing "Frames" key, which the check below rejects.
    const int frames = strip.text(QStringLiteral("Frames")).toInt();
    EXPECT_GE(frames, 1) << name;
    EXPECT_EQ(strip.size(), QSize(32 * frames, 32)) << name;
    // Only checks that a hot spot is recorded; its value is tested through LoadCursorResource
    // below.
    EXPECT_FALSE(strip.text(QStringLiteral("HotX")).isEmpty()) << name;
  }
}

TEST_F(GeneratedResources, CursorsLoadWithTheirFrames) {
  // The hand cursor is animated: it has more than one frame, a positive delay and a hot spot of
  // (12, 1).
  const auto hand = LoadCursorResource(QStringLiteral("CURHAND"));
  ASSERT_TRUE(hand);
  EXPECT_GT(hand->Frames.size(), 1u);
  EXPECT_GT(hand->DelayMs, 0);
  EXPECT_EQ(hand->Frames[0].hotSpot(), QPoint(12, 1));
  // The arrow has one frame and a zero delay.
  const auto arrow = LoadCursorResource(QStringLiteral("CURARROW"));
  ASSERT_TRUE(arrow);
  EXPECT_EQ(arrow->Frames.size(), 1u);
  EXPECT_EQ(arrow->DelayMs, 0);
  // An unknown name gives an empty result.
  EXPECT_FALSE(LoadCursorResource(QStringLiteral("CURNONE")));
}

TEST_F(GeneratedResources, EveryAnimationWithTheFramesItStopsOn) {
  struct TGif {
    const char* name;
    QSize size;
    int minFrames;  // the still frames the windows show must exist
  };
  // minFrames is a lower bound on the frames present, since the windows stop on specific frames.
  // For example, GOpt must hold at least 36.
  const TGif gifs[] = {{"GifMenu1", {160, 200}, 2}, {"GifMenu2", {160, 200}, 2}, {"GPw", {180, 100}, 2},
                       {"GOpt", {90, 120}, 36},     {"GGenCount", {100, 90}, 15}, {"GEndBest", {100, 200}, 26},
                       {"GEndGood", {100, 200}, 25}, {"GEndBads", {100, 200}, 4},   {"GTopTen", {240, 120}, 2},
                       {"GSirenaB", {30, 33}, 2},   {"GSirenaR", {30, 33}, 2},     {"GAbout1", {130, 28}, 2},
                       {"GAbout2", {35, 35}, 2},    {"GHistory", {70, 70}, 2},     {"GWait", {100, 39}, 2}};
  for (const TGif& g : gifs) {
    const auto bytes = ReadResource(QStringLiteral(":"), TResourceKind::Gif, QString::fromLatin1(g.name));
    ASSERT_TRUE(bytes) << g.name;
    QBuffer buffer;
    buffer.setData(*bytes);
    // The format is named explicitly. size() reads the header's logical size before any frame is
    // decoded.
    QImageReader reader(&buffer, "gif");
    EXPECT_EQ(reader.size(), g.size) << g.name;
    int frames = 0;
    // Frames are read until the reader reports no more or returns a null image, and every frame
    // must have the full logical size.
    while (reader.canRead()) {
      const QImage frame = reader.read();
      if (frame.isNull()) break;
      EXPECT_EQ(frame.size(), g.size) << g.name;
      ++frames;
    }
    EXPECT_GE(frames, g.minFrames) << g.name;
  }
}

TEST_F(GeneratedResources, EveryOtherPictureAtItsSize) {
  struct TPicture {
    const char* name;
    QSize size;
  };
  // Fixed pictures at the built-in root, each at its exact size.
  const TPicture pictures[] = {
      {"GFree", {2, 2}},         {"R29_L", {8, 29}},        {"R29_R", {8, 29}},        {"R44_L", {13, 44}},
      {"R44_R", {13, 44}},       {"R59_L", {17, 59}},       {"R59_R", {17, 59}},       {"Logo", {44, 64}},
      {"GIcon48", {48, 48}},     {"PngMenu1", {160, 200}},  {"PngMenu2", {160, 200}},  {"CapEng", {800, 140}},
      {"CapRus", {800, 140}},    {"CapDeu", {800, 140}},    {"EliteEng", {700, 80}},   {"EliteRus", {700, 80}},
      {"EliteDeu", {700, 80}},   {"Net__Eng", {700, 80}},   {"Net__Rus", {700, 80}},   {"Net__Deu", {700, 80}},
      {"FlagOEng", {100, 68}},   {"FlagORus", {100, 68}},   {"FlagODeu", {100, 68}},   {"Flag16Eng", {16, 11}},
      {"Flag16Rus", {16, 11}},   {"Flag16Deu", {16, 11}},   {"RamkaBBSm", {120, 150}}, {"RamkaBBBg", {240, 300}},
      {"RamkaERSm", {130, 90}},  {"RamkaERBg", {260, 180}}, {"TabloSm", {155, 95}},    {"TabloBg", {310, 190}},
      {"ZvezdaA", {50, 50}},     {"ZvezdaV", {50, 50}},     {"ZvezdaBSm", {25, 25}},   {"ZvezdaRSm", {25, 25}},
      {"ZvezdaVSm", {25, 25}},   {"ZvezdaYSm", {25, 25}},   {"Hand_Up", {40, 60}},     {"Hand_Down", {40, 60}},
      {"Hand_UpSm", {20, 30}},   {"Hand_DownSm", {20, 30}}, {"SPBlue", {160, 20}},     {"SPGreen", {160, 20}},
      {"SPRed", {160, 20}},      {"SPYellow", {160, 20}},   {"SPFiolet", {160, 20}},   {"SPBlueB", {320, 40}},
      {"SPGreenB", {320, 40}},   {"SPRedB", {320, 40}},     {"SPYellowB", {320, 40}},  {"SPFioletB", {320, 40}},
      {"GPulka", {200, 200}},    {"GSvitok", {450, 570}},   {"AdvBar1", {390, 80}},    {"AdvBar2", {390, 80}},
      {"AdvBar3", {350, 80}},    {"AdvBar4", {180, 70}},    {"AdvButR", {48, 48}},     {"AdvButG", {48, 48}},
      {"AdvGiftR", {48, 48}},    {"AdvGiftG", {48, 48}},    {"Android", {48, 48}},     {"GooglePlay", {48, 48}},
      {"Earth48", {48, 48}},     {"Stats", {48, 48}},       {"GChat048", {48, 48}},    {"GChat072", {72, 72}},
      {"GNews072", {72, 72}},    {"GNew", {36, 14}},        {"GPolkaNw", {220, 54}},   {"GRadioA", {145, 90}},
      {"GRadioB", {145, 90}},    {"GRadioR", {145, 90}},    {"GRadioG", {145, 90}},    {"LampR24", {24, 24}},
      {"LampY24", {24, 24}},     {"LampG24", {24, 24}},     {"FaceMan16", {16, 16}},   {"FaceWoman16", {16, 16}},
      {"GMedal", {104, 150}},    {"GSpeed", {128, 128}},    {"TitleAnim0", {40, 40}},  {"TitleAnim1", {40, 40}},
      {"TitleAnim2", {40, 40}},  {"TitleAnim3", {40, 40}},  {"Figure0", {20, 30}},     {"Figure5", {20, 30}},
      {"GPortrait", {170, 210}}, {"GSend", {24, 24}}};
  for (const TPicture& p : pictures) ExpectPicture(QStringLiteral(":"), p.name, p.size);
  // Country flags: one strip per continent, 14 by 12 each, one per row of the
  // continent's country table.
  const std::pair<const char*, int> strips[] = {{"ILEuro", 49}, {"ILAsia", 52}, {"ILNAme", 36},
                                                {"ILSAme", 15}, {"ILOcea", 24}, {"ILAfri", 55}};
  // A strip is 14 pixels wide per country. For example, ILEuro with 49 countries must be 686 by
  // 12.
  for (const auto& [name, count] : strips) ExpectPicture(QStringLiteral(":"), name, QSize(14 * count, 12));
  // Eleven place pictures, GPlace00 through GPlace10, all the same size.
  for (int place = 0; place <= 10; ++place) {
    char name[16];
    // %02d pads to two digits: place 3 gives "GPlace03". The 16-byte buffer holds the longest
    // name, "GPlace10", and its terminator.
    std::snprintf(name, sizeof name, "GPlace%02d", place);
    ExpectPicture(QStringLiteral(":"), name, QSize(104, 150));
  }
}

}  // namespace
