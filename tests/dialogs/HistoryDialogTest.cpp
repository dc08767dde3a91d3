// The history dialog through the menu's history button: which files it
// lists, which it shows, the selection band and the widths, with the mouse
// and the keys on the real controls.
#include <gtest/gtest.h>

#include <QFontInfo>
#include <QHeaderView>
#include <QListWidget>
#include <QSet>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>
#include <filesystem>

#include "FormsFixture.h"
#include "files/HistoryFiles.h"
#include "base/Text1251.h"
#include "platform/Canvas.h"
#include "platform/Fonts.h"
#include "tests/support/DrawnFamilies.h"
#include "shell/WindowCommands.h"
#include "ui/ZorCardsButton.h"

namespace {

namespace fs = std::filesystem;

class History : public FormsTest {
 protected:
  void SetUp() override {
    FormsTest::SetUp();
    WindowOpeners.History = [] { ShowHistoryDialog(); };
    HistoryGridRow = 1;
    HistoryFileNo = 0;
    SetHistoryPaths();
    HistoryClock = [] {
      std::tm tm{};
      tm.tm_hour = 20, tm.tm_mday = 1, tm.tm_mon = 2, tm.tm_year = 118;
      return tm;
    };
  }
  void TearDown() override {
    HistoryClock = nullptr;
    FormsTest::TearDown();
  }
  // History files 1..count, file k with k result lines named "File<k>".
  void MakeFiles(int count, int lines = 0) {
    for (int k = 1; k <= count; ++k) MakeFile(k, lines > 0 ? lines : k);
  }
  // Names: the players of the lines in turn (code page 1251), else
  // "File<number>".
  void MakeFile(int number, int lines, const std::vector<AnsiText>& names = {}) {
    // Each file is written whole by AppendHistory into the first free place:
    // build it at number 1 of a scratch folder and move it into place.
    const UText saved = ExeDir;
    ExeDir = saved + "scratch/";
    fs::create_directories(ExeDir);
    SetHistoryPaths();
    for (int i = 0; i < lines; ++i) {
      std::array<HisStr, 5> row{};
      row[1] = {names.empty() ? "File" + std::to_string(number) : names[static_cast<size_t>(i) % names.size()], i + 1,
                10 * i, 0.5};
      AppendHistory(1, row);
    }
    const UText made = HistoryFileName(1);
    ExeDir = saved;
    SetHistoryPaths();
    fs::create_directories(HistoryDir);
    fs::rename(made, HistoryFileName(number));
    fs::remove_all(saved + "scratch");
  }

  struct TSeen {
    QStringList Items;
    int CurrentItem = -2;
    bool ListEnabled = false;
    int ListWidth = 0, ButtonWidth = 0;
    int GridRows = 0;       // the header row counted
    QString FirstName;      // column 2 of the first result line
    int CurrentRow = 0;     // grid row, 1 the first result line
    int NameWidth = 0;
    bool Bar = false;
    QColor BandPixel;       // a pixel of the current row's cells
  };
  // Opens the dialog with the history button, notes what it shows, lets
  // act do something on it, and closes it with Esc.
  TSeen Open(const std::function<void()>& act = nullptr) {
    TSeen seen;
    WhenUp(FHistory, [&] {
      if (act) act();
      QListWidget* list = FHistory->ListBox1;
      QTableWidget* sg = FHistory->SG;
      for (int i = 0; i < list->count(); ++i) seen.Items << list->item(i)->text();
      seen.CurrentItem = list->currentRow();
      seen.ListEnabled = list->isEnabled();
      seen.ListWidth = list->width();
      seen.ButtonWidth = FHistory->Button1->width();
      seen.GridRows = FHistory->GridRowCount();
      seen.FirstName = sg->item(0, 2) ? sg->item(0, 2)->text() : QString();
      seen.CurrentRow = sg->currentRow() + 1;
      seen.NameWidth = sg->columnWidth(2);
      seen.Bar = FHistory->GridScrollBarShown();
      const QRect cell = sg->visualRect(sg->model()->index(sg->currentRow(), 0));
      seen.BandPixel = sg->viewport()->grab().toImage().pixelColor(cell.left() + 1, cell.top() + 1);
      QTest::keyClick(FHistory, Qt::Key_Escape);
    });
    BHistoryClick();
    EXPECT_FALSE(FHistory->isVisible());
    return seen;
  }
  // The player clicks list item i, or grid row (1 the first line).
  static void ClickItem(int i) {
    QListWidget* list = FHistory->ListBox1;
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(i)).center());
  }
  static void ClickRow(int row) {
    QTableWidget* sg = FHistory->SG;
    QTest::mouseClick(sg->viewport(), Qt::LeftButton, {}, sg->visualRect(sg->model()->index(row - 1, 3)).center());
  }
};

