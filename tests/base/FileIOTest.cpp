#include "base/FileIO.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;

class FileIOTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("morv_fileio_" + std::to_string(::getpid()));
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  fs::path dir;
};

TEST_F(FileIOTest, WriteReplacesWholeAndLeavesNoTemporary) {
  const std::string path = (dir / "data.txt").string();
  ASSERT_TRUE(WriteFileAtomic(path, "old contents\r\n"));
  ASSERT_TRUE(WriteFileAtomic(path, std::string("new\0bytes", 9)));
  EXPECT_EQ(ReadFileBytes(path), std::string("new\0bytes", 9));
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

TEST_F(FileIOTest, FailedWriteKeepsOldFile) {
  const std::string path = (dir / "data.txt").string();
  ASSERT_TRUE(WriteFileAtomic(path, "keep me"));
  // A directory where the temporary file must go makes the write fail.
  fs::create_directory(path + ".new~");
  EXPECT_FALSE(WriteFileAtomic(path, "lost"));
  EXPECT_EQ(ReadFileBytes(path), "keep me");
  EXPECT_FALSE(WriteFileAtomic((dir / "missing" / "x").string(), "y"));
  EXPECT_FALSE(ReadFileBytes((dir / "nothing").string()).has_value());
}

TEST_F(FileIOTest, ReplacingKeepsTheModeOfTheOldFile) {
  const std::string path = (dir / "private.txt").string();
  ASSERT_TRUE(WriteFileAtomic(path, "one"));
  for (const fs::perms mode : {fs::perms(0600), fs::perms(0640), fs::perms(0444)}) {
    fs::permissions(path, mode);
    ASSERT_TRUE(WriteFileAtomic(path, "two"));
    EXPECT_EQ(fs::status(path).permissions(), mode);
    EXPECT_EQ(ReadFileBytes(path), "two");
  }
}

TEST_F(FileIOTest, ALinkIsFollowedAndStays) {
  fs::create_directories(dir / "real");
  const fs::path target = dir / "real" / "data.txt";
  ASSERT_TRUE(WriteFileAtomic(target.string(), "old"));
  fs::permissions(target, fs::perms(0600));
  struct Case {
    const char* what;
    fs::path link;
    fs::path pointsTo;
  };
  const Case cases[] = {
      {"absolute", dir / "abs.txt", target},
      {"relative", dir / "rel.txt", fs::path("real") / "data.txt"},
      {"a link to a link", dir / "twice.txt", dir / "abs.txt"},
  };
  for (const Case& c : cases) {
    fs::create_symlink(c.pointsTo, c.link);
    ASSERT_TRUE(WriteFileAtomic(c.link.string(), c.what)) << c.what;
    EXPECT_TRUE(fs::is_symlink(c.link)) << c.what;
    EXPECT_EQ(fs::read_symlink(c.link), c.pointsTo) << c.what;
    EXPECT_EQ(ReadFileBytes(target.string()), c.what) << c.what;
    EXPECT_EQ(fs::status(target).permissions(), fs::perms(0600)) << c.what;
  }
  // The temporary file goes beside the target, not beside the link.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir / "real"), fs::directory_iterator()), 1);
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 4);
  // A link whose target is missing makes the target.
  fs::create_symlink("new.txt", dir / "dangling.txt");
  ASSERT_TRUE(WriteFileAtomic((dir / "dangling.txt").string(), "made"));
  EXPECT_TRUE(fs::is_symlink(dir / "dangling.txt"));
  EXPECT_EQ(ReadFileBytes((dir / "new.txt").string()), "made");
  // A loop of links is written through nowhere.
  fs::create_symlink("loop2", dir / "loop1");
  fs::create_symlink("loop1", dir / "loop2");
  EXPECT_FALSE(WriteFileAtomic((dir / "loop1").string(), "x"));
  EXPECT_TRUE(fs::is_symlink(dir / "loop1"));
}

TEST_F(FileIOTest, AFailureAtAnyStepKeepsTheOldFileWhole) {
  const std::string path = (dir / "data.txt").string();
  ASSERT_TRUE(WriteFileAtomic(path, "keep me"));
  std::vector<TWriteStep> asked;
  for (const TWriteStep broken : {TWriteStep::Create, TWriteStep::Write, TWriteStep::Flush,
                                  TWriteStep::Close, TWriteStep::Rename}) {
    asked.clear();
    WriteFaultHook = [&](const std::string& p, TWriteStep step) {
      EXPECT_EQ(p, path);
      asked.push_back(step);
      return step == broken;
    };
    EXPECT_FALSE(WriteFileAtomic(path, "lost"));
    WriteFaultHook = nullptr;
    EXPECT_EQ(asked.back(), broken);
    EXPECT_EQ(ReadFileBytes(path), "keep me");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
  }
  // A whole write asks every step once, in order.
  WriteFaultHook = [&](const std::string&, TWriteStep step) {
    asked.push_back(step);
    return false;
  };
  asked.clear();
  EXPECT_TRUE(WriteFileAtomic(path, "new"));
  WriteFaultHook = nullptr;
  EXPECT_EQ(asked, (std::vector<TWriteStep>{TWriteStep::Create, TWriteStep::Write, TWriteStep::Flush,
                                            TWriteStep::Close, TWriteStep::Rename}));
  EXPECT_EQ(ReadFileBytes(path), "new");
}

TEST_F(FileIOTest, DamagedFilesAreSetAsideUnderFreeNames) {
  const std::string path = (dir / "data.txt").string();
  for (const char* text : {"first", "second", "third"}) {
    ASSERT_TRUE(WriteFileAtomic(path, text));
    ASSERT_TRUE(SetFileAside(path));
    EXPECT_FALSE(fs::exists(path));
  }
  EXPECT_EQ(ReadFileBytes(path + ".bad"), "first");
  EXPECT_EQ(ReadFileBytes(path + ".bad2"), "second");
  EXPECT_EQ(ReadFileBytes(path + ".bad3"), "third");
  EXPECT_FALSE(SetFileAside(path));  // nothing left to move
  // Through a link the target moves and the link stays for the new file.
  ASSERT_TRUE(WriteFileAtomic((dir / "t.txt").string(), "target"));
  fs::create_symlink("t.txt", dir / "l.txt");
  ASSERT_TRUE(SetFileAside((dir / "l.txt").string()));
  EXPECT_TRUE(fs::is_symlink(dir / "l.txt"));
  EXPECT_EQ(ReadFileBytes((dir / "t.txt.bad").string()), "target");
}

TEST(SplitLines, EndingsOfBothKinds) {
  using V = std::vector<std::string>;
  EXPECT_EQ(SplitLines(""), V{});
  EXPECT_EQ(SplitLines("a\r\nb\nc"), (V{"a", "b", "c"}));
  EXPECT_EQ(SplitLines("a\r\n\r\n"), (V{"a", ""}));
  EXPECT_EQ(SplitLines("\n"), V{""});
  EXPECT_EQ(JoinLinesCrLf({"a", ""}), "a\r\n\r\n");
  EXPECT_EQ(SplitLines(JoinLinesCrLf({"x", "y z"})), (V{"x", "y z"}));
}

}  // namespace
