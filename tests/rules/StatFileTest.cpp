#include "rules/StatFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "base/FileIO.h"
#include "base/Words.h"
#include "deal/EndOfDeal.h"
#include "files/SaveFailures.h"
#include "tests/deal/DealWorld.h"
#include "tests/support/FolderLock.h"

namespace {

TEST(StatChecksum, Rule) {
  EXPECT_EQ(StatChecksum(""), 0);
  EXPECT_EQ(StatChecksum("abc"), 297);  // 97 ^ 196 ^ 396
  // Position 31 rotates by 31 bits, position 32 by none again.
  const std::string s = std::string(31, '\0') + "\x01\x01";
  EXPECT_EQ(StatChecksum(s), static_cast<int32_t>(0x80000000u ^ 1u));
  // A byte rotated past the top comes back at the bottom.
  const std::string t = std::string(30, '\0') + "\xFF";
  EXPECT_EQ(static_cast<uint32_t>(StatChecksum(t)), (0xFFu << 30) | (0xFFu >> 2));
}

TEST(StatFile, TextOfZeros) {
  const AnsiText text = StatFileText(TStatValues{});
  std::string expected;
  for (int i = 0; i < 15; ++i) expected += "0\r\n";
  expected += std::to_string(StatChecksum(std::string(15, '0'))) + "\r\n";
  EXPECT_EQ(text, expected);
  EXPECT_TRUE(StatFileTextValid(text));
  EXPECT_EQ(StatNumberText(42), "42");
  EXPECT_EQ(StatNumberText(-3.5), "-3.5");
  EXPECT_EQ(StatNumberText(1.0 / 3), "0.333333333333333");
}

using StatFileOnDisk = DealWorld;

TEST_F(StatFileOnDisk, CheckReportsMissingAndDamagedFiles) {
  LangIndex = 0;
  CheckStatFile();
  ASSERT_EQ(Messages.size(), 1u);  // missing
  EXPECT_EQ(Messages[0], "Statistics file is invalid!");

  TStatValues v{};
  v[1] = 12.5;
  v[3] = 4;
  v[13] = 1234;
  ASSERT_TRUE(WriteFileAtomic(StatFilePath(), StatFileText(v)));
  Messages.clear();
  CheckStatFile();
  EXPECT_TRUE(Messages.empty());
  EXPECT_EQ(*ReadStatFile(StatFilePath()), v);

  // One changed digit of any of the first 15 lines, and a line 16 that is
  // no number, are both reported.
  const AnsiText good = StatFileText(v);
  for (const auto& [from, to] : {std::pair<std::string, std::string>{"1234", "1235"},
                                 {"12.5", "13.5"}}) {
    AnsiText bad = good;
    bad.replace(bad.find(from), from.size(), to);
    ASSERT_TRUE(WriteFileAtomic(StatFilePath(), bad));
    Messages.clear();
    CheckStatFile();
    EXPECT_EQ(Messages.size(), 1u) << to;
  }
  auto lines = SplitLines(good);
  lines[15] = "check";
  ASSERT_TRUE(WriteFileAtomic(StatFilePath(), JoinLinesCrLf(lines)));
  Messages.clear();
  CheckStatFile();
  EXPECT_EQ(Messages.size(), 1u);
}

TEST_F(StatFileOnDisk, EndOfDealCountsLocalDeals) {
  // A missing file is started from zeros; the player's misère loss goes to
  // the losses of his own misères.
  GameState().Contract = BidMisere;
  GameState().Declarer = 3;
  GameState().Tricks = {0, 4, 4, 2};
  GameState().DealNumber = 7;
  GameState().Phase = PhaseDealOver;
  EndOfDeal();
  EXPECT_EQ(GameState().Phase, PhaseResult);
  auto stats = ReadStatFile(StatFilePath());
  ASSERT_TRUE(stats);
  EXPECT_EQ((*stats)[StatMisereOwn], 0);
  EXPECT_NEAR((*stats)[StatMisereOwn + 1], -DealScores()[3].Balance, 1e-9);
  EXPECT_EQ((*stats)[StatMisereOwn + 2], 1);
  EXPECT_TRUE(StatFileTextValid(*ReadFileBytes(StatFilePath())));
  EXPECT_TRUE(Port.Has("Sound WKoBadX"));
  EXPECT_TRUE(GameState().SessionMayEnd);

  // An all-pass deal of 4/3/3 tricks: the player gains a third of ten.
  GameState() = TGameState{};
  DealResult() = TDealResult{};
  GameState().Contract = 0;
  GameState().Tricks = {0, 4, 3, 3};
  Port.Calls.clear();
  EndOfDeal();
  stats = ReadStatFile(StatFilePath());
  EXPECT_NEAR((*stats)[StatAllPass], 10.0 / 3, 1e-9);
  EXPECT_EQ((*stats)[StatAllPass + 1], 0);
  EXPECT_EQ((*stats)[StatAllPass + 2], 1);
  EXPECT_EQ((*stats)[StatMisereOwn + 2], 1);
  EXPECT_TRUE(Port.Has("Sound WKoGutX"));

  // Network deals are not counted.
  NetGame = 1;
  NetRole() = 2;
  EndOfDeal();
  EXPECT_EQ((*ReadStatFile(StatFilePath()))[StatAllPass + 2], 1);
}

// The numbers a deal brings (a balance is whole or a third off whole, a
// gain or a loss of either side), added to counts small and as large as
// fifteen digits hold: after every deal the file passes the start's check
// without a word, nothing is set aside, and what it holds, read and written
// again, is the same file.
TEST_F(StatFileOnDisk, EveryCountIsReadBackAsWritten) {
  LangIndex = 0;
  TStatValues large{};
  for (int i = 1; i <= 15; ++i) large[static_cast<size_t>(i)] = i % 3 == 0 ? 99999999999998 : 9999999999.66667;
  const double balances[] = {10.0 / 3, -10.0 / 3, 2.0 / 3, -1.0 / 3, 0, 250, -1234.0 - 2.0 / 3, 0.5};
  for (const TStatValues& start : {TStatValues{}, large}) {
    ASSERT_TRUE(WriteFileAtomic(StatFilePath(), StatFileText(start)));
    TStatValues want = start;
    for (const uint8_t contract : {0, 16, 7}) {
      for (const bool own : {true, false}) {
        for (const double balance : balances) {
          Messages.clear();
          ASSERT_TRUE(AddDealToStatFile(contract, own, balance));
          const int group = contract == 0 ? StatAllPass : contract == 16 ? (own ? StatMisereOwn : StatMisereOther)
                                                                        : (own ? StatContractOwn : StatContractOther);
          want[static_cast<size_t>(balance > 0 ? group : group + 1)] += balance > 0 ? balance : -balance;
          want[static_cast<size_t>(group + 2)] += 1;
          const auto bytes = ReadFileBytes(StatFilePath());
          ASSERT_TRUE(bytes);
          EXPECT_TRUE(StatFileTextValid(*bytes)) << *bytes;
          EXPECT_EQ(StatFileText(StatValuesOf(*bytes)), *bytes);
          const TStatValues read = StatValuesOf(*bytes);
          for (size_t i = 1; i <= 15; ++i) EXPECT_NEAR(read[i], want[i], 1e-9 * std::max(1.0, want[i])) << i;
          CheckStatFile();
          EXPECT_TRUE(Messages.empty()) << balance;
        }
      }
    }
    EXPECT_FALSE(std::filesystem::exists(StatFilePath() + ".bad"));
  }
}

TEST_F(StatFileOnDisk, StreakAndMultiplier) {
  Conv().RaspProgression = 2;
  std::vector<int> factors;
  for (int deal = 0; deal < 4; ++deal) {
    GameState().Contract = 0;
    GameState().Tricks = {0, 4, 3, 3};
    EndOfDeal();
    factors.push_back(DealResult().RaspFactor);
  }
  EXPECT_EQ(factors, (std::vector<int>{1, 2, 3, 3}));
  GameState().Contract = 1;
  GameState().Declarer = 1;
  EndOfDeal();
  EXPECT_EQ(Conv().RaspStreak, 0);
  // Capped where it grows: two digits are all the conventions text holds.
  Conv().RaspStreak = 99;
  GameState().Contract = 0;
  EndOfDeal();
  EXPECT_EQ(Conv().RaspStreak, 99);
}

// Said once, not after every deal, until a deal's statistics are written
// again; the next failure after that is said again.
TEST_F(StatFileOnDisk, UnwritableFileIsReportedOnceUntilAWriteWorks) {
  UnsavedFilesSaid.clear();  // an earlier test may have left its report standing
  const auto threeDeals = [] {
    for (int i = 0; i < 3; ++i) {
      GameState().Contract = 0;
      GameState().Tricks = {0, 4, 3, 3};
      EndOfDeal();
      EXPECT_EQ(GameState().Phase, PhaseResult);
    }
  };
  std::filesystem::create_directories(StatFilePath());  // a folder where the file should be
  threeDeals();
  ASSERT_EQ(Messages.size(), 1u);
  EXPECT_EQ(Messages[0], LangText(TxtDiskWriteError));
  EXPECT_TRUE(std::filesystem::is_directory(StatFilePath()));

  std::filesystem::remove(StatFilePath());
  threeDeals();
  EXPECT_EQ(Messages.size(), 1u);
  EXPECT_TRUE(std::filesystem::is_regular_file(StatFilePath()));

  std::filesystem::remove(StatFilePath());
  std::filesystem::create_directories(StatFilePath());
  threeDeals();
  ASSERT_EQ(Messages.size(), 2u);
  EXPECT_EQ(Messages[1], LangText(TxtDiskWriteError));
}

// A file that fails its check is never written over: it is set aside, the
// player is told once, and the counting starts again from this deal.
TEST_F(StatFileOnDisk, DamagedFileIsSetAsideAndStartedAnew) {
  LangIndex = 0;
  TStatValues v{};
  v[StatAllPass] = 50;
  v[StatAllPass + 2] = 9;
  const AnsiText good = StatFileText(v);
  AnsiText changed = good;
  changed.replace(0, 2, "70");  // the gains edited, the sum left
  auto noSum = SplitLines(good);
  noSum[15] = "check";
  const std::pair<const char*, AnsiText> damaged[] = {
      {"a changed number", changed},
      {"a sum that is no number", JoinLinesCrLf(noSum)},
      {"short", "1\r\n2\r\n"},
      {"empty", ""},
  };
  for (const auto& [what, text] : damaged) {
    std::filesystem::remove_all(Dir);
    std::filesystem::create_directories(Dir);
    ASSERT_TRUE(WriteFileAtomic(StatFilePath(), text));
    ASSERT_TRUE(WriteFileAtomic(StatFilePath() + ".bad", "earlier"));
    Messages.clear();
    // The message waits for the player with the folder free for another
    // copy of the program.
    std::vector<bool> lockedAtMessage;
    MessageBoxHook = [&](TMsgIcon, const UText& text) {
      Messages.push_back(text);
      lockedAtMessage.push_back(FolderLocked(Dir.string()));
    };
    for (int deal = 0; deal < 2; ++deal) {
      GameState().Contract = 0;
      GameState().Tricks = {0, 4, 3, 3};
      EndOfDeal();
    }
    ASSERT_EQ(Messages.size(), 1u) << what;
    EXPECT_EQ(Messages[0], "Statistics file is invalid!") << what;
    EXPECT_EQ(lockedAtMessage, std::vector<bool>{false}) << what;
    EXPECT_EQ(ReadFileBytes(StatFilePath() + ".bad"), "earlier") << what;
    EXPECT_EQ(ReadFileBytes(StatFilePath() + ".bad2"), text) << what;
    const auto now = ReadFileBytes(StatFilePath());
    ASSERT_TRUE(now) << what;
    EXPECT_TRUE(StatFileTextValid(*now)) << what;
    EXPECT_EQ(StatValuesOf(*now)[StatAllPass + 2], 2) << what;
  }
  // A sound file goes on counting where it stood.
  ASSERT_TRUE(WriteFileAtomic(StatFilePath(), good));
  Messages.clear();
  EndOfDeal();
  EXPECT_TRUE(Messages.empty());
  EXPECT_EQ((*ReadStatFile(StatFilePath()))[StatAllPass + 2], 10);
}

TEST(StatFileShipped, ValidZeros) {
  const std::string path = std::string(MORV_PROGRAM_DIR) + "/" + StatFileName;
  const auto bytes = ReadFileBytes(path);
  ASSERT_TRUE(bytes) << path;
  EXPECT_TRUE(StatFileTextValid(*bytes));
}

}  // namespace
