#include "files/HistoryFiles.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

#include "base/FileIO.h"
#include "base/NumText.h"
#include "base/State.h"
#include "base/UiHooks.h"
#include "tests/support/FolderLock.h"
#include "tests/support/CodePageBytes.h"

namespace {

namespace fs = std::filesystem;

const char* const kExample = " 9:0512.02.2018Mr.X                 12  -123 -0,05##########";

class HistoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("morv_history_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    ExeDir = dir.string() + "/";
    SetHistoryPaths();
    HistoryClock = [] {
      std::tm tm{};
      tm.tm_hour = 9, tm.tm_min = 5, tm.tm_sec = 33;
      tm.tm_mday = 12, tm.tm_mon = 1, tm.tm_year = 118;
      return tm;
    };
    MessageBoxHook = [this](TMsgIcon, const UText& text) { boxes.push_back(text); };
    LangIndex = 0;  // the messages are checked in English, whatever an earlier test chose
  }
  void TearDown() override {
    HistoryClock = nullptr;
    MessageBoxHook = nullptr;
    fs::remove_all(dir);
  }

  static std::array<HisStr, 5> OneRow(const AnsiText& name, int32_t deals = 12, int32_t result = -123,
                                      double rating = -0.05) {
    std::array<HisStr, 5> rows;
    rows[1] = {name, deals, result, rating};
    return rows;
  }
  // A valid history file of n result lines, written directly.
  void MakeFile(int number, int n) {
    std::vector<AnsiText> lines;
    for (int i = 0; i < n; ++i) lines.push_back(AnsiText(kExample) + LineChecksum(kExample));
    const AnsiText dollar = AnsiText("$\x83x") + AnsiText(57, '#');
    lines.push_back(dollar + LineChecksum(dollar));
    int64_t a = 0, e = 0, t = 0;
    for (const auto& l : lines) {
      a += std::stoll(l.substr(60, 5)), e += std::stoll(l.substr(65, 5)), t += std::stoll(l.substr(70, 5));
    }
    lines.push_back(IntToStrPad(static_cast<int32_t>(a), 10, '0') + IntToStrPad(static_cast<int32_t>(e), 10, '0') +
                    IntToStrPad(static_cast<int32_t>(t), 10, '0'));
    fs::create_directories(HistoryDir);
    ASSERT_TRUE(WriteFileAtomic(HistoryFileName(number), JoinLinesCrLf(lines)));
  }
  std::vector<AnsiText> LinesOf(int number) { return SplitLines(ReadFileBytes(HistoryFileName(number)).value_or("")); }

  fs::path dir;
  std::vector<UText> boxes;
};

TEST_F(HistoryTest, ChecksumOfTheExampleLine) {
  EXPECT_EQ(LineChecksum(kExample), "025870125900796");
  EXPECT_EQ(HistoryFileName(7), ExeDir + "History/Morvastel_I0007.hst");
}

TEST_F(HistoryTest, FirstSeriesCreatesFolderAndFile) {
  ASSERT_FALSE(fs::exists(HistoryDir));
  AppendHistory(1, OneRow("Mr.X"));
  const auto lines = LinesOf(1);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], AnsiText(kExample) + "025870125900796");
  EXPECT_EQ(lines[1].substr(0, 3), "$\x83x");
  EXPECT_EQ(lines[1].size(), 75u);
  EXPECT_EQ(lines[2].size(), 30u);
  EXPECT_EQ(ReadFileBytes(HistoryFileName(1))->substr(75, 2), "\r\n");
  const THistoryFile f = ReadHistoryFile(1);
  EXPECT_TRUE(f.Valid);
  EXPECT_EQ(f.Lines, 1);
  EXPECT_EQ(f.FileDate.size(), 10u);
  EXPECT_TRUE(boxes.empty());
}

TEST_F(HistoryTest, FileFillsUpThenTheNextStarts) {
  MakeFile(1, 839);
  AppendHistory(1, OneRow("Ann"));
  EXPECT_EQ(ReadHistoryFile(1).Lines, 840);
  EXPECT_TRUE(ReadHistoryFile(1).Valid);
  AppendHistory(1, OneRow("Bob"));
  EXPECT_EQ(ReadHistoryFile(1).Lines, 840);
  EXPECT_EQ(ReadHistoryFile(2).Lines, 1);
}

