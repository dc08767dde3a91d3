// The same caption looks the same size in English, Russian and German: the
// height of its capital letters, as the glyphs that draw it give it (in
// whatever family really draws them), within 15 % across the three
// languages. The login dialog's captions, the options dialog's boxes on
// its General tab, and the table's seat name plates at the smallest and
// the largest window size.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGlyphRun>
#include <QLabel>
#include <QRawFont>
#include <QTabWidget>
#include <QTextLayout>
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "ScreensFixture.h"
#include "base/Words.h"
#include "dialogs/OptionsDialog.h"
#include "platform/Fonts.h"
#include "table/TableMessages.h"
#include "table/WindowTablePort.h"

namespace {

// The height of the capital letters of text drawn in font: that of the
// glyphs' own font, the largest where several families draw it.
double DrawnCapHeight(const QFont& font, const QString& text) {
  QTextLayout layout(text, font);
  layout.beginLayout();
  layout.createLine();
  layout.endLayout();
  double cap = 0;
  for (const QGlyphRun& run : layout.glyphRuns()) cap = std::max(cap, run.rawFont().capHeight());
  return cap;
}

struct TDrawnCaption {
  QString Text;
  double Cap = 0;
};

class CaptionSizes : public ScreensTest, public ::testing::WithParamInterface<int> {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    CanvasTextObserver = [this](const QImage* picture, const QRect&, const QString& text, const QFont& font) {
      if (picture) writes_.push_back({text, DrawnCapHeight(font, text)});
    };
  }
  void TearDown() override {
    CanvasTextObserver = nullptr;
    // Before the main window they may belong to.
    delete FormOptions;
    FormOptions = nullptr;
    LangIndex = 0;
    InstallFontSubstitutes();
    ScreensTest::TearDown();
  }

  void Note(const std::string& caption, const QWidget* control) {
    const auto* label = qobject_cast<const QLabel*>(control);
    const auto* box = qobject_cast<const QCheckBox*>(control);
    const QString text = label ? label->text() : box->text();
    shown_[caption].push_back({text, DrawnCapHeight(control->font(), text)});
  }

  // Every caption's cap heights in the three languages lie within 15 % of
  // each other.
  void Compare(const std::string& where) {
    for (const auto& [caption, drawn] : shown_) {
      ASSERT_EQ(drawn.size(), 3u) << caption;
      const auto [least, most] = std::minmax_element(drawn.begin(), drawn.end(),
                                                     [](const auto& a, const auto& b) { return a.Cap < b.Cap; });
      EXPECT_GT(least->Cap, 0) << caption;
      EXPECT_LE(most->Cap, 1.15 * least->Cap)
          << where << " " << caption << ": \"" << most->Text.toStdString() << "\" " << most->Cap << "px, \""
          << least->Text.toStdString() << "\" " << least->Cap << "px";
      std::printf("%s %s: %.1f %.1f %.1f\n", where.c_str(), caption.c_str(), drawn[0].Cap, drawn[1].Cap, drawn[2].Cap);
    }
  }

  std::map<std::string, std::vector<TDrawnCaption>> shown_;
  std::vector<TDrawnCaption> writes_;
};

TEST_P(CaptionSizes, ACaptionIsDrawnInOneSizeInTheThreeLanguages) {
  const int size = GetParam();
  UseWindowSize(size);
  form->show();
  CreateFormPassword();
  CreateFormOptions();
  SeatNames() = {"", "Anna", "Anna", "Anna", ""};
  for (int language = 0; language <= 2; ++language) {
    LangIndex = static_cast<Byte>(language);
    InstallFontSubstitutes();
    ApplyFormFonts();
    ApplyDialogFonts();

    // The login dialog's captions, a new player's.
    PlayerSlot() = 6;
    FormPassword->show();
    const QLabel* labels[3] = {FormPassword->Label1, FormPassword->Label2, FormPassword->Label3};
    for (int i = 0; i < 3; ++i) Note("login Label" + std::to_string(i + 1), labels[i]);
    FormPassword->hide();

    // The options' boxes of the General tab.
    FormOptions->ApplyFonts();
    FillOptionsForm();
    FormOptions->show();
    FormOptions->PageControl1->setCurrentIndex(0);
    for (const QCheckBox* box : {FormOptions->CheckBox1, FormOptions->CheckBox2, FormOptions->CheckBox3,
                                 FormOptions->CheckBox4, FormOptions->CheckBoxCur, FormOptions->CheckBoxNet})
      Note("options " + box->objectName().toStdString(), box);
    FormOptions->hide();

    // The seat name plates: a player's name, and the computer's in the
    // language.
    LayoutTable();
    ShowTableImages();
    TWindowTablePort port;
    for (const UText& name : {UText("Anna"), LangText(TxtComputerSeatName)}) {
      writes_.clear();
      port.ShowSayBubble(1, name, BubbleYellow);
      ASSERT_FALSE(writes_.empty()) << "no name plate drawn";
      shown_["seat name plate " + std::string(name == "Anna" ? "Anna" : "computer")].push_back(writes_.back());
    }
  }
  Compare("[size " + std::to_string(size) + "]");
}

INSTANTIATE_TEST_SUITE_P(WindowSizes, CaptionSizes, ::testing::Values(1, 5));

}  // namespace
