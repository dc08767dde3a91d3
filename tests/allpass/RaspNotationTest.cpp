// The notation of the rule files: every form it knows, every fault it must
// refuse with file and line, and the compiled table against the files.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "RaspTestHelpers.h"
#include "base/FileIO.h"

namespace {

const std::string NE = "\xE2\x89\xA0";  // "≠"
const std::string TO = "\xE2\x86\x92";  // "→"

std::vector<std::string> RuleFiles() {
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(MORV_RASP_RULES_DIR))
    if (entry.path().extension() == ".txt") files.push_back(entry.path().string());
  std::sort(files.begin(), files.end());
  return files;
}

std::string ReadRuleFile(const std::string& path) {
  const auto text = ReadFileBytes(path);
  if (!text) ADD_FAILURE() << "cannot read " << path;
  return text.value_or("");
}

}  // namespace

// The files, read in the order of their names, give exactly the compiled table.
TEST(RaspNotation, CompiledTableIsTheRuleFiles) {
  const std::vector<std::string> files = RuleFiles();
  ASSERT_EQ(files.size(), 11u);
  std::vector<TRaspRule> rows;
  for (const std::string& f : files)
    for (const TRaspParsedBlock& b : ParseRaspRuleFile(ReadRuleFile(f), f)) {
      EXPECT_EQ(RaspBlocks[b.Own].First, static_cast<int>(rows.size())) << NameOfOwn(b.Own);
      EXPECT_EQ(RaspBlocks[b.Own].Count, static_cast<int>(b.Rows.size())) << NameOfOwn(b.Own);
      rows.insert(rows.end(), b.Rows.begin(), b.Rows.end());
    }
  ASSERT_EQ(rows.size(), RaspRules.size());
  for (std::size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i], RaspRules[i]) << "row " << i;
}

// Every row line reads back to the same text: nothing of a row is lost.
TEST(RaspNotation, EveryRowOfTheFilesWritesBackUnchanged) {
  int rows = 0;
  for (const std::string& f : RuleFiles()) {
    int own = 0;
    for (const std::string& line : SplitLines(ReadRuleFile(f))) {
      if (line.empty() || line[0] == '#') continue;
      if (line[0] != ' ') {
        own = IndexOf(line.substr(0, line.size() - 1));
        continue;
      }
      const std::string row = line.substr(line.find_first_not_of(' '));
      EXPECT_EQ(FormatRaspRow(ParseRaspRow(row, own)), row) << f;
      ++rows;
    }
  }
  EXPECT_EQ(rows, 4605);
}

TEST(RaspNotation, TheFormsOfARow) {
  const int own = IndexOf("A K J 10 8");
  {
    const TRaspRule r = ParseRaspRow("{Q 9 7} lead " + TO + " J p3", own);
    EXPECT_EQ(r.Own, own);
    EXPECT_EQ(r.OutKind, TOutTestKind::Equal);
    EXPECT_EQ(r.OutMask, MaskOf("Q 9 7"));
    EXPECT_EQ(r.Situation, TSituation::Lead);
    EXPECT_EQ(r.TopKind, TTopTestKind::None);
    EXPECT_EQ(r.Card, RankJack);
    EXPECT_EQ(r.Priority, 3);
  }
  {
    const TRaspRule r = ParseRaspRow("{} follow top 10 " + TO + " 8", own);
    EXPECT_EQ(r.OutKind, TOutTestKind::Equal);
    EXPECT_EQ(r.OutMask, 0);
    EXPECT_EQ(r.Situation, TSituation::Follow);
    EXPECT_EQ(r.TopKind, TTopTestKind::Is);
    EXPECT_EQ(r.TopChar, RankTen);
    EXPECT_EQ(r.Card, RankEight);
    EXPECT_EQ(r.Priority, RaspNoPriority);
  }
  {
    const TRaspRule r = ParseRaspRow(NE + "{} lead " + TO + " 10 p4", own);
    EXPECT_EQ(r.OutKind, TOutTestKind::NotVoid);
    EXPECT_EQ(r.Card, RankTen);
  }
  {
    const TRaspRule r = ParseRaspRow("[2-5 cards] top 9 " + TO + " A", own);
    EXPECT_EQ(r.OutKind, TOutTestKind::CardCount);
    EXPECT_EQ(r.MinCards, 2);
    EXPECT_EQ(r.MaxCards, 5);
    EXPECT_EQ(r.Situation, TSituation::None);
    EXPECT_EQ(r.TopChar, RankNine);
  }
  {
    const TRaspRule r = ParseRaspRow("[2+ cards] top # " + TO + " K p6", own);
    EXPECT_EQ(r.MinCards, 2);
    EXPECT_EQ(r.MaxCards, 8);
    EXPECT_EQ(r.TopKind, TTopTestKind::Is);
    EXPECT_EQ(r.TopChar, SuitNone);
  }
  {
    const TRaspRule r = ParseRaspRow("[1 card] top" + NE + "# " + TO + " 7", own);
    EXPECT_EQ(r.MinCards, 1);
    EXPECT_EQ(r.MaxCards, 1);
    EXPECT_EQ(r.TopKind, TTopTestKind::NotHash);
  }
  {
    const TRaspRule r = ParseRaspRow("{A K J 10 | A K J 9 | A K J 8} top # " + TO + " Q p5", own);
    EXPECT_EQ(r.OutKind, TOutTestKind::OneOf);
    ASSERT_EQ(r.OutListCount, 3);
    EXPECT_EQ(r.OutList[0], MaskOf("A K J 10"));
    EXPECT_EQ(r.OutList[2], MaskOf("A K J 8"));
  }
  {
    const TRaspRule r = ParseRaspRow("follow " + TO + " Q", own);
    EXPECT_EQ(r.OutKind, TOutTestKind::None);
    EXPECT_EQ(r.Situation, TSituation::Follow);
  }
  {
    const TRaspRule r = ParseRaspRow(TO + " (no card) p0", HoldingVoid);
    EXPECT_EQ(r.Card, RaspNoCard);
    EXPECT_EQ(r.Priority, 0);
  }
}