TEST_F(HistoryTest, FirstNumberThatIsNoValidFullFileWins) {
  MakeFile(1, 840);
  MakeFile(3, 5);
  const auto third = ReadFileBytes(HistoryFileName(3));
  AppendHistory(1, OneRow("Ann"));
  EXPECT_EQ(ReadHistoryFile(2).Lines, 1);
  EXPECT_EQ(ReadFileBytes(HistoryFileName(3)), third);
}

TEST_F(HistoryTest, DamagedFileIsSetAsideNotOverwritten) {
  MakeFile(1, 3);
  auto lines = LinesOf(1);
  lines[1][20] = 'Z';  // one of its sums changes
  ASSERT_TRUE(WriteFileAtomic(HistoryFileName(1), JoinLinesCrLf(lines)));
  const auto damaged = ReadFileBytes(HistoryFileName(1));
  EXPECT_FALSE(ReadHistoryFile(1).Valid);
  AppendHistory(1, OneRow("Ann"));
  EXPECT_EQ(ReadFileBytes(HistoryFileName(1) + ".bad"), damaged);
  EXPECT_EQ(ReadHistoryFile(1).Lines, 1);
  // The player is told, once, which file it was; the rows were saved.
  const UText said = "The incorrect file \"" + HistoryFileName(1) + "\"!";
  EXPECT_EQ(boxes, std::vector<UText>{said});
  // A second damaged file at the same number goes beside the first.
  ASSERT_TRUE(WriteFileAtomic(HistoryFileName(1), "junk"));
  AppendHistory(1, OneRow("Bob"));
  EXPECT_EQ(ReadFileBytes(HistoryFileName(1) + ".bad2"), "junk");
  EXPECT_EQ(boxes, std::vector<UText>(2, said));
  // A valid file is added to without a word.
  AppendHistory(1, OneRow("Cid"));
  EXPECT_EQ(ReadHistoryFile(1).Lines, 2);
  EXPECT_EQ(boxes.size(), 2u);
}

TEST_F(HistoryTest, ValidityRule) {
  struct Case {
    const char* what;
    void (*spoil)(std::vector<AnsiText>&);
    bool valid;
  };
  const Case cases[] = {
      {"as made", [](std::vector<AnsiText>&) {}, true},
      {"stored sums edited", [](std::vector<AnsiText>& l) { l[0].replace(61, 4, "9999"); }, true},
      {"text edited", [](std::vector<AnsiText>& l) { l[0][30] = 'Q'; }, false},
      {"short line", [](std::vector<AnsiText>& l) { l[1].pop_back(); }, false},
      {"no totals", [](std::vector<AnsiText>& l) { l.pop_back(); }, false},
      {"short totals", [](std::vector<AnsiText>& l) { l.back().pop_back(); }, false},
      {"totals not a number", [](std::vector<AnsiText>& l) { l.back()[3] = 'x'; }, false},
      {"lines after the totals", [](std::vector<AnsiText>& l) { l.push_back("anything"); }, true},
      {"no dollar line", [](std::vector<AnsiText>& l) { l.erase(l.end() - 2, l.end()); }, false},
  };
  for (const auto& c : cases) {
    MakeFile(1, 2);
    auto lines = LinesOf(1);
    c.spoil(lines);
    ASSERT_TRUE(WriteFileAtomic(HistoryFileName(1), JoinLinesCrLf(lines)));
    EXPECT_EQ(ReadHistoryFile(1).Valid, c.valid) << c.what;
  }
  EXPECT_FALSE(ReadHistoryFile(9).Valid);
}

TEST_F(HistoryTest, AppendMakesStoredSumsAfreshAndKeepsOnlyResultLines) {
  MakeFile(1, 2);
  auto lines = LinesOf(1);
  lines[0].replace(61, 4, "9999");  // edited by hand, still valid
  lines.push_back("trailing garbage");
  ASSERT_TRUE(WriteFileAtomic(HistoryFileName(1), JoinLinesCrLf(lines)));
  AppendHistory(1, OneRow("Ann"));
  const THistoryFile f = ReadHistoryFile(1);
  EXPECT_TRUE(f.Valid);
  EXPECT_EQ(f.Lines, 3);
  const auto now = LinesOf(1);
  ASSERT_EQ(now.size(), 5u);
  EXPECT_EQ(now[0].substr(60), "025870125900796");
}

