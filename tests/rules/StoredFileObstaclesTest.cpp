// Something other than a file where a stored file should be: a FIFO (with a
// writer holding it open, so a read of it would wait for good), a folder
// with something in it, a read-only folder. Every stored file the program
// reads and replaces meets each: the program never hangs, leaves the thing
// as it was, loses none of the other files, lets go of the folder's lock,
// and says it once. A folder where the files cannot be written at all (as
// root ignores a folder's modes, broken here through the write hook) is
// said once too, by the writers a player may call again and again.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "base/FileIO.h"
#include "files/HistoryFiles.h"
#include "files/NewsChatFiles.h"
#include "files/PlayersFile.h"
#include "files/RadioFiles.h"
#include "files/SaveFailures.h"
#include "files/Settings.h"
#include "base/Words.h"
#include "deal/EndOfDeal.h"
#include "rules/StatFile.h"
#include "tests/deal/DealWorld.h"

namespace {

namespace fs = std::filesystem;

enum class TObstacle { Fifo, Folder, ReadOnlyFolder };

const char* NameOf(TObstacle o) {
  return o == TObstacle::Fifo ? "a FIFO" : o == TObstacle::Folder ? "a folder" : "a read-only folder";
}

// Every stored file in its folder: the program's in the program folder, the
// shared ones in the folder above it.
class StoredFileObstacles : public DealWorld {
 protected:
  void SetUp() override {
    DealWorld::SetUp();
    Messages.clear();
    fs::create_directories(Dir / "prog");
    ExeDir = (Dir / "prog").string() + "/";
    SetHistoryPaths();
    LangIndex = 0;
    PlayersFileBadLayout = PlayersFileMissing = PlayersFileCorrupt = 0;
    PlayersFileBadAttr = 0;
    UnsavedFilesSaid.clear();
    UpdateLockWaitMs = 0;
    ASSERT_TRUE(WriteFileAtomic(ExeDir + ClubFileName, PlayersFileText(MakeNewPlayersFile('0', "std"))));
    LoadOptions();
    SaveOptions();
    ASSERT_TRUE(WriteFileAtomic(StatFilePath(), StatFileText(TStatValues{})));
    std::array<HisStr, 5> rows{};
    rows[1] = {"Tester", 3, 12, 1.5};
    AppendHistory(1, rows);
    NewsNumber = 7;
    ASSERT_TRUE(SaveNewsIni());
    ChatTopNumber = 40;
    ChatNewestAtBottom = 0;
    AutoChat = 0;
    ASSERT_TRUE(SaveChatIni());
    SetRadioDefaults(Radio);
    ASSERT_TRUE(SaveRadioIni());
    ASSERT_TRUE(Messages.empty()) << Messages[0];
    for (const std::string& path : Paths()) {
      const auto bytes = ReadFileBytes(path);
      ASSERT_TRUE(bytes) << path;
      stored_[path] = *bytes;
    }
  }

  void TearDown() override {
    if (writer_ >= 0) ::close(writer_);
    writer_ = -1;
    UpdateLockWaitMs = UpdateLockDefaultWaitMs;
    std::error_code ec;
    for (const auto& entry : fs::recursive_directory_iterator(Dir, ec))
      if (entry.is_directory()) fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ec);
    DealWorld::TearDown();
  }

  std::vector<std::string> Paths() const {
    return {ExeDir + ClubFileName,       ExeDir + SettingsFileName,        StatFilePath(), HistoryFileName(1),
            ParentOfExeDir() + "ZorNewsZor.ini", ParentOfExeDir() + "ZorChatZor.ini",
            ParentOfExeDir() + RadioIniName};
  }