TEST(RaspNotation, UnknownFormsAreRefused) {
  const std::vector<std::string> bad = {
      "",
      "{A 8} lede " + TO + " Q p2",        // unknown situation
      "{8 A} lead " + TO + " Q p2",        // ranks out of order
      "{A A} lead " + TO + " Q p2",        // a rank twice
      "{A 1} lead " + TO + " Q p2",        // not a rank
      "{A  8} lead " + TO + " Q p2",       // two blanks
      "{A 8 lead " + TO + " Q p2",         // unclosed
      NE + "{A} lead " + TO + " Q p2",     // only the void can be negated
      "[0 cards] lead " + TO + " Q p2",    // no such count
      "[5-2 cards] lead " + TO + " Q p2",  // falling range
      "[2-8 cards] lead " + TO + " Q p2",  // written 2+
      "[1 cards] lead " + TO + " Q p2",    // one card
      "[2 card] lead " + TO + " Q p2",     // two cards
      "[9 cards] lead " + TO + " Q p2",
      "{A} | {K} lead " + TO + " Q p2",
      "{A |} lead " + TO + " Q p2",
      "{A 8} lead " + TO + " Q p7",        // priority beyond 6
      "{A 8} lead " + TO + " Q p",
      "{A 8} lead " + TO + " Q p22",
      "{A 8} lead " + TO + " Z p2",        // unknown card
      "{A 8} lead " + TO + " p2",
      "{A 8} lead -> Q p2",                // no arrow
      "{A 8} lead " + TO + "Q p2",
      "{A 8} lead " + TO + " Q p2 ",       // something after the row
      "{A 8} lead " + TO + " Q p2; follow " + TO + " Q",
      "lead {A 8} " + TO + " Q p2",        // tests out of order
      "follow lead " + TO + " Q",
      "top 9 follow " + TO + " Q",
      "{A 8} {K} lead " + TO + " Q p2",
      "top X " + TO + " Q",
      "top " + TO + " Q",
      "top" + NE + " " + TO + " Q",
      "{A 8} or {K} lead " + TO + " Q p2",  // either-or is not used by the table
  };
  for (const std::string& row : bad)
    EXPECT_THROW(ParseRaspRow(row, IndexOf("A K J 10 8")), std::invalid_argument) << row;
}

TEST(RaspNotation, FileFaultsNameFileAndLine) {
  const std::string row = "    {A} lead " + TO + " Q p2\n";
  struct Case {
    std::string text;
    int line;
  };
  const std::vector<Case> cases = {
      {"# rows\n\nK Q:\n    {A} lede " + TO + " Q p2\n", 4},      // a mistyped row
      {"    {A} lead " + TO + " Q p2\n", 1},                      // a row before any heading
      {"K Q\n" + row, 1},                                         // a heading without colon
      {"K Q:\n" + row + "\nQ K:\n" + row, 4},                     // ranks out of order
      {"K Q:\n" + row + "K Q:\n" + row, 3},                       // the same holding twice
      {"K Q:\n\nQ J:\n" + row, 1},                                // a block without rows
      {"K Q:\n" + row + "Q J:\n", 3},                             // the last block without rows
      {"K Q:\n" + row + "\t{} lead " + TO + " K p0\n", 3},        // a tab
      {"K Q:\n" + row + "    {} lead " + TO + " K p0 \n", 3},     // a blank at the end
      {"K Q:\n" + row + "    " + TO + " (no card) p0\n", 3},      // no card outside the void
      {":\n" + row, 1},                                           // the void is written void
  };
  for (const Case& c : cases) {
    try {
      ParseRaspRuleFile(c.text, "some-rules.txt");
      ADD_FAILURE() << "accepted: " << c.text;
    } catch (const TRaspNotationError& e) {
      EXPECT_EQ(e.File, "some-rules.txt");
      EXPECT_EQ(e.Line, c.line) << c.text << e.what();
      EXPECT_EQ(std::string(e.what()).rfind("some-rules.txt:" + std::to_string(c.line) + ": ", 0), 0u)
          << e.what();
    }
  }
}

TEST(RaspNotation, AFileOfBlocks) {
  const std::string text = "# comment\r\n\r\nA K:\r\n    [2+ cards] top # " + TO + " K p6\r\n" +
                           "    top" + NE + "# " + TO + " K\r\n\r\nvoid:\r\n    " + TO + " (no card) p0";
  const std::vector<TRaspParsedBlock> blocks = ParseRaspRuleFile(text, "x.txt");
  ASSERT_EQ(blocks.size(), 2u);
  EXPECT_EQ(blocks[0].Own, IndexOf("A K"));
  EXPECT_EQ(blocks[0].Own, 220);
  EXPECT_EQ(blocks[0].Line, 3);
  EXPECT_EQ(blocks[0].Rows.size(), 2u);
  EXPECT_EQ(blocks[1].Own, HoldingVoid);
  EXPECT_EQ(blocks[1].OwnMask, 0);
  EXPECT_EQ(blocks[1].Rows.size(), 1u);
}
