/*
 * Checks the canvas drawing helpers pixel by pixel, the in-place bilinear resize of PNG pictures,
 * and the loading of JPEG and sound resources from a folder. Each drawing test paints on a solid
 * blue image and compares the result with a letter picture from Art, or with the same text drawn
 * directly by TextOut at the expected place. TextWidthOverride fixes text widths, so positions do
 * not depend on the installed fonts. The ResourceFolder fixture points ProgramResources at a
 * temporary folder and restores it, and the sound output, after each test.
 */
#include "ui/CanvasRoutines.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/State.h"
#include "platform/Resources.h"
#include "platform/Sound.h"
#include "tests/support/TestWav.h"
#include "tests/ui/ResizePngBilinear.h"

namespace {

// Untouched pixels keep this pure blue, which Art shows as '.'.
const QRgb kPictureBack = qRgb(0, 0, 255);

QImage Back(int w, int h) {
  QImage image(w, h, QImage::Format_RGB32);
  image.fill(kPictureBack);
  return image;
}

// The picture as rows of letters: W white, B black, s silver, . background,
// r red, ? anything else.
std::vector<std::string> Art(const QImage& image) {
  std::vector<std::string> rows;
  for (int y = 0; y < image.height(); ++y) {
    std::string row;
    for (int x = 0; x < image.width(); ++x) {
      // Alpha is forced to opaque, so only the colour decides the letter.
      const QRgb p = image.pixel(x, y) | 0xFF000000u;
      row += p == qRgb(255, 255, 255) ? 'W' : p == qRgb(0, 0, 0) ? 'B' : p == qRgb(192, 192, 192) ? 's'
           : p == kPictureBack ? '.' : p == qRgb(255, 0, 0) ? 'r' : '?';
    }
    rows.push_back(row);
  }
  return rows;
}

TEST(CanvasRoutines, PanelIsRaisedWithASunkenGroove) {
  QImage image = Back(18, 16);
  TCanvas canvas(&image);
  // In the expected art the outer two-pixel bevel is white on the top and left and black on the
  // bottom and right, the face is silver, and the inner groove from (6,6) to (11,9) has these
  // colours the other way round, which makes it look sunken.
  DrawPanel3D(1, 1, 16, 14, canvas);
  const std::vector<std::string> expected = {
      "..................",
      ".WWWWWWWWWWWWWWWB.",
      ".WWWWWWWWWWWWWWBB.",
      ".WWssssssssssssBB.",
      ".WWssssssssssssBB.",
      ".WWssssssssssssBB.",
      ".WWsssBBBBBBsssBB.",
      ".WWsssBBBBBWsssBB.",
      ".WWsssBBWWWWsssBB.",
      ".WWsssBWWWWWsssBB.",
      ".WWssssssssssssBB.",
      ".WWssssssssssssBB.",
      ".WWssssssssssssBB.",
      ".WWBBBBBBBBBBBBBB.",
      ".WBBBBBBBBBBBBBBB.",
      "..................",
  };
  EXPECT_EQ(Art(image), expected);
  // DrawPanel3D leaves the pen white, so a caller that draws after it must set its own colour.
  EXPECT_EQ(canvas.Pen.Color, QColor(Qt::white));
}

TEST(CanvasRoutines, FramesAndLinesIncludeTheirEnds) {
  QImage image = Back(7, 6);
  TCanvas canvas(&image);
  canvas.Pen.Color = Qt::red;
  // Corners given as (5,4) and (1,1) still frame x 1..5 and y 1..4, both ends drawn.
  DrawFrame(5, 4, 1, 1, canvas);  // corners in either order
  std::vector<std::string> expected = {
      ".......",
      ".rrrrr.",
      ".r...r.",
      ".r...r.",
      ".rrrrr.",
      ".......",
  };
  EXPECT_EQ(Art(image), expected);

  // The canvas still points at image, so reassigning it gives the next case a blank picture
  // without a new canvas.
  image = Back(7, 3);
  DrawLine(5, 1, 1, 1, canvas);
  // A line of zero length still sets its single pixel.
  DrawLine(0, 0, 0, 0, canvas);
  expected = {"r......", ".rrrrr.", "......."};
  EXPECT_EQ(Art(image), expected);

  image = Back(3, 3);
  DrawFrame(1, 1, 1, 1, canvas);  // a frame of one pixel
  expected = {"...", ".r.", "..."};
  EXPECT_EQ(Art(image), expected);
}

// The text is placed where TextOut at the expected x would put it.
TEST(CanvasRoutines, CentredAndRightAlignedTextWithInjectedWidths) {
  // Every character is 7 pixels wide, so "abcd" is 28 and "abcdef" is 42.
  const auto width7 = [](const QString& t) { return static_cast<int>(t.size()) * 7; };
  struct Case { const char* text; int x1, x2; int expectedX; };
  const Case centred[] = {
      {"abcd", 10, 60, 10 + (50 - 28) / 2},  // 21
      {"abcde", 10, 60, 10 + 7},             // (50 - 35) / 2 = 7.5 cut to 7
      {"abcdef", 20, 59, 19},                // 3 narrower than the text: one left of x1
      {"abcdefg", 20, 56, 14},               // -13 / 2 cuts toward zero: -6, not -7
  };
  for (const Case& c : centred) {
    QImage got = Back(100, 30), want = Back(100, 30);
    TCanvas a(&got), b(&want);
    a.TextWidthOverride = b.TextWidthOverride = width7;
    a.Brush.Style = b.Brush.Style = TBrushStyle::Clear;
    DrawTextCentered(QString::fromUtf8(c.text), c.x1, c.x2, 5, a);
    b.TextOut(c.expectedX, 5, QString::fromUtf8(c.text));
    EXPECT_EQ(got, want) << c.text;
    // This is a control: text drawn one pixel to the right must differ, otherwise matching
    // positions would prove nothing.
    QImage off = Back(100, 30);
    TCanvas o(&off);
    o.Brush.Style = TBrushStyle::Clear;
    o.TextOut(c.expectedX + 1, 5, QString::fromUtf8(c.text));
    EXPECT_NE(got, off) << "the comparison sees a one-pixel shift";
  }
  QImage got = Back(100, 30), want = Back(100, 30);
  TCanvas a(&got), b(&want);
  a.TextWidthOverride = b.TextWidthOverride = width7;
  // The text ends at x = 90: "xyz" is 21 wide, so it starts at 69.
  DrawTextRight(QStringLiteral("xyz"), 90, 4, a);
  b.TextOut(90 - 21, 4, QStringLiteral("xyz"));
  EXPECT_EQ(got, want);
}

TEST(CanvasRoutines, ShadowIsTheHalvedColourOnePixelAway) {
  struct Case { QColor color; QColor shadow; char align; };
  const Case cases[] = {
      {QColor(255, 255, 255), QColor(128, 128, 128), 'l'},
      {QColor(255, 0, 0), QColor(128, 0, 0), 'c'},
      {QColor(3, 1, 5), QColor(2, 0, 2), 'r'},  // 1.5, 0.5 and 2.5 to the even neighbour
  };
  for (const Case& c : cases) {
    QImage got = Back(120, 40), want = Back(120, 40);
    TCanvas a(&got), b(&want);
    for (TCanvas* cv : {&a, &b}) {
      cv->Brush.Style = TBrushStyle::Clear;
      cv->Font.Height = 20;
      cv->TextWidthOverride = [](const QString&) { return 30; };
    }
    DrawTextShadow(QStringLiteral("Hi"), 10, 100, 5, a, c.color, c.align);
    // The text is 30 wide, so centring between 10 and 100 gives 10 + 60 / 2 = 40, and right
    // alignment gives 100 - 30 = 70.
    const int x = c.align == 'l' ? 10 : c.align == 'c' ? 10 + (90 - 30) / 2 : 100 - 30;
    // The expected picture draws the half-colour shadow first, one pixel right and down, then the
    // text over it.
    b.Font.Color = c.shadow;
    b.TextOut(x + 1, 6, QStringLiteral("Hi"));
    b.Font.Color = c.color;
    b.TextOut(x, 5, QStringLiteral("Hi"));
    EXPECT_EQ(got, want) << c.align;
    // After drawing the shadow, the font colour is set back to the requested colour.
    EXPECT_EQ(a.Font.Color, c.color);
  }
  QImage none = Back(50, 30);
  TCanvas n(&none);
  // An alignment letter other than l, c or r draws nothing at all.
  DrawTextShadow(QStringLiteral("Hi"), 0, 40, 0, n, Qt::red, 'x');
  EXPECT_EQ(none, Back(50, 30));
}

TEST(CanvasRoutines, BilinearResizeMixesNeighboursInFloat) {
  QImage s(2, 2, QImage::Format_ARGB32);
  s.setPixel(0, 0, qRgba(0, 0, 0, 255));
  s.setPixel(1, 0, qRgba(200, 2, 6, 255));
  s.setPixel(0, 1, qRgba(0, 0, 0, 0));
  s.setPixel(1, 1, qRgba(200, 2, 6, 0));
  // The image is resized in place; it is a 2x2 source, with an opaque top row and a transparent
  // bottom row.
  ResizePngBilinear(s, 4, 4);
  ASSERT_EQ(s.size(), QSize(4, 4));
  EXPECT_EQ(s.format(), QImage::Format_ARGB32);
  // Column 1 samples x = 0.25: three parts of column 0 to one of column 1.
  EXPECT_EQ(qRed(s.pixel(1, 0)), 50);
  EXPECT_EQ(qGreen(s.pixel(1, 0)), 0);  // 0.5 goes to the even 0
  EXPECT_EQ(qBlue(s.pixel(1, 0)), 2);   // 1.5 goes to the even 2
  // Column 3 samples x = 0.75: one part of 0 to three parts of 200.
  EXPECT_EQ(qRed(s.pixel(3, 0)), 150);
  EXPECT_EQ(qAlpha(s.pixel(0, 0)), 255);
  // Row 1 samples y = 0.25 between alpha 255 and alpha 0.
  EXPECT_EQ(qAlpha(s.pixel(0, 1)), 191);  // 255 x 0.75 = 191.25
  EXPECT_EQ(qAlpha(s.pixel(0, 2)), 128);  // 127.5 to the even 128

  QImage rgb(3, 2, QImage::Format_RGB32);
  rgb.fill(qRgb(10, 20, 30));
  ResizePngBilinear(rgb, 5, 3);
  EXPECT_EQ(rgb.pixel(4, 2), qRgba(10, 20, 30, 255));  // no alpha: opaque

  QImage thin(1, 1, QImage::Format_RGB32);  // never passed; must not crash
  thin.fill(qRgb(1, 2, 3));
  ResizePngBilinear(thin, 3, 2);
  EXPECT_EQ(thin.pixel(2, 1), qRgba(1, 2, 3, 255));
}

// Paletted, grey and one-bit images are refused with a runtime_error.
TEST(CanvasRoutines, BilinearResizeRefusesOtherKinds) {
  for (QImage::Format f : {QImage::Format_Indexed8, QImage::Format_Grayscale8, QImage::Format_Mono}) {
    QImage image(4, 4, f);
    try {
      ResizePngBilinear(image, 8, 8);
      ADD_FAILURE() << "no error for format " << f;
    } catch (const std::runtime_error& e) {
      EXPECT_STREQ(e.what(), "Only COLOR_RGBALPHA and COLOR_RGB formats are supported");
    }
    // A refused image keeps its original size.
    EXPECT_EQ(image.size(), QSize(4, 4));
  }
}

class ResourceFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    // The sounds and jpeg subfolders exist in advance, so each test only writes its files into
    // them.
    QDir(dir_.path()).mkpath(QStringLiteral("sounds"));
    QDir(dir_.path()).mkpath(QStringLiteral("jpeg"));
    saved_ = ProgramResources;
    ProgramResources = dir_.path();
  }
  void TearDown() override {
    ProgramResources = saved_;
    // The recording output points at a vector local to the test, so it is cleared here instead of
    // being kept past the test.
    SetSoundOutput(nullptr);
  }
  QTemporaryDir dir_;
  QString saved_;
};