  // Puts the obstacle where the file at path was.
  void Place(TObstacle o, const std::string& path) {
    ASSERT_TRUE(fs::remove(path));
    if (o == TObstacle::Fifo) {
      ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
      // A writer holds it open: a reader that opens it gets no end.
      writer_ = ::open(path.c_str(), O_RDWR | O_NONBLOCK);
      ASSERT_GE(writer_, 0);
      ASSERT_EQ(::write(writer_, "x", 1), 1);
      return;
    }
    fs::create_directory(path);
    ASSERT_TRUE(WriteFileAtomic(path + "/inside", "kept"));
    if (o == TObstacle::ReadOnlyFolder) fs::permissions(path, fs::perms(0555));
  }

  // The obstacle is as it was placed.
  void ExpectUntouched(TObstacle o, const std::string& path, const std::string& what) {
    std::error_code ec;
    const fs::file_status st = fs::symlink_status(path, ec);
    if (o == TObstacle::Fifo) {
      EXPECT_EQ(st.type(), fs::file_type::fifo) << what;
    } else {
      EXPECT_EQ(st.type(), fs::file_type::directory) << what;
      EXPECT_EQ(ReadFileBytes(path + "/inside"), "kept") << what;
    }
    EXPECT_FALSE(fs::exists(fs::symlink_status(path + ".bad", ec))) << what;
  }

  // Every file but the one at skip holds what it held.
  void ExpectOthersKept(const std::string& skip, const std::string& what) {
    for (const auto& [path, bytes] : stored_)
      if (path != skip) EXPECT_EQ(ReadFileBytes(path), bytes) << what << ": " << path;
  }

  std::map<std::string, std::string> stored_;
  int writer_ = -1;
};

struct TStoredFile {
  const char* What;
  std::function<std::string()> Path;
  // What the program does with the file, as it does it; then what it said.
  std::function<void()> Use;
  std::function<std::vector<UText>(const std::string& path)> Said;
};

std::vector<TStoredFile> StoredFiles() {
  const auto incorrect = [](const std::string& path) {
    return std::vector<UText>{LangText(TxtIncorrectFile) + " \"" + path + "\"!"};
  };
  const auto unsaved = [](const std::string& path) {
    return std::vector<UText>{LangText(TxtDiskWriteError) + "\n\r" + path};
  };
  return {
      {"players", [] { return ExeDir + ClubFileName; },
       [] {
         const std::string path = ExeDir + ClubFileName;
         SavePlayer(MakePlayerLine("Tester", 1.5, 3, 12, EncodePassword("pw"), "0202"), path);
         SavePlayer(MakePlayerLine("Other", 1.5, 3, 12, EncodePassword("pw"), "0202"), path);
       },
       // Each save that found no file it could read says so.
       [incorrect](const std::string& path) {
         std::vector<UText> twice = incorrect(path);
         twice.push_back(twice[0]);
         return twice;
       }},
      {"settings", [] { return ExeDir + SettingsFileName; },
       [] {
         LoadOptions();
         SaveOptions();
         SaveOptions();
       },
       [](const std::string&) { return std::vector<UText>{LangText(TxtCannotSaveOptions)}; }},
      {"statistics", [] { return StatFilePath(); },
       [] {
         for (int deal = 0; deal < 2; ++deal) {
           GameState().Contract = 0;
           GameState().Tricks = {0, 4, 3, 3};
           EndOfDeal();
         }
       },
       [](const std::string&) { return std::vector<UText>{LangText(TxtDiskWriteError)}; }},
      {"history", [] { return HistoryFileName(1); },
       [] {
         std::array<HisStr, 5> rows{};
         rows[1] = {"Tester", 5, -20, 1.25};
         AppendHistory(1, rows);
       },
       [](const std::string&) { return std::vector<UText>{LangText(TxtCannotSaveHistory)}; }},
      {"news", [] { return ParentOfExeDir() + "ZorNewsZor.ini"; },
       [] {
         (void)ReadStoredNewsNumber();
         NewsNumber = 8;
         SaveNewsIni();
         SaveNewsIni();
       },
       unsaved},
      {"chat", [] { return ParentOfExeDir() + "ZorChatZor.ini"; },
       [] {
         (void)ReadChatIni();
         ChatTopNumber = 41;
         SaveChatIni();
         AutoChat = 1;
         SaveChatIni();
       },
       unsaved},
      {"radio", [] { return ParentOfExeDir() + RadioIniName; },
       [] {
         LoadRadioIni(Radio);
         Radio.Volume = 30;
         SaveRadioIni();
         SaveRadioIni();
       },
       unsaved},
  };
}