const QColor kBand(255, 204, 204);

TEST_F(History, ListEndsAtTheFirstGapAndShowsTheLastFile) {
  MakeFiles(2);
  MakeFile(4, 1);  // behind the gap at 3: not reachable
  const TSeen seen = Open();
  EXPECT_EQ(Played, std::vector<std::string>{"WOpenFo"});
  ASSERT_EQ(seen.Items.size(), 2);
  EXPECT_TRUE(seen.Items[0].startsWith("File I0001 "));
  EXPECT_TRUE(seen.Items[1].startsWith("File I0002 "));
  EXPECT_EQ(seen.CurrentItem, 1);
  EXPECT_EQ(HistoryFileNo, 2);
  EXPECT_EQ(seen.GridRows, 3);
  EXPECT_EQ(seen.FirstName, "File2               ");
  EXPECT_TRUE(seen.ListEnabled);
  EXPECT_EQ(FHistory->windowTitle(), "History of games");
  EXPECT_EQ(FHistory->SG->horizontalHeaderItem(4)->text(), "Result");
}

TEST_F(History, ChoiceKeptUntilItsFileIsGone) {
  MakeFiles(3);
  // The player picks file 2 with the mouse: its lines come into the grid.
  TSeen seen = Open([] { ClickItem(1); });
  EXPECT_EQ(HistoryFileNo, 2);
  EXPECT_EQ(seen.GridRows, 3);
  EXPECT_EQ(seen.FirstName, "File2               ");
  // Reopened: file 2 again.
  seen = Open();
  EXPECT_EQ(seen.CurrentItem, 1);
  EXPECT_EQ(seen.FirstName, "File2               ");
  // File 2 deleted meanwhile: only file 1 is left in the list and shown.
  fs::remove(HistoryFileName(2));
  seen = Open();
  EXPECT_EQ(seen.Items.size(), 1);
  EXPECT_EQ(seen.CurrentItem, 0);
  EXPECT_EQ(HistoryFileNo, 1);
  EXPECT_EQ(seen.FirstName, "File1               ");
  // A new file 2 does not replace the file shown; the keys choose it.
  MakeFile(2, 2);
  seen = Open([] {
    EXPECT_EQ(HistoryFileNo, 1);
    QTest::keyClick(FHistory->ListBox1, Qt::Key_Down);  // from file 1 to file 2
  });
  EXPECT_EQ(HistoryFileNo, 2);
  EXPECT_EQ(seen.FirstName, "File2               ");
}

TEST_F(History, WidthFollowsTheFileShownAtOpening) {
  MakeFiles(20, 1);
  TSeen seen = Open([] { ClickItem(4); });  // file 5 chosen while open
  EXPECT_EQ(seen.ListWidth, 193);          // opened on file 20
  EXPECT_EQ(seen.ButtonWidth, 193);
  EXPECT_EQ(HistoryFileNo, 5);
  seen = Open();
  EXPECT_EQ(seen.ListWidth, 180);
  EXPECT_EQ(seen.ButtonWidth, 180);
}

