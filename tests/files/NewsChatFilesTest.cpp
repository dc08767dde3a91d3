// The folder above the program folder and the news and chat state files
// kept there: the news number a page announces, the files' defaults when
// missing or damaged, and what they hold after a write.
#include "files/NewsChatFiles.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "base/FileIO.h"

namespace {

namespace fs = std::filesystem;

// ExeDir is global and read by ParentOfExeDir, so it is saved first and put back after the loop;
// EXPECT_EQ does not leave the test early, so a failed case still reaches the restore.
TEST(ParentOfExeDir, CutsAfterTheSlashBeforeTheLastOne) {
  const UText saved = ExeDir;
  const std::pair<const char*, const char*> cases[] = {
      {"/games/cards/", "/games/"}, {"/games/cards", "/games/"}, {"/cards/", "/"}, {"/", "/"}, {"", ""},
      {"cards/", "cards/"}};
  // Traced: "/games/cards/" drops "cards/" to give "/games/", and "/games/cards" drops "cards"
  // likewise; "cards/" has no slash before its last one and comes back whole, as do "/" and "".
  for (const auto& [exe, parent] : cases) {
    ExeDir = exe;
    EXPECT_EQ(ParentOfExeDir(), parent) << exe;
  }
  ExeDir = saved;
}

TEST(NewsNumberInPage, FiveCharactersAfterTheFirstMarker) {
  // The last two rows show that only the first marker is read (7, not 99) and that a minus sign
  // inside the five characters gives a negative number.
  const std::pair<const char*, int32_t> cases[] = {
      {"news ZorNews00042 more", 42},
      {"ZorNews00043", 43},
      {"ZorNews   42", 42},     // leading blanks
      {"ZorNews42", 42},        // fewer at the very end
      {"ZorNews42\r\nnext", 0},  // a line break is no digit
      {"ZorNewsabcde", 0},
      {"no marker 00042", 0},
      {"ZorNews00007 ZorNews00099", 7},
      {"ZorNews-0001", -1},
  };
  for (const auto& [page, number] : cases) EXPECT_EQ(NewsNumberInPage(page), number) << page;
}

class StateFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved = ExeDir;
    // The seed and the test name make the folder differ between tests and between runs, so tests
    // sharing a temp folder do not see each other's files.
    root = fs::temp_directory_path() /
           ("morv-newschat-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root);
    fs::create_directories(root / "prog");
    // The state files live one folder above ExeDir, so ExeDir points at root/prog and they land in
    // root itself.
    ExeDir = (root / "prog").string() + "/";
    // These globals are what the saves write, so they are zeroed so that values left by an earlier
    // test cannot reach a file.
    NewsNumber = ChatTopNumber = 0;
    ChatNewestAtBottom = AutoChat = 0;
  }
  void TearDown() override {
    ExeDir = saved;
    fs::remove_all(root);
  }
  std::string Above(const char* name) const { return (root / name).string(); }
  std::string Read(const char* name) const { return ReadFileBytes(Above(name)).value_or("<none>"); }
  void Write(const char* name, const std::string& text) { ASSERT_TRUE(WriteFileAtomic(Above(name), text)); }

  UText saved;
  fs::path root;
};

TEST_F(StateFilesTest, AMissingChatFileIsMadeWithItsDefaults) {
  const TChatIni ini = ReadChatIni();
  EXPECT_EQ(ini.TopNumber, 1);
  EXPECT_FALSE(ini.NewestAtBottom);
  EXPECT_FALSE(ini.AutoOpen);
  EXPECT_EQ(Read("ZorChatZor.ini"), "1\r\n0\r\n0\r\n");
  EXPECT_FALSE(fs::exists(root / "prog" / "ZorChatZor.ini"));
}

TEST_F(StateFilesTest, OnlyAnExactOneSwitchesAChatOptionOn) {
  // The trailing blank in "1 " is why NewsNumberInPage's neighbour reads the second option as off.
  Write("ZorChatZor.ini", "17\r\n1 \r\n1\r\n");
  TChatIni ini = ReadChatIni();
  EXPECT_EQ(ini.TopNumber, 17);
  EXPECT_FALSE(ini.NewestAtBottom);
  EXPECT_TRUE(ini.AutoOpen);
  Write("ZorChatZor.ini", "garbage\n1\n");
  ini = ReadChatIni();
  EXPECT_EQ(ini.TopNumber, 0);
  EXPECT_TRUE(ini.NewestAtBottom);
  EXPECT_FALSE(ini.AutoOpen);
  // A damaged file is read, never replaced by the defaults.
  EXPECT_EQ(Read("ZorChatZor.ini"), "garbage\n1\n");
}

TEST_F(StateFilesTest, WritesHoldTheStateOneValueALine) {
  // The largest int32_t value, so the widest top number is written in full and read back.
  ChatTopNumber = 2147483647;
  ChatNewestAtBottom = 1;
  AutoChat = 0;
  ASSERT_TRUE(SaveChatIni());
  EXPECT_EQ(Read("ZorChatZor.ini"), "2147483647\r\n1\r\n0\r\n");
  const TChatIni ini = ReadChatIni();
  EXPECT_EQ(ini.TopNumber, 2147483647);
  EXPECT_TRUE(ini.NewestAtBottom);

  EXPECT_EQ(ReadStoredNewsNumber(), 0);  // no file
  NewsNumber = 43;
  ASSERT_TRUE(SaveNewsIni());
  EXPECT_EQ(Read("ZorNewsZor.ini"), "43\r\n");
  EXPECT_EQ(ReadStoredNewsNumber(), 43);
  Write("ZorNewsZor.ini", "4x3\r\n");
  EXPECT_EQ(ReadStoredNewsNumber(), 0);
}

TEST_F(StateFilesTest, AFolderThatCannotBeWrittenFailsQuietly) {
  // The "missing" folder is never made, so every write there fails.
  ExeDir = (root / "missing" / "prog").string() + "/";
  NewsNumber = 5;
  EXPECT_FALSE(SaveNewsIni());
  EXPECT_FALSE(SaveChatIni());
  EXPECT_EQ(ReadChatIni().TopNumber, 0);
  EXPECT_EQ(ReadStoredNewsNumber(), 0);
}

}  // namespace
