#include "table/TableMessages.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>

#include <QFontDatabase>
#include <QLineEdit>
#include <QFontInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "TableFixture.h"
#include "base/FileIO.h"
#include "files/PlayersFile.h"
#include "base/Scaling.h"
#include "base/UiHooks.h"
#include "base/Words.h"
#include "platform/Fonts.h"
#include "platform/Sound.h"
#include "platform/TextFit.h"
#include "screens/FormPassword.h"
#include "ui/ProgramCursors.h"
#include "tests/support/DrawnFamilies.h"
#include "tests/support/WriteFaults.h"

namespace {

class TableMessages : public TableTest {
 protected:
  void SetUp() override {
    TableTest::SetUp();
    UseWindowSize(1);
    // Five pixels a character: the rules read the same on any fonts.
    form->ImageMemo->Canvas.TextWidthOverride = [](const QString& s) { return static_cast<int>(s.size()) * 5; };
  }
};

TEST_F(TableMessages, LinesFillThenScrollUp) {
  for (int i = 1; i <= 4; ++i) AddMessageLine(static_cast<Byte>(i), "s" + std::string("line") + std::to_string(i));
  EXPECT_EQ(ChatLog[1], "line1");
  EXPECT_EQ(ChatLog[4], "line4");
  EXPECT_EQ(ChatLogColor[1], (TRgb{128, 0, 0}));
  EXPECT_EQ(ChatLogColor[2], (TRgb{0, 0, 128}));
  EXPECT_EQ(ChatLogColor[3], (TRgb{0, 128, 0}));
  EXPECT_EQ(ChatLogColor[4], (TRgb{128, 128, 0}));
  AddMessageLine(2, "sline5");
  EXPECT_EQ(ChatLog[1], "line2");
  EXPECT_EQ(ChatLog[3], "line4");
  EXPECT_EQ(ChatLog[4], "line5");
  EXPECT_EQ(ChatLogColor[1], (TRgb{0, 0, 128}));
  EXPECT_EQ(ChatLogColor[3], (TRgb{128, 128, 0}));
  EXPECT_EQ(ChatLogColor[4], (TRgb{0, 0, 128}));
  // An unknown source keeps the colour the line already has.
  AddMessageLine(9, "sline6");
  EXPECT_EQ(ChatLog[4], "line6");
  EXPECT_EQ(ChatLogColor[4], (TRgb{0, 0, 128}));
}

TEST_F(TableMessages, LongLinesLoseAtMostTwelveCharactersThenGetDots) {
  struct TCase {
    std::string Text, Shown;
  };
  const TCase cases[] = {
      {"s12345678901234567", "12345678901234567"},                       // 85 pixels: fits
      {"s123456789012345678", "12345678901234567..."},                   // one too many
      {"sabcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMN", "abcdefghijklmnopqrstuvwxyzAB..."},  // still too wide
      {"sПривет, как дела у вас?", "Привет, как дела ..."},
  };
  for (const TCase& c : cases) {
    ChatLog = {};
    AddMessageLine(1, c.Text);
    EXPECT_EQ(ChatLog[1], c.Shown);
  }
}

TEST_F(TableMessages, ALineTooLongToReadIsCutNotShrunk) {
  std::vector<TPictureTextFit> fits;
  PictureTextFitObserver = [&](const TPictureTextFit& f) {
    if (f.Picture == &form->ImageMemo->Picture) fits.push_back(f);
  };
  for (const Byte language : {0, 1}) {
    for (const int size : {1, 5}) {
      LangIndex = language;
      UseWindowSize(size);
      ChatLog = {};
      fits.clear();
      AddMessageLine(1, "s" + LangText(TxtServerSetsConventions));
      ASSERT_FALSE(fits.empty());
      const TPictureTextFit& line = fits.front();
      const std::string where = "language " + std::to_string(language) + ", size " + std::to_string(size);
      EXPECT_TRUE(line.Text.endsWith(QChar(0x2026))) << where;
      EXPECT_TRUE(TextFits(line.Font, line.Text, line.Place.size())) << where;
      // The legible size, or the largest whose line the panel's line holds.
      QFont design = line.Font;
      design.setPixelSize(Scale(14));
      const int tallest = FitFont(design, line.Text, QSize(1 << 20, line.Place.height())).pixelSize();
      EXPECT_EQ(line.Font.pixelSize(), std::min(Scale(LegiblePixels), tallest)) << where;
    }
  }
  PictureTextFitObserver = nullptr;
  LangIndex = 0;
}

// The four lines are read together: a peer's line in other letters than
// the language's takes all four into one family that has its letters, and
// all four are drawn in one size, never below the legible one; Latin lines
// alone keep the language's family.
TEST_F(TableMessages, TheLinesShareOneFamilyAndOneSize) {
  form->ImageMemo->Canvas.TextWidthOverride = nullptr;
  struct TDrawn {
    QString Text;
    QFont Font;
  };
  std::vector<TDrawn> drawn;
  CanvasTextObserver = [&](const QImage* picture, const QRect&, const QString& text, const QFont& font) {
    if (picture == &form->ImageMemo->Picture) drawn.push_back({text, font});
  };
  const struct {
    std::vector<std::string> Lines;
    bool Cyrillic;
  } cases[] = {
      {{"Привет Kurt", "Good luck", "ДаДа", "Я"}, true},
      {{"Good luck", "a", "7 spades?", "ok"}, false},
  };
  for (const Byte language : {0, 2}) {
    for (const int size : {1, 5}) {
      LangIndex = language;
      UseWindowSize(size);
      for (const auto& c : cases) {
        ChatLog = {};
        for (const std::string& line : c.Lines) AddMessageLine(2, "s" + line);
        drawn.clear();
        DrawMessagePanel();
        const std::string where = c.Lines.front() + ", language " + std::to_string(language) + ", size " +
                                  std::to_string(size);
        ASSERT_EQ(drawn.size(), 4u) << where;
        QSet<QString> families;
        for (size_t i = 0; i < drawn.size(); ++i) {
          EXPECT_EQ(drawn[i].Text.toStdString(), c.Lines[i]) << where;  // short lines are whole
          EXPECT_EQ(drawn[i].Font.pixelSize(), drawn[0].Font.pixelSize()) << where << " " << c.Lines[i];
          EXPECT_GE(drawn[i].Font.pixelSize(), Scale(LegiblePixels)) << where << " " << c.Lines[i];
          EXPECT_FALSE(drawn[i].Font.italic()) << where;
          families.unite(DrawnFamilies(drawn[i].Font, drawn[i].Text));
        }
        ASSERT_EQ(families.size(), 1) << where;
        const QString family = *families.begin();
        EXPECT_EQ(QFontDatabase::writingSystems(family).contains(QFontDatabase::Cyrillic), c.Cyrillic)
            << where << " " << family.toStdString();
        // Latin lines alone keep the language's family (which has no
        // Cyrillic letters).
        EXPECT_EQ(family == QFontInfo(MakeFont(QString::fromStdString(FontSmall), 14)).family(), !c.Cyrillic)
            << where << " " << family.toStdString();
        // One below the other, clear of each other.
        for (int i = 1; i < 4; ++i)
          EXPECT_GE(MessageLinePlace(i + 1).top(), MessageLinePlace(i).bottom() + 1) << where;
      }
    }
  }
  CanvasTextObserver = nullptr;
  LangIndex = 0;
}

// What is typed in the chat line is drawn in one family that has its
// letters, whatever the language's family lacks.
TEST_F(TableMessages, TheChatLineTakesAFamilyWithTheLettersTyped) {
  LayoutTable();
  for (const char* typed : {"Good luck", "Привет", "Ok, да!"}) {
    form->Edit1->setText(QString::fromUtf8(typed));
    const QSet<QString> families = DrawnFamilies(form->Edit1->font(), form->Edit1->text());
    EXPECT_EQ(families.size(), 1) << typed;
    EXPECT_EQ(form->Edit1->font().pixelSize(), Scale(14)) << typed;
  }
  form->Edit1->clear();
}

TEST_F(TableMessages, ThePanelShowsItsFrameAndLines) {
  const QImage empty = form->ImageMemo->Picture.copy();
  AddMessageLine(1, "sHello");
  const QImage& panel = form->ImageMemo->Picture;
  EXPECT_NE(panel, empty);
  // Some maroon text pixels stand on line 1 (y 9..27, x from 20).
  int maroonish = 0;
  for (int y = 9; y < 27; ++y)
    for (int x = 20; x < 80; ++x) {
      const QColor c = panel.pixelColor(x, y);
      maroonish += c.red() > 90 && c.green() < 80 && c.blue() < 80;
    }
  EXPECT_GT(maroonish, 5);
}

class Bubbles : public TableTest {
 protected:
  void SetUp() override {
    TableTest::SetUp();
    UseWindowSize(1);
    TCanvas* canvas = &form->ImageSay3->Canvas;
    // Half the font height a character.
    canvas->TextWidthOverride = [canvas](const QString& s) {
      return static_cast<int>(s.size()) * canvas->Font.Height / 2;
    };
  }
};

TEST_F(Bubbles, TheFontStepsDownForWideTextsAndNeverCuts) {
  struct TCase {
    std::string Text;
    int Height;
  };
  TImageControl& bubble = *form->ImageSay3;
  const QSize place = BubbleTextPlace(bubble.Picture.height()).size();
  for (const TCase& c : {TCase{std::string(16, 'a'), 18}, {std::string(18, 'a'), 16}, {std::string(20, 'a'), 14},
                         {std::string(40, 'a'), 14}, {std::string(16, 'a') + "     ", 18}}) {
    ShowSayBubble(3, c.Text, 'b');
    // The step the widths choose, then, where it is still too wide or tall
    // in our font, the largest smaller size that fits.
    const QString shown = QString::fromStdString(TrimTrailingBlanks(c.Text));
    const QFont step = MakeFont(QString::fromStdString(FontSmall), c.Height, true);
    EXPECT_EQ(bubble.Canvas.Font.Height, FitFont(step, shown, place).pixelSize()) << c.Text.size();
    EXPECT_TRUE(TextFits(bubble.Canvas.Font.ToQFont(), shown, place)) << c.Text.size();
    EXPECT_TRUE(bubble.Canvas.Font.Bold);
  }
}

TEST_F(Bubbles, LargerWindowsAndPercentagesScaleTheFont) {
  UseWindowSize(5);
  TCanvas* canvas = &form->ImageSay3->Canvas;
  canvas->TextWidthOverride = [](const QString&) { return 10; };
  FontSmallScale = 90;
  ShowSayBubble(3, "Pass", 'g');
  EXPECT_EQ(canvas->Font.Height, 32);  // 36 at 90 %: 32.4
}

// A seat's name in other letters than the language's (a peer's Russian
// name at an English table) is drawn in one family that has all its
// letters, never letter by letter in two.
TEST_F(Bubbles, ANameInOtherLettersIsDrawnInOneFamily) {
  LangIndex = 0;
  std::vector<std::pair<QString, QSet<QString>>> drawn;
  CanvasTextObserver = [&](const QImage*, const QRect&, const QString& text, const QFont& font) {
    drawn.emplace_back(text, DrawnFamilies(font, text));
  };
  ShowSayBubble(1, "Пётр Ivanov", 'y');
  ShowSayBubble(2, "Anna", 'y');
  CanvasTextObserver = nullptr;
  ASSERT_EQ(drawn.size(), 2u);
  EXPECT_EQ(drawn[0].first, QStringLiteral("Пётр Ivanov"));
  EXPECT_EQ(drawn[0].second.size(), 1);
  for (const QString& family : drawn[0].second)
    EXPECT_TRUE(QFontDatabase::writingSystems(family).contains(QFontDatabase::Cyrillic)) << family.toStdString();
  // A name in the language's letters keeps the language's family.
  const QString own = QFontInfo(MakeFont(QString::fromStdString(FontLarge), 16)).family();
  EXPECT_EQ(drawn[1].second, QSet<QString>{own});
}

TEST_F(Bubbles, EmptyTextLeavesTheBareTable) {
  ShowSayBubble(1, "Anna", 'y');
  const QImage drawn = form->ImageSay1->Picture.copy();
  ShowSayBubble(1, "", 'n');
  TImageControl& image = *form->ImageSay1;
  EXPECT_NE(image.Picture, drawn);
  for (const QPoint p : {QPoint(0, 0), QPoint(80, 10), QPoint(159, 19)})
    EXPECT_EQ(image.Picture.pixel(p), BackgroundJpeg.pixel(image.pos() + p));
}

TEST_F(Bubbles, PicturesByColourAndWindowSize) {
  EXPECT_EQ(BubblePictureName('b'), "SPBlue");
  EXPECT_EQ(BubblePictureName('o'), "SPFiolet");
  EXPECT_EQ(BubblePictureName('n'), "");
  WindowSize = 3;
  EXPECT_EQ(BubblePictureName('y'), "SPYellowB");
  EXPECT_EQ(BubblePictureName('r'), "SPRedB");
}

// ---- Renaming ---------------------------------------------------------------------------------

class Rename : public TableTest {
 protected:
  void SetUp() override {
    TableTest::SetUp();
    UseWindowSize(1);
    ASSERT_TRUE(dir.isValid());
    savedExeDir = ExeDir;
    ExeDir = dir.path().toStdString() + "/";
    path = ExeDir + ClubFileName;
    ASSERT_TRUE(WriteFileAtomic(path, PlayersFileText(MakeNewPlayersFile('0', "abc"))));
    // Equal ratings: the later line goes first, so Anna ends in slot 2.
    const AnsiText code = EncodePassword("11111");
    ASSERT_EQ(SavePlayer(MakePlayerLine("Anna", 40, 12, 5, code, ""), path), 1);
    ASSERT_EQ(SavePlayer(MakePlayerLine("Boris", 40, 30, 7, code, ""), path), 1);
    PlayerSlot() = 2;
    PlayerLine() = (*ReadPlayersFile(path))[2];
    PlayerName() = PlayerLine().substr(0, 20);
    PlayerDealsText() = PlayerLine().substr(30, 7);
    SeatNames()[3] = "Anna";
    MessageBoxHook = [this](TMsgIcon, const UText& text) { messages.push_back(text); };
    SoundOn = 0;
  }
  void TearDown() override {
    MessageBoxHook = nullptr;
    ShowRenameDialog = nullptr;
    ExeDir = savedExeDir;
    TableTest::TearDown();
  }
  QTemporaryDir dir;
  std::string path;
  UText savedExeDir;
  std::vector<UText> messages;
};

TEST_F(Rename, CancellingChangesNothing) {
  const auto before = ReadFileBytes(path);
  int shown = 0;
  ShowRenameDialog = [&] {
    ++shown;
    EXPECT_EQ(PlayerSlot(), 6);
  };
  ChangePlayerName();
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(PlayerSlot(), 2);
  EXPECT_EQ(ReadFileBytes(path), before);
  EXPECT_TRUE(messages.empty());
  EXPECT_EQ(SeatNames()[3], "Anna");
}

TEST_F(Rename, TheRenamedPlayerGoesOnInTheSlotWhereHisLineLanded) {
  ShowRenameDialog = [] {
    LoginDone = 1;
    PlayerName() = "Carla";
    PlayerPasswordCode() = EncodePassword("22222");
    PlayerDealsText() = "garbage";
  };
  ChangePlayerName();
  const auto lines = ReadPlayersFile(path);
  ASSERT_TRUE(lines);
  EXPECT_EQ((*lines)[1].substr(0, 20), "Carla               ");
  EXPECT_EQ((*lines)[1].substr(44, 15), EncodePassword("22222"));
  EXPECT_EQ((*lines)[1].substr(30, 7), PlayerLine().substr(30, 7));
  EXPECT_EQ((*lines)[2].substr(0, 5), "Boris");
  EXPECT_EQ(PlayerSlot(), 1);
  EXPECT_EQ(PlayerDealsText(), "     12");
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], LangText(TxtNameChanged) + "Carla");
  EXPECT_EQ(SeatNames()[3], "Carla");
}