TEST_F(History, BandOnTheRowThePlayerChose) {
  MakeFile(1, 1);
  // One result line: no band.
  TSeen seen = Open();
  EXPECT_EQ(seen.GridRows, 2);
  EXPECT_EQ(seen.BandPixel, QColor(Qt::white));

  // A new file does not replace the one shown: the player chooses it.
  MakeFile(2, 5);
  seen = Open([] {
    ClickItem(1);
    ClickRow(4);
  });
  EXPECT_EQ(seen.CurrentRow, 4);
  EXPECT_EQ(HistoryGridRow, 4);
  EXPECT_EQ(seen.BandPixel, kBand);
  // Reopened, the same row is selected; a file too short for it shows its
  // last row.
  seen = Open();
  EXPECT_EQ(seen.CurrentRow, 4);
  seen = Open([] { ClickItem(0); });
  EXPECT_EQ(seen.GridRows, 2);
  EXPECT_EQ(seen.CurrentRow, 1);
  // The keys move the band as well.
  seen = Open([] {
    ClickItem(1);
    QTest::keyClick(FHistory->SG, Qt::Key_Down);
  });
  EXPECT_EQ(seen.CurrentRow, 2);
  EXPECT_EQ(HistoryGridRow, 2);
}

// A player's name in Russian letters in the English grid is drawn in the
// same family as every other text of the grid, one that has its letters.
TEST_F(History, ANameInOtherLettersIsDrawnInTheGridsOneFamily) {
  LangIndex = 0;
  MakeFile(1, 3, {"Anna", Utf8ToAnsi("Анна Петрова"), "Peter"});
  MakeFile(2, 2);
  // Every text the grid draws while it is painted, and the families that
  // draw its letters.
  QSet<QString> families;
  QStringList texts;
  CanvasTextObserver = [&](const QImage*, const QRect&, const QString& text, const QFont& font) {
    texts << text.trimmed();
    families.unite(DrawnFamilies(font, text));
  };
  const auto paintFile = [&](int item) {
    ClickItem(item);
    texts.clear();
    families.clear();
    FHistory->SG->viewport()->grab();
    FHistory->SG->horizontalHeader()->viewport()->grab();
  };
  Open([&] { paintFile(0); });
  EXPECT_TRUE(texts.contains(QStringLiteral("Анна Петрова"))) << texts.join(QLatin1Char('|')).toStdString();
  EXPECT_TRUE(texts.contains(QStringLiteral("Peter")));
  EXPECT_TRUE(texts.contains(QStringLiteral("Player")));  // the header
  EXPECT_EQ(families.size(), 1) << QStringList(families.begin(), families.end()).join(',').toStdString();

  // A grid of Latin names alone keeps the language's family.
  Open([&] { paintFile(1); });
  EXPECT_TRUE(texts.contains(QStringLiteral("File2")));
  EXPECT_EQ(families, QSet<QString>{QFontInfo(MakeFont(QString::fromStdString(FontSmall), 16)).family()});
  CanvasTextObserver = nullptr;
}

TEST_F(History, NameColumnMakesRoomForTheScrollBar) {
  MakeFile(1, 3);
  MakeFile(2, 30);
  TSeen seen = Open();
  EXPECT_TRUE(seen.Bar);
  EXPECT_EQ(seen.NameWidth, 191);  // 190 and its grid line
  EXPECT_EQ(FHistory->SG->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
  seen = Open([] { ClickItem(0); });
  EXPECT_FALSE(seen.Bar);
  EXPECT_EQ(seen.NameWidth, 211);
}

TEST_F(History, NoFilesInAnyLanguage) {
  const char* texts[3] = {"No History Files", "Нет файлов истории", "Keine Verlaufsdateien"};
  for (Byte lang = 0; lang < 3; ++lang) {
    LangIndex = lang;
    const TSeen seen = Open();
    EXPECT_EQ(seen.Items, QStringList{QString::fromUtf8(texts[lang])});
    EXPECT_FALSE(seen.ListEnabled);
    EXPECT_EQ(HistoryFileNo, -1);
    EXPECT_EQ(seen.GridRows, 2);
    EXPECT_EQ(seen.FirstName, "");
  }
}

TEST_F(History, WithoutRefreshTheDialogShowsWhatItShowed) {
  MakeFiles(1);
  Open();
  MakeFile(2, 2);
  // Opened by code without the refresh flag: still file 1 alone.
  HistoryRefresh = false;
  int items = 0;
  WhenUp(FHistory, [&] {
    items = FHistory->ListBox1->count();
    QTest::mouseClick(FHistory->Button1, Qt::LeftButton);
  });
  ShowHistoryDialog();
  EXPECT_EQ(items, 1);
  EXPECT_FALSE(FHistory->isVisible());
}

}  // namespace