TEST_F(StoredFileObstacles, WhatIsNoFileInAStoredFilesPlaceIsLeftAloneAndSaidOnce) {
  const std::vector<TStoredFile> files = StoredFiles();
  for (const TStoredFile& file : files) {
    for (const TObstacle o : {TObstacle::Fifo, TObstacle::Folder, TObstacle::ReadOnlyFolder}) {
      const std::string what = std::string(file.What) + " file, " + NameOf(o);
      // Each case on a fresh set of files.
      TearDown();
      SetUp();
      const std::string path = file.Path();
      Place(o, path);
      file.Use();
      EXPECT_EQ(Messages, file.Said(path)) << what;
      ExpectUntouched(o, path, what);
      ExpectOthersKept(path, what);
      // Nothing holds the folders' lock any more: another copy's update
      // goes on without waiting.
      const TUpdateLock program(ExeDir + ClubFileName);
      EXPECT_FALSE(program.TimedOut()) << what;
    }
  }
}

// A folder the files cannot be written to (read-only, or a full disk): the
// writers a player may call again and again say it once, the others at each
// failed save, and every file keeps what it held; once a save works again,
// the next failure is said again.
TEST_F(StoredFileObstacles, AFolderThatTakesNoWriteIsSaidOnce) {
  struct TCase {
    const char* What;
    std::string Path;
    std::function<bool()> Save;
    UText Said;
  };
  const TCase cases[] = {
      {"settings", ExeDir + SettingsFileName, [] {
         SaveOptions();
         return UnsavedFilesSaid.count(ExeDir + SettingsFileName) == 0;
       },
       LangText(TxtCannotSaveOptions)},
      {"news", ParentOfExeDir() + "ZorNewsZor.ini", [] { return SaveNewsIni(); },
       LangText(TxtDiskWriteError) + "\n\r" + ParentOfExeDir() + "ZorNewsZor.ini"},
      {"chat", ParentOfExeDir() + "ZorChatZor.ini", [] { return SaveChatIni(); },
       LangText(TxtDiskWriteError) + "\n\r" + ParentOfExeDir() + "ZorChatZor.ini"},
      {"radio", ParentOfExeDir() + RadioIniName, [] { return SaveRadioIni(); },
       LangText(TxtDiskWriteError) + "\n\r" + ParentOfExeDir() + RadioIniName},
  };
  for (const TCase& c : cases) {
    Messages.clear();
    WriteFaultHook = [&c](const std::string& p, TWriteStep step) { return p == c.Path && step == TWriteStep::Create; };
    EXPECT_FALSE(c.Save()) << c.What;
    EXPECT_FALSE(c.Save()) << c.What;
    EXPECT_EQ(Messages, std::vector<UText>{c.Said}) << c.What;
    ExpectOthersKept("", c.What);
    // Saved again, and broken again: said again.
    WriteFaultHook = nullptr;
    EXPECT_TRUE(c.Save()) << c.What;
    WriteFaultHook = [&c](const std::string& p, TWriteStep step) { return p == c.Path && step == TWriteStep::Rename; };
    EXPECT_FALSE(c.Save()) << c.What;
    WriteFaultHook = nullptr;
    EXPECT_EQ(Messages, std::vector<UText>(2, c.Said)) << c.What;
    stored_[c.Path] = ReadFileBytes(c.Path).value_or("");
  }
}

}  // namespace