TEST_F(Rename, TheLineIsReplacedInOneWrite) {
  ShowRenameDialog = [] {
    LoginDone = 1;
    PlayerName() = "Carla";
    PlayerPasswordCode() = EncodePassword("22222");
  };
  const Byte slot = PlayerSlot();
  const AnsiText line = PlayerLine();
  const auto before = ReadFileBytes(path);
  // What removing the old line and storing the renamed one make of it.
  const std::string copy = ExeDir + "copy.clb";
  ASSERT_TRUE(WriteFileAtomic(copy, *before));
  AnsiText renamed = line;
  renamed.replace(0, 20, "Carla               ");
  renamed.replace(44, 15, EncodePassword("22222"));
  DeletePlayer(copy, slot, line);
  ASSERT_EQ(SavePlayer(renamed, copy), 1);
  const auto expected = ReadFileBytes(copy);

  for (const TWriteStep step : AllWriteSteps) {
    for (const int breakAt : {1, 2}) {
      ASSERT_TRUE(WriteFileAtomic(path, *before));
      PlayerSlot() = slot;
      PlayerLine() = line;
      messages.clear();
      TWriteFault fault(path, breakAt, step);
      ChangePlayerName();
      EXPECT_EQ(fault.Begun, 1) << int(step) << " " << breakAt;
      EXPECT_EQ(fault.Broke, breakAt == 1);
      EXPECT_EQ(ReadFileBytes(path), fault.Broke ? before : expected) << int(step) << " " << breakAt;
      // A broken write says the disk error alone; a stored name says so.
      ASSERT_EQ(messages.size(), 1u) << int(step) << " " << breakAt;
      EXPECT_EQ(messages[0], fault.Broke ? LangText(TxtDiskWriteError) : LangText(TxtNameChanged) + "Carla");
    }
  }
}

