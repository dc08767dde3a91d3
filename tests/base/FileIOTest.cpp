#include "base/FileIO.h"

#include <filesystem>
#include <gtest/gtest.h>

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