TEST_F(HistoryTest, RowsFitTheirColumns) {
  std::array<HisStr, 5> rows;
  rows[1] = {"A name that is longer than twenty", 5, 40, 4.727273};
  rows[2] = {"Ann/Bob/Carl", 1000, -1234567, -99.99};
  rows[3] = {"Eve\r\n\x01Mal", 3, 7, 0};
  AppendHistory(3, rows);
  const auto lines = LinesOf(1);
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[0].substr(0, 50), " 9:0512.02.2018A name that is longe  5    40  4,73");
  EXPECT_EQ(lines[1].substr(15, 35), "Ann/Bob/Carl        999-99999-99,99");
  EXPECT_EQ(lines[2].substr(15, 20), "EveMal              ");
  for (size_t i = 0; i < 3; ++i) EXPECT_EQ(lines[i].size(), 75u);
  EXPECT_TRUE(ReadHistoryFile(1).Valid);
  EXPECT_EQ(ReadHistoryFile(1).Lines, 3);
}

// Every name a series can bring (the player's, or three players' joined
// in network play, whose names come from the peers), with the characters
// that try the file: control characters (dropped: no line break reaches a
// line), its "$" that begins the closing line, its fill "#", the "/" of a
// network row, and every letter and sign of code page 1251's upper half;
// with the widest numbers. Added one series after another to one file, the
// file stays valid, nothing is set aside or said, and the dialog's grid
// shows each name as the file holds it.
TEST_F(HistoryTest, EveryNameIsReadBackInAValidFile) {
  const std::string upper = CodePageUpperHalf();
  std::vector<std::pair<AnsiText, AnsiText>> names = {
      {"Jazz\tFM\x7F\x01", "JazzFM"},
      {"$Ann\r\n", "$Ann"},
      {"$\x83x", "$\x83x"},
      {"####################", "####################"},
      {"Ann/\xC1\xEE\xF0\xE8\xF1/Carl", "Ann/\xC1\xEE\xF0\xE8\xF1/Carl"},
  };
  for (size_t at = 0; at < upper.size(); at += 20) names.push_back({upper.substr(at, 20), upper.substr(at, 20)});
  int n = 0;
  for (const auto& [name, stored] : names) {
    SCOPED_TRACE(name);
    ++n;
    boxes.clear();
    AppendHistory(1, OneRow(name, n % 2 ? 999 : -99, n % 2 ? 999999 : -99999, n % 2 ? 99.99 : -99.99));
    EXPECT_TRUE(boxes.empty());
    const THistoryFile f = ReadHistoryFile(1);
    ASSERT_TRUE(f.Valid);
    ASSERT_EQ(f.Lines, n);
    AnsiText field = stored;
    field.resize(20, ' ');
    EXPECT_EQ(HistoryGridCells(f.Result.back())[2], AnsiToUtf8(field));
  }
  EXPECT_FALSE(fs::exists(HistoryFileName(1) + ".bad"));
  EXPECT_FALSE(fs::exists(HistoryFileName(2)));
  EXPECT_EQ(ListHistory(0).Items.size(), 1u);
}

TEST_F(HistoryTest, TimeAndDateFields) {
  EXPECT_EQ(HistoryTimeField(" 9:05:33"), " 9:05");
  EXPECT_EQ(HistoryTimeField("9:05:33"), " 9:05");
  EXPECT_EQ(HistoryTimeField("09:05:33"), "09:05");
  EXPECT_EQ(HistoryTimeField("13:05:33"), "13:05");
  EXPECT_EQ(HistoryTimeField("905"), "  905");
  EXPECT_EQ(HistoryDateField("1.2.2018"), "  1.2.2018");
  EXPECT_EQ(HistoryDateField("12.02.2018"), "12.02.2018");
  EXPECT_EQ(HistoryDateField("2018-02-12 Mo"), "2018-02-12");
}

TEST_F(HistoryTest, FailedWriteShowsItsMessage) {
  fs::create_directories(HistoryDir);
  WriteFaultHook = [](const std::string& p, TWriteStep step) {
    return p == HistoryFileName(1) && step == TWriteStep::Create;
  };
  // The message waits for the player with the history folder free for
  // another copy of the program.
  bool lockedAtMessage = true;
  MessageBoxHook = [&](TMsgIcon, const UText& text) {
    boxes.push_back(text);
    lockedAtMessage = FolderLocked(HistoryDir);
  };
  AppendHistory(1, OneRow("Ann"));
  WriteFaultHook = nullptr;
  EXPECT_FALSE(lockedAtMessage);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0], "Cann`t save history!");
}

// ---- What the history dialog lists ---------------------------------------------

// The numbers and the file shown of a listing.
std::vector<int32_t> Numbers(const THistoryListing& listing) {
  std::vector<int32_t> n;
  for (const THistoryListItem& item : listing.Items) n.push_back(item.Number);
  return n;
}