TEST_F(ResourceFolder, LoadsJpegResources) {
  QImage red(10, 8, QImage::Format_RGB32);
  red.fill(Qt::red);
  // JPEG is lossy even at quality 95, so the checks below use thresholds instead of exact red.
  ASSERT_TRUE(red.save(dir_.path() + QStringLiteral("/jpeg/Fon01.jpg"), "JPEG", 95));
  QImage picture(1, 1, QImage::Format_RGB32);
  EXPECT_TRUE(LoadJpegResource(ProgramResources, QStringLiteral("Fon01"), picture));
  EXPECT_EQ(picture.size(), QSize(10, 8));
  EXPECT_GT(qRed(picture.pixel(5, 4)), 240);
  EXPECT_LT(qGreen(picture.pixel(5, 4)), 20);

  QImage kept(2, 2, QImage::Format_RGB32);
  // A failed load, whether of a missing file or of undecodable data, returns false and leaves the
  // target image at 2x2.
  EXPECT_FALSE(LoadJpegResource(ProgramResources, QStringLiteral("Missing"), kept));
  QFile bad(dir_.path() + QStringLiteral("/jpeg/Bad.jpg"));
  ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
  bad.write("not a picture");
  bad.close();
  EXPECT_FALSE(LoadJpegResource(ProgramResources, QStringLiteral("Bad"), kept));
  EXPECT_EQ(kept.size(), QSize(2, 2));
}