// The rename as the player makes it: the login dialog itself, a new name
// typed into its name field and Enter, with a players file that cannot take
// the new line. Nothing says the name changed, and the player goes on as the
// file still knows him; once the file can be written again, the same rename
// is stored and said.
TEST_F(Rename, ARenameThatIsNotStoredIsNotSaidToBeDone) {
  CreateFormPassword();
  NetGame = 0;
  const auto typeNewName = [] {
    QTimer::singleShot(0, FormPassword, [] {
      QLineEdit* name = FormPassword->Edit1;
      QTest::keyClick(name, Qt::Key_A, Qt::ControlModifier);
      QTest::keyClicks(name, "Carla");
      QTest::keyClick(name, Qt::Key_Return);
    });
  };
  const auto before = ReadFileBytes(path);
  const AnsiText line = PlayerLine(), name = PlayerName();
  PlayerPasswordCode() = line.substr(44, 15);
  const AnsiText code = PlayerPasswordCode();
  struct TCase {
    const char* What;
    std::function<void()> Break;  // makes the file unwritable
    std::function<void()> Mend;
    UText Said;
  };
  std::unique_ptr<TWriteFault> fault;
  const TCase cases[] = {
      {"a folder in the file's place",
       [&] {
         std::filesystem::rename(path, path + ".kept");
         std::filesystem::create_directory(path);
       },
       [&] {
         std::filesystem::remove(path);
         std::filesystem::rename(path + ".kept", path);
       },
       LangText(TxtIncorrectFile) + " \"" + path + "\"!"},
      {"a file marked read-only",
       [&] {
         std::filesystem::permissions(path, std::filesystem::perms::owner_write, std::filesystem::perm_options::remove);
         messages.clear();
         ASSERT_TRUE(CheckPlayersFile(path));
         ASSERT_TRUE(PlayersFileBadAttr);
       },
       [&] {
         std::filesystem::permissions(path, std::filesystem::perms::owner_write, std::filesystem::perm_options::add);
         PlayersFileBadAttr = 0;
       },
       LangText(TxtTheFile) + path + LangText(TxtBadAttributes)},
      {"a write that breaks", [&] { fault = std::make_unique<TWriteFault>(path, 1, TWriteStep::Write); },
       [&] { fault.reset(); }, LangText(TxtDiskWriteError)},
  };
  for (const TCase& c : cases) {
    for (const bool broken : {true, false}) {
      ASSERT_TRUE(WriteFileAtomic(path, *before));
      PlayerSlot() = 2;
      PlayerLine() = line;
      PlayerName() = name;
      PlayerPasswordCode() = code;
      SeatNames()[3] = "Anna";
      if (broken) c.Break();
      messages.clear();
      typeNewName();
      ChangePlayerName();
      if (broken) c.Mend();
      EXPECT_TRUE(LoginDone) << c.What;
      if (broken) {
        EXPECT_EQ(messages, std::vector<UText>{c.Said}) << c.What;
        EXPECT_EQ(ReadFileBytes(path), before) << c.What;
        EXPECT_EQ(PlayerName(), name) << c.What;
        EXPECT_EQ(PlayerPasswordCode(), code) << c.What;
        EXPECT_EQ(PlayerLine(), line) << c.What;
        EXPECT_EQ(PlayerSlot(), 2) << c.What;
        EXPECT_EQ(SeatNames()[3], "Anna") << c.What;
      } else {
        EXPECT_EQ(messages, std::vector<UText>{LangText(TxtNameChanged) + "Carla"}) << c.What;
        EXPECT_EQ((*ReadPlayersFile(path))[PlayerSlot()].substr(0, 20), "Carla               ")
            << c.What;
        EXPECT_EQ(SeatNames()[3], "Carla") << c.What;
      }
    }
  }
  delete FormPassword;
  FormPassword = nullptr;
  ShowRenameDialog = nullptr;
}

}  // namespace
