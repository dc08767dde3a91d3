#include "platform/TextFit.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QCheckBox>
#include <QFontDatabase>
#include <QLabel>
#include <vector>

#include "base/State.h"

#include "platform/Canvas.h"
#include "platform/Fonts.h"
#include "tests/support/DrawnFamilies.h"
#include "tests/support/NamedFamily.h"

namespace {

QFont Comic(int pixels, bool bold = false) { return MakeFont(QStringLiteral("Comic Sans MS"), pixels, bold); }

struct TFitCase {
  const char* Text;
  int Pixels;
  bool Bold;
  QSize Place;
};

// Too wide, too tall, both, and Cyrillic letters that Comic Neue has not
// (a fallback font draws them, wider than Comic Neue's own letters).
const TFitCase kTooLarge[] = {
    {"To play 6 diamonds", 20, true, QSize(143, 29)},
    {"Half price games", 16, false, QSize(200, 12)},
    {"Responsibility on 8, 9 and 10 tricks", 16, false, QSize(204, 14)},
    {"\xD0\xA7\xD0\xB5\xD0\xBC\xD0\xBF\xD0\xB8\xD0\xBE\xD0\xBD\xD1\x8B", 20, true, QSize(83, 29)},
};

TEST(TextFit, ATextTooLargeGetsTheLargestSmallerSizeThatFits) {
  for (const TFitCase& c : kTooLarge) {
    const QString text = QString::fromUtf8(c.Text);
    const QFont design = Comic(c.Pixels, c.Bold);
    ASSERT_FALSE(TextFits(design, text, c.Place)) << c.Text;
    const QFont chosen = FitFont(design, text, c.Place);
    EXPECT_LT(chosen.pixelSize(), c.Pixels) << c.Text;
    EXPECT_TRUE(TextFits(chosen, text, c.Place)) << c.Text;
    QFont next = chosen;
    next.setPixelSize(chosen.pixelSize() + 1);
    EXPECT_FALSE(TextFits(next, text, c.Place)) << c.Text;
    // Only the size changes.
    EXPECT_EQ(chosen.family(), design.family());
    EXPECT_EQ(chosen.bold(), design.bold());
  }
}

// The rule as it reads: every smaller size tried from the top, the first
// that fits taken.
int LargestFittingSizeOneByOne(const QFont& design, const QString& text, const QSize& place) {
  QFont f = design;
  for (int pixels = design.pixelSize() - 1; pixels >= 1; --pixels) {
    f.setPixelSize(pixels);
    if (TextFits(f, text, place)) return pixels;
  }
  return 1;
}

TEST(TextFit, TheSearchByHalvesFindsTheSizeTryingEveryOneWouldFind) {
  const char* texts[] = {"To play 6 diamonds", "Responsibility on 8, 9 and 10 tricks", "W", "iiiiiiiiiiii",
                         "\xD0\xA7\xD0\xB5\xD0\xBC\xD0\xBF\xD0\xB8\xD0\xBE\xD0\xBD\xD1\x8B"};
  for (const char* t : texts) {
    const QString text = QString::fromUtf8(t);
    for (const QSize place : {QSize(143, 29), QSize(60, 40), QSize(300, 11), QSize(25, 8)}) {
      for (int pixels = 6; pixels <= 48; pixels += 3) {
        for (const bool bold : {false, true}) {
          const QFont design = Comic(pixels, bold);
          if (TextFits(design, text, place)) continue;
          EXPECT_EQ(FitFont(design, text, place).pixelSize(), LargestFittingSizeOneByOne(design, text, place))
              << t << " " << pixels << " " << place.width() << "x" << place.height();
        }
      }
    }
  }
}

// A fit asked again is answered from what the first one found, unless the
// fonts the system offers have changed since: a family added meanwhile
// draws the same text otherwise.
TEST(TextFit, AFitAskedAgainFollowsAFamilyAddedSince) {
  QFont design(QStringLiteral("D"));  // not there yet: a fallback face draws it
  design.setPixelSize(40);
  const QString text = QStringLiteral("iiiiiiiiiiiiiiii lllllllll");
  const QSize place(220, 60);
  const int before = LargestFittingSizeOneByOne(design, text, place);
  ASSERT_EQ(FitFont(design, text, place).pixelSize(), before);
  ASSERT_EQ(FitFont(design, text, place).pixelSize(), before);
  // Its narrow letters as wide as any other in the family added.
  ASSERT_EQ(AddFontFamilyNamed(QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf"),
                               QStringLiteral("D")),
            QStringLiteral("D"));
  const int after = LargestFittingSizeOneByOne(design, text, place);
  ASSERT_NE(after, before);
  EXPECT_EQ(FitFont(design, text, place).pixelSize(), after);
}

TEST(TextFit, ATextFarWiderThanItsPlaceIsCutWithAnEllipsisAndAnyLengthIsBounded) {
  const QFont font = Comic(20, true);
  const QSize place(150, 40);  // the font's line fits: only the width counts
  const int width = TextExtent(font, QStringLiteral("W")).width();
  // Up to FarWider times the place: left whole (the fit shrinks it).
  const QString fewer(FarWider * place.width() / width, QLatin1Char('W'));
  ASSERT_LE(TextExtent(font, fewer).width(), FarWider * place.width());
  EXPECT_EQ(ElideFarWider(font, fewer, place), fewer);
  for (const int length : {FarWider * place.width() / width + 2, 5000, 1 << 20}) {
    const QString text = QStringLiteral("Nick") + QString(length, QLatin1Char('W'));
    const QString shown = ElideFarWider(font, text, place);
    EXPECT_TRUE(shown.startsWith(QStringLiteral("NickW"))) << length;
    EXPECT_TRUE(shown.endsWith(QChar(0x2026))) << length;
    EXPECT_LE(TextExtent(font, shown).width(), place.width()) << length;
    EXPECT_EQ(FitFont(font, shown, place), font) << length;
  }
  // A text of more characters than the place can hold at any size worth
  // drawing gets the smallest size without being measured.
  EXPECT_EQ(FitFont(font, QString(1 << 20, QLatin1Char('i')), place).pixelSize(), 1);
  // Letters of two UTF-16 units each are never cut in half.
  QString faces;
  for (int k = 0; k < 100000; ++k) faces += QString::fromUcs4(U"\U0001F600");
  const QString shownFaces = ElideFarWider(font, faces, place);
  EXPECT_TRUE(shownFaces.endsWith(QChar(0x2026)));
  const QList<uint> letters = shownFaces.toUcs4();  // a half letter would read as U+FFFD
  EXPECT_EQ(QString::fromUcs4(reinterpret_cast<const char32_t*>(letters.constData()), letters.size()), shownFaces);
}

TEST(TextFit, ACanvasGivesTheTextItDrawsForAServersText) {
  QImage picture(630, 40, QImage::Format_RGB32);
  TCanvas canvas(&picture);
  canvas.Font.Name = QStringLiteral("Comic Sans MS");
  canvas.Font.Height = 20;
  canvas.Font.Bold = true;
  std::vector<TPictureTextFit> fits;
  PictureTextFitObserver = [&fits](const TPictureTextFit& f) { fits.push_back(f); };
  const QRect place(160, 10, 150, 20);
  const QString nick = QStringLiteral("Anna");
  EXPECT_EQ(FitCanvasText(canvas, nick, place), nick);
  const QString shown = FitCanvasText(canvas, QString(1 << 20, QLatin1Char('Z')), place);
  PictureTextFitObserver = nullptr;
  EXPECT_TRUE(shown.endsWith(QChar(0x2026)));
  EXPECT_LT(shown.size(), 200);
  ASSERT_EQ(fits.size(), 2u);
  EXPECT_EQ(fits[1].Text, shown);
  EXPECT_TRUE(TextFits(canvas.Font.ToQFont(), shown, place.size()));
}

TEST(TextFit, AServersTextIsCutRatherThanDrawnTooSmallToRead) {
  QImage picture(630, 40, QImage::Format_RGB32);
  TCanvas canvas(&picture);
  canvas.Font.Name = QStringLiteral("Comic Sans MS");
  std::vector<TPictureTextFit> fits;
  PictureTextFitObserver = [&fits](const TPictureTextFit& f) { fits.push_back(f); };
  const QRect place(160, 10, 150, 20);
  // Wider than the place at the legible size, yet not far wider at the
  // design size (which cuts it at once): shrinking alone would
  // take it below that size.
  const QString city = QStringLiteral("W").repeated(25);
  ASSERT_LT(FitFont(Comic(20), city, place.size()).pixelSize(), LegiblePixels);
  canvas.Font.Height = 20;
  const QString shown = FitCanvasText(canvas, city, place);
  EXPECT_EQ(canvas.Font.Height, LegiblePixels);
  EXPECT_TRUE(shown.endsWith(QChar(0x2026)));
  EXPECT_TRUE(city.startsWith(shown.chopped(1)));
  EXPECT_TRUE(TextFits(canvas.Font.ToQFont(), shown, place.size()));
  ASSERT_FALSE(fits.empty());
  EXPECT_EQ(fits.back().Text, shown);
  EXPECT_EQ(fits.back().Font.pixelSize(), LegiblePixels);
  // A text that fits a size that can be read is shrunk as before, whole.
  canvas.Font.Height = 20;
  const QString nick = QStringLiteral("W").repeated(15);
  EXPECT_EQ(FitCanvasText(canvas, nick, place), nick);
  EXPECT_GE(canvas.Font.Height, LegiblePixels);
  EXPECT_LT(canvas.Font.Height, 20);
  // A place too low for the legible size: cut at the largest size whose
  // line it holds.
  canvas.Font.Height = 20;
  const QRect low(0, 0, 150, 8);
  const QString lowShown = FitCanvasText(canvas, city, low);
  EXPECT_TRUE(lowShown.endsWith(QChar(0x2026)));
  EXPECT_LT(canvas.Font.Height, LegiblePixels);
  EXPECT_EQ(canvas.Font.Height, FitFont(Comic(20), city, QSize(1 << 20, low.height())).pixelSize());
  EXPECT_TRUE(TextFits(canvas.Font.ToQFont(), lowShown, low.size()));
  // A larger size to keep, as a larger window asks.
  canvas.Font.Height = 28;
  const QString larger = FitCanvasText(canvas, city, QRect(0, 0, 300, 40), 20);
  EXPECT_EQ(canvas.Font.Height, 20);
  EXPECT_TRUE(larger.endsWith(QChar(0x2026)));
  // A font given below it is kept, and the text cut.
  canvas.Font.Height = 8;
  const QString small = FitCanvasText(canvas, city, place);
  EXPECT_EQ(canvas.Font.Height, 8);
  EXPECT_TRUE(small.endsWith(QChar(0x2026)));
  PictureTextFitObserver = nullptr;
}

TEST(TextFit, AFittingTextKeepsItsFontAndNothingGrows) {
  const QFont design = Comic(16);
  EXPECT_EQ(FitFont(design, QStringLiteral("Ok"), QSize(200, 30)), design);
  EXPECT_EQ(FitFont(design, QStringLiteral("Ok"), QSize(2000, 2000)).pixelSize(), 16);
  EXPECT_EQ(FitFont(design, QString(), QSize(0, 40)), design);
}

TEST(TextFit, TheExtentCountsFallbackLettersAndTheLine) {
  const QFont font = Comic(20);
  const QString russian = QString::fromUtf8("\xD0\xA7\xD0\xB5\xD0\xBC\xD0\xBF\xD0\xB8\xD0\xBE\xD0\xBD\xD1\x8B");
  const QFontMetrics metrics(font);
  const QSize extent = TextExtent(font, russian);
  EXPECT_GE(extent.width(), metrics.horizontalAdvance(russian));
  EXPECT_GE(extent.height(), metrics.height());
  // The fallback letters are measured as they are drawn, wider than the
  // boxes of letters the font lacks would be.
  EXPECT_GT(extent.width(), TextExtent(font, QStringLiteral("Champion")).width());
}

TEST(TextFit, ACanvasIsSteppedDownAndTellsWhatItChose) {
  QImage picture(160, 20, QImage::Format_RGB32);
  TCanvas canvas(&picture);
  canvas.Font.Name = QStringLiteral("Comic Sans MS");
  canvas.Font.Height = 18;
  canvas.Font.Bold = true;
  std::vector<TPictureTextFit> fits;
  PictureTextFitObserver = [&fits](const TPictureTextFit& f) { fits.push_back(f); };
  const QRect place(5, 0, 150, 20);
  FitCanvasFont(canvas, QStringLiteral("I play 10 without trumps"), place);
  PictureTextFitObserver = nullptr;
  ASSERT_EQ(fits.size(), 1u);
  EXPECT_EQ(fits[0].Picture, &picture);
  EXPECT_EQ(fits[0].Place, place);
  EXPECT_EQ(fits[0].Font, canvas.Font.ToQFont());
  EXPECT_LT(canvas.Font.Height, 18);
  EXPECT_TRUE(TextFits(canvas.Font.ToQFont(), QStringLiteral("I play 10 without trumps"), place.size()));
}

TEST(TextFit, AControlKeepsItsDesignFontAndIsFittedAgainOnEveryChange) {
  QLabel label;
  label.setGeometry(0, 0, 80, 30);
  label.show();  // a hidden control hears of its new size when it is shown
  label.setText(QStringLiteral("A rather long caption"));
  const QFont design = Comic(20);
  SetDesignFont(&label, design);
  EXPECT_LT(label.font().pixelSize(), 20);
  EXPECT_EQ(DesignFont(&label), design);

  // A shorter text, after the owner's call: the design size again.
  label.setText(QStringLiteral("Ok"));
  FitControlText(&label);
  EXPECT_EQ(label.font().pixelSize(), 20);

  // Narrower: smaller; wide again: back to the design size, never beyond.
  label.setText(QStringLiteral("Caption"));
  FitControlText(&label);
  label.resize(30, 30);
  const int narrow = label.font().pixelSize();
  EXPECT_LT(narrow, 20);
  EXPECT_TRUE(TextFits(label.font(), label.text(), label.contentsRect().size()));
  label.resize(400, 30);
  EXPECT_EQ(label.font().pixelSize(), 20);

  // A font the program sets by itself is the new design font.
  label.setFont(Comic(12));
  EXPECT_EQ(DesignFont(&label).pixelSize(), 12);
  EXPECT_EQ(label.font().pixelSize(), 12);
}

// Lines read together: one family with the letters of every line, one
// size in which each fits, whatever letters the lines hold.
TEST(TextFit, AGroupOnACanvasTakesOneFamilyAndTheSizeEveryTextFits) {
  struct TCase {
    std::vector<const char*> Lines;
    bool Cyrillic;  // the family must have Cyrillic letters
  };
  const TCase cases[] = {
      {{"Hello", "Good luck", "ok"}, false},
      {{"\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82 Kurt", "Good luck", "\xD0\xAF"}, true},
      {{"A", "Responsibility on 8, 9 and 10 tricks"}, false},
  };
  for (const TCase& c : cases) {
    QImage picture(130, 90, QImage::Format_RGB32);
    TCanvas canvas(&picture);
    canvas.Font.Name = QStringLiteral("Comic Sans MS");
    canvas.Font.Height = 16;
    std::vector<TGroupText> texts;
    for (size_t i = 0; i < c.Lines.size(); ++i)
      texts.push_back({QString::fromUtf8(c.Lines[i]), QRect(10, 10 + 20 * static_cast<int>(i), 150, 20)});
    FitCanvasGroup(canvas, texts);
    const QFont font = canvas.Font.ToQFont();
    const std::string what = c.Lines.front();
    EXPECT_LE(canvas.Font.Height, 16) << what;
    EXPECT_GE(canvas.Font.Height, LegiblePixels) << what;
    QSet<QString> families;
    bool oneSmallerFits = false;
    for (const TGroupText& t : texts) {
      EXPECT_TRUE(TextFits(font, t.Text, t.Place.size())) << t.Text.toStdString();
      families.unite(DrawnFamilies(canvas.Font.ToQFontFor(t.Text), t.Text));
      QFont larger = font;
      larger.setPixelSize(font.pixelSize() + 1);
      oneSmallerFits = oneSmallerFits || !TextFits(larger, t.Text, t.Place.size());
    }
    EXPECT_EQ(families.size(), 1) << what;
    // The largest such size: one larger, some text would not fit (unless
    // the design size itself is reached).
    EXPECT_TRUE(oneSmallerFits || canvas.Font.Height == 16) << what;
    for (const QString& family : families)
      EXPECT_EQ(QFontDatabase::writingSystems(family).contains(QFontDatabase::Cyrillic), c.Cyrillic || LangIndex == 1)
          << what << " " << family.toStdString();
  }
  // A text that fits only below the legible size leaves the group legible
  // (it is cut when drawn), and an empty text takes no part.
  QImage picture(130, 90, QImage::Format_RGB32);
  TCanvas canvas(&picture);
  canvas.Font.Name = QStringLiteral("Comic Sans MS");
  canvas.Font.Height = 16;
  FitCanvasGroup(canvas, {{QStringLiteral("W").repeated(40), QRect(0, 0, 100, 20)},
                          {QStringLiteral("ok"), QRect(0, 20, 100, 20)},
                          {QString(), QRect(0, 40, 1, 1)}});
  EXPECT_EQ(canvas.Font.Height, LegiblePixels);
}

// Boxes read as one list share the size in which the longest fits; they
// keep sharing it as their texts and places change.
TEST(TextFit, AGroupOfControlsHasOneSize) {
  QWidget frame;
  frame.resize(300, 100);
  QCheckBox shortBox(QStringLiteral("Sound"), &frame), longBox(QStringLiteral("Music"), &frame);
  shortBox.setGeometry(0, 0, 120, 20);
  longBox.setGeometry(0, 25, 120, 20);
  frame.show();
  SetGroupDesignFont({&shortBox, &longBox}, Comic(16));
  EXPECT_EQ(shortBox.font().pixelSize(), 16);
  EXPECT_EQ(longBox.font().pixelSize(), 16);

  longBox.setText(QStringLiteral("Own red mouse cursor"));
  FitControlText(&longBox);
  const int shared = longBox.font().pixelSize();
  EXPECT_LT(shared, 16);
  EXPECT_EQ(shortBox.font().pixelSize(), shared);
  EXPECT_TRUE(TextFits(longBox.font(), longBox.text(), ControlTextPlace(&longBox).size()));
  // Wider: both grow back together, never past the design size.
  longBox.resize(300, 20);
  EXPECT_EQ(longBox.font().pixelSize(), 16);
  EXPECT_EQ(shortBox.font().pixelSize(), 16);
  // Narrower again, through the short one's neighbour.
  longBox.resize(120, 20);
  EXPECT_EQ(shortBox.font().pixelSize(), shared);
  EXPECT_EQ(DesignFont(&shortBox).pixelSize(), 16);
}

}  // namespace