class RecordingOutput : public TSoundOutput {
 public:
  explicit RecordingOutput(std::vector<std::pair<int64_t, bool>>* calls) : calls_(calls) {}
  // Instead of playing, it records each sound's duration and whether the call was synchronous.
  void Play(const TWavSound& s, bool synchronous) override { calls_->emplace_back(s.DurationMs, synchronous); }
  void Stop() override {}

 private:
  std::vector<std::pair<int64_t, bool>>* calls_;
};

TEST_F(ResourceFolder, SoundsPlayOnlyWhenOnAndPresent) {
  QFile wav(dir_.path() + QStringLiteral("/sounds/WDiPass.wav"));
  ASSERT_TRUE(wav.open(QIODevice::WriteOnly));
  // The 120 ms duration of this file is the value the recorded calls are checked against.
  wav.write(MakeWav(1, 1000, 16, 120));
  wav.close();
  std::vector<std::pair<int64_t, bool>> calls;
  SetSoundOutput(std::make_unique<RecordingOutput>(&calls));
  // The second argument becomes the synchronous flag and the third gates playback, so only the
  // last two calls reach the output.
  PlaySoundResource(QStringLiteral("WDiPass"), true, false);   // sounds off
  PlaySoundResource(QStringLiteral("WMissing"), true, true);   // no such resource
  PlaySoundResource(QStringLiteral("WDiPass"), true, true);
  PlaySoundResource(QStringLiteral("WDiPass"), false, SoundOn);  // SoundOn defaults to 1
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0], std::make_pair(int64_t{120}, true));
  EXPECT_EQ(calls[1], std::make_pair(int64_t{120}, false));
}

TEST(CanvasRoutines, ExeDirIsTheProgramFolder) {
  // GetExeDir overwrites ExeDir, so the old value is restored at the end.
  const UText saved = ExeDir;
  const UText dir = GetExeDir();
  ASSERT_FALSE(dir.empty());
  EXPECT_EQ(dir.back(), '/');
  EXPECT_EQ(ExeDir, dir);
  // The program folder must contain the running ui_tests binary.
  EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(dir) + QStringLiteral("ui_tests")));
  ExeDir = saved;
}

}  // namespace