TEST_F(HistoryTest, ListingEndsAtTheFirstGap) {
  LangIndex = 0;
  EXPECT_TRUE(ListHistory(0).Items.empty());
  EXPECT_EQ(ListHistory(0).FileNo, -1);
  EXPECT_EQ(ListHistory(3).FileNo, -1);

  MakeFile(1, 2);
  MakeFile(2, 1);
  MakeFile(4, 1);  // behind the gap at 3
  const THistoryListing listing = ListHistory(0);
  EXPECT_EQ(Numbers(listing), (std::vector<int32_t>{1, 2}));
  EXPECT_EQ(listing.FileNo, 2);
  ASSERT_EQ(listing.Items.size(), 2u);
  EXPECT_EQ(listing.Items[0].Text, "File I0001 " + ReadHistoryFile(1).FileDate);
  EXPECT_EQ(listing.Items[0].Text.size(), 21u);

  // A damaged file ends the list as a missing one does; the next series
  // that reaches its number sets it aside, and the ".bad" copy is never
  // listed: the list holds the new file 2 alone at that number.
  auto lines = LinesOf(2);
  lines[0][20] = 'Z';
  ASSERT_TRUE(WriteFileAtomic(HistoryFileName(2), JoinLinesCrLf(lines)));
  EXPECT_EQ(Numbers(ListHistory(0)), (std::vector<int32_t>{1}));
  MakeFile(1, HistoryMaxLines);
  AppendHistory(1, OneRow("Ann"));
  ASSERT_TRUE(fs::exists(HistoryFileName(2) + ".bad"));
  const THistoryListing after = ListHistory(0);
  EXPECT_EQ(Numbers(after), (std::vector<int32_t>{1, 2}));
  EXPECT_EQ(after.FileNo, 2);
  EXPECT_EQ(ReadHistoryFile(2).Lines, 1);
}

TEST_F(HistoryTest, FileShownKeepsTheChoiceWithinTheList) {
  for (int n = 1; n <= 3; ++n) MakeFile(n, 1);
  struct TCase {
    int32_t Before;
    int32_t After;
  };
  // 0 (none yet) and -1 (none before) take the last; a listed number stays;
  // one beyond the list takes the last.
  for (const TCase c : {TCase{0, 3}, TCase{-1, 3}, TCase{1, 1}, TCase{2, 2}, TCase{3, 3}, TCase{7, 3}})
    EXPECT_EQ(ListHistory(c.Before).FileNo, c.After) << c.Before;
  // File 2 shown, then deleted: the list ends at 1, which is shown.
  fs::remove(HistoryFileName(2));
  EXPECT_EQ(ListHistory(2).FileNo, 1);
  EXPECT_EQ(Numbers(ListHistory(2)), (std::vector<int32_t>{1}));
}

TEST_F(HistoryTest, ListWidthGoesByTheFileShown) {
  for (const auto& [fileNo, width] : {std::pair{-1, 180}, {1, 180}, {16, 180}, {17, 193}, {9999, 193}})
    EXPECT_EQ(HistoryListWidth(fileNo), width) << fileNo;
  for (int n = 1; n <= 20; ++n) MakeFile(n, 1);
  EXPECT_EQ(ListHistory(0).Width, 193);   // file 20
  EXPECT_EQ(ListHistory(5).Width, 180);   // file 5 of 20
  EXPECT_EQ(ListHistory(17).Width, 193);
}

TEST_F(HistoryTest, ItemTextAndGridCellsInEveryLanguage) {
  const char* files[3] = {"File I0012 01.02.2018", "Файл I0012 01.02.2018", "Datei I0012 01.02.2018"};
  for (Byte lang = 0; lang < 3; ++lang) {
    LangIndex = lang;
    EXPECT_EQ(HistoryItemText(12, "01.02.2018"), files[lang]);
  }
  LangIndex = 0;
  const std::array<UText, 6> cells = HistoryGridCells(AnsiText(kExample) + LineChecksum(kExample));
  EXPECT_EQ(cells, (std::array<UText, 6>{" 9:05", "12.02.2018", "Mr.X                ", " 12", "  -123", " -0,05"}));
  // A name in code page 1251 is shown in Unicode; a short line gives what it has.
  const std::array<UText, 6> shortCells = HistoryGridCells(AnsiText("12:0001.01.2020\xC0\xED\xFF"));
  EXPECT_EQ(shortCells, (std::array<UText, 6>{"12:00", "01.01.2020", "Аня", "", "", ""}));
}

}  // namespace
