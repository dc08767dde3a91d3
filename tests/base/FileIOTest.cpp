#include "base/FileIO.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <set>
#include <fcntl.h>
#include <sys/stat.h>

#include "tests/support/FolderLock.h"
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

class FileIOTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("morv_fileio_" + std::to_string(::getpid()));
    fs::create_directories(dir);
  }
  void TearDown() override {
    SetAsideHook = nullptr;
    UpdateLockWaitMs = UpdateLockDefaultWaitMs;
    fs::remove_all(dir);
  }
  fs::path dir;
};

// The names of the temporaries beside data.txt in the folder.
std::set<std::string> Temporaries(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.path().filename().string().ends_with(".new~")) names.insert(entry.path().filename().string());
  return names;
}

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
  // A folder standing where the file is cannot be replaced by a file.
  fs::create_directory(dir / "folder");
  EXPECT_FALSE(WriteFileAtomic((dir / "folder").string(), "lost"));
  EXPECT_TRUE(fs::is_directory(dir / "folder"));
  EXPECT_TRUE(fs::is_empty(dir / "folder"));
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 2);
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

// Both writers: the plain one and the one that renames under the folder's
// lock.
TEST_F(FileIOTest, AFailureAtAnyStepKeepsTheOldFileWhole) {
  const std::string path = (dir / "data.txt").string();
  for (const auto write : {&WriteFileAtomic, &WriteFileAtomicLocked}) {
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
      EXPECT_FALSE(write(path, "lost"));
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
    EXPECT_TRUE(write(path, "new"));
    WriteFaultHook = nullptr;
    EXPECT_EQ(asked, (std::vector<TWriteStep>{TWriteStep::Create, TWriteStep::Write, TWriteStep::Flush,
                                              TWriteStep::Close, TWriteStep::Rename}));
    EXPECT_EQ(ReadFileBytes(path), "new");
  }
}

// A file judged damaged goes aside only while the path stands for that very
// file with the bytes judged: one saved in its place since (by another
// copy) stays where it is, and so does another file with the same bytes.
// It goes aside as a copy, once: the path keeps it until the next save
// replaces it.
TEST_F(FileIOTest, AFileIsSetAsideOnlyWhileThePathHoldsTheFileJudged) {
  const std::string path = (dir / "data.txt").string();
  ASSERT_TRUE(WriteFileAtomic(path, "damaged"));
  THeldFile held;
  const auto judged = ReadFileBytes(path, held);
  ASSERT_TRUE(WriteFileAtomicLocked(path, "good"));
  EXPECT_FALSE(SetFileAsideIfUnchanged(path, judged, held));
  EXPECT_EQ(ReadFileBytes(path), "good");
  EXPECT_FALSE(fs::exists(path + ".bad"));
  // A file judged unreadable that can be read now stays as well.
  THeldFile good;
  ASSERT_EQ(ReadFileBytes(path, good), "good");
  EXPECT_FALSE(SetFileAsideIfUnchanged(path, std::nullopt, good));
  EXPECT_EQ(ReadFileBytes(path), "good");
  // Another file with the bytes judged is not the file judged.
  ASSERT_TRUE(WriteFileAtomic(path, "damaged"));
  EXPECT_FALSE(SetFileAsideIfUnchanged(path, judged, held));
  EXPECT_FALSE(fs::exists(path + ".bad"));
  const auto again = ReadFileBytes(path, held);
  EXPECT_TRUE(SetFileAsideIfUnchanged(path, again, held));
  EXPECT_EQ(ReadFileBytes(path + ".bad"), "damaged");
  EXPECT_EQ(ReadFileBytes(path), "damaged");
  EXPECT_FALSE(SetFileAsideIfUnchanged(path, again, held));  // aside already
  EXPECT_FALSE(fs::exists(path + ".bad2"));
  ASSERT_TRUE(WriteFileAtomicLocked(path, "saved"));
  EXPECT_EQ(ReadFileBytes(path + ".bad"), "damaged");
  // Another copy that keeps the folder's lock past the wait does not keep
  // a damaged file in place: a save would replace it then, unlocked.
  ASSERT_TRUE(WriteFileAtomic(path, "damaged again"));
  const auto judgedAgain = ReadFileBytes(path, held);
  {
    const TUpdateLock other(path);
    UpdateLockWaitMs = 0;
    EXPECT_TRUE(SetFileAsideIfUnchanged(path, judgedAgain, held));
    UpdateLockWaitMs = UpdateLockDefaultWaitMs;
  }
  EXPECT_EQ(ReadFileBytes(path + ".bad2"), "damaged again");
  EXPECT_EQ(Temporaries(dir), std::set<std::string>{});
}

// The number of the file at path (or 0).
ino_t FileNumber(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

// Writes bytes into the file at path itself, as a writer that saves in
// place does (a text editor, or another program sharing the file).
void OverwriteInPlace(const std::string& path, const std::string& bytes) {
  const ino_t before = FileNumber(path);
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
  ASSERT_EQ(FileNumber(path), before) << path;
  ASSERT_EQ(ReadFileBytes(path), bytes) << path;
}

// What goes aside is a file of its own holding the bytes judged, with the
// mode of the file judged: nothing written to the file afterwards, in place
// or by a rename onto its name, changes it. Read again while it still
// holds those bytes, the file is aside already; the same file overwritten
// with other damage, or another file with the same bytes as a copy aside,
// is damage of its own and goes aside again.
TEST_F(FileIOTest, ASetAsideIsACopyThatNoWriteOfTheFileChanges) {
  const std::string path = (dir / "data.txt").string();
  const auto aside = [&](int k) { return path + ".bad" + (k == 1 ? "" : std::to_string(k)); };
  ASSERT_TRUE(WriteFileAtomic(path, "damaged"));
  fs::permissions(path, fs::perms(0640));
  THeldFile held;
  const auto judged = ReadFileBytes(path, held);
  ASSERT_TRUE(SetFileAsideIfUnchanged(path, judged, held));
  EXPECT_FALSE(fs::equivalent(path, aside(1)));
  EXPECT_EQ(fs::status(aside(1)).permissions(), fs::perms(0640));
  THeldFile reread;
  const auto rereadBytes = ReadFileBytes(path, reread);
  EXPECT_FALSE(SetFileAsideIfUnchanged(path, rereadBytes, reread));  // aside already
  EXPECT_FALSE(fs::exists(aside(2)));

  OverwriteInPlace(path, "another program's good settings");
  EXPECT_EQ(ReadFileBytes(aside(1)), "damaged");
  // The same file, damaged otherwise, is other damage.
  OverwriteInPlace(path, "damaged otherwise");
  const auto otherwise = ReadFileBytes(path, held);
  ASSERT_TRUE(SetFileAsideIfUnchanged(path, otherwise, held));
  EXPECT_EQ(ReadFileBytes(aside(2)), "damaged otherwise");
  ASSERT_TRUE(WriteFileAtomic(path, "saved by a rename"));
  EXPECT_EQ(ReadFileBytes(aside(1)), "damaged");
  EXPECT_EQ(ReadFileBytes(aside(2)), "damaged otherwise");
  // Another file with the bytes of a copy aside is not that copy's file.
  ASSERT_TRUE(WriteFileAtomic(path, "damaged"));
  const auto same = ReadFileBytes(path, held);
  ASSERT_TRUE(SetFileAsideIfUnchanged(path, same, held));
  EXPECT_EQ(ReadFileBytes(aside(3)), "damaged");
  EXPECT_FALSE(SetFileAsideIfUnchanged(path, same, held));  // aside already
  EXPECT_FALSE(fs::exists(aside(4)));
  OverwriteInPlace(path, "good at last");
  for (int k = 1; k <= 3; ++k) EXPECT_NE(FileNumber(aside(k)), FileNumber(path)) << k;
  EXPECT_EQ(ReadFileBytes(aside(1)), "damaged");
  EXPECT_EQ(ReadFileBytes(aside(3)), "damaged");
  EXPECT_EQ(Temporaries(dir), std::set<std::string>{});
}

// Another copy may take the free name between the look and the move or the
// naming of the copy: the file then takes the next name, and what holds
// that name stays.
TEST_F(FileIOTest, ASetAsideNeverLandsOnAFileThatTookItsName) {
  struct Case {
    const char* what;
    TAsideStep taken;  // the step before which the name is taken
    bool judged;       // SetFileAsideIfUnchanged, else SetFileAside
    bool noRename;     // a file system that cannot rename without replacing
  };
  const Case cases[] = {{"moved", TAsideStep::Move, false, false},
                        {"renamed", TAsideStep::Name, true, false},
                        {"linked", TAsideStep::Link, true, true}};
  const std::string path = (dir / "data.txt").string();
  for (const Case& c : cases) {
    ASSERT_TRUE(WriteFileAtomic(path, "damaged"));
    THeldFile held;
    const auto judged = ReadFileBytes(path, held);
    int asked = 0;
    SetAsideHook = [&](const std::string& p, TAsideStep step) {
      EXPECT_EQ(p, path);
      if (step == c.taken && asked++ == 0) EXPECT_TRUE(WriteFileAtomic(path + ".bad", "another copy's"));
      return c.noRename && step == TAsideStep::Name;
    };
    EXPECT_TRUE(c.judged ? SetFileAsideIfUnchanged(path, judged, held) : SetFileAside(path)) << c.what;
    SetAsideHook = nullptr;
    EXPECT_EQ(asked, 2) << c.what;
    EXPECT_EQ(ReadFileBytes(path + ".bad"), "another copy's") << c.what;
    EXPECT_EQ(ReadFileBytes(path + ".bad2"), "damaged") << c.what;
    EXPECT_EQ(ReadFileBytes(path), c.judged ? judged : std::nullopt) << c.what;
    EXPECT_FALSE(fs::exists(path + ".bad3")) << c.what;
    EXPECT_EQ(Temporaries(dir), std::set<std::string>{}) << c.what;
    for (const char* name : {"data.txt", "data.txt.bad", "data.txt.bad2"}) fs::remove(dir / name);
  }
}

// The copy needs no hard link, and where the file system cannot rename
// without replacing, a link names it. A copy that cannot be made whole or
// named leaves nothing behind, and nothing is set aside.
TEST_F(FileIOTest, ACopyThatCannotBeMadeOrNamedLeavesNothing) {
  const std::string path = (dir / "data.txt").string();
  struct Case {
    const char* what;
    std::set<TAsideStep> broken;
    bool aside;
  };
  const Case cases[] = {
      {"no hard links", {TAsideStep::Link}, true},
      {"no rename that replaces nothing", {TAsideStep::Name}, true},
      {"no temporary", {TAsideStep::Copy}, false},
      {"no room for the bytes", {TAsideStep::Fill}, false},
      {"neither way to name it", {TAsideStep::Name, TAsideStep::Link}, false},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(WriteFileAtomic(path, std::string("damaged: ") + c.what));
    THeldFile held;
    const auto judged = ReadFileBytes(path, held);
    SetAsideHook = [&c](const std::string&, TAsideStep step) { return c.broken.contains(step); };
    EXPECT_EQ(SetFileAsideIfUnchanged(path, judged, held), c.aside) << c.what;
    SetAsideHook = nullptr;
    EXPECT_EQ(ReadFileBytes(path + ".bad"), c.aside ? judged : std::nullopt) << c.what;
    EXPECT_EQ(ReadFileBytes(path), judged) << c.what;
    EXPECT_EQ(Temporaries(dir), std::set<std::string>{}) << c.what;
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), c.aside ? 2 : 1) << c.what;
    fs::remove(path + ".bad");
  }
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

// The change time of a file (a rename stamps it).
struct timespec ChangeTime(const std::string& path) {
  struct stat st {};
  EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
  return st.st_ctim;
}

bool Later(const struct timespec& a, const struct timespec& b) {
  return a.tv_sec > b.tv_sec || (a.tv_sec == b.tv_sec && a.tv_nsec > b.tv_nsec);
}

// Returns once the file system's clock has moved past the change time of
// path, so that what is renamed next is told apart from it.
void LetTheClockPass(const fs::path& folder, const std::string& path) {
  const std::string probe = (folder / "clock.probe").string();
  const struct timespec mark = ChangeTime(path);
  do {
    ASSERT_TRUE(WriteFileAtomic(probe, "tick"));
  } while (!Later(ChangeTime(probe), mark));
  fs::remove(probe);
}

// When every name for a set-aside copy is taken, the copy that has been
// aside longest gives way: the file is still set aside and the newest damage
// is kept. How old the damaged files themselves are says nothing of that.
TEST_F(FileIOTest, WhenEveryAsideNameIsTakenTheCopyAsideLongestGoes) {
  const std::string path = (dir / "data.txt").string();
  const auto aside = [&](int k) { return path + ".bad" + (k == 1 ? "" : std::to_string(k)); };
  const auto now = fs::file_time_type::clock::now();
  for (int k = 1; k <= 999; ++k) {
    std::ofstream(path, std::ios::binary) << "copy " << k;
    // The later a file is set aside, the older it was last written: copy
    // 999 was damaged long ago and found only now.
    fs::last_write_time(path, now - std::chrono::hours(k));
    ASSERT_TRUE(SetFileAside(path));
  }
  ASSERT_EQ(ReadFileBytes(aside(999)), "copy 999");
  for (const char* text : {"newest", "newer still"}) {
    LetTheClockPass(dir, aside(1));
    ASSERT_TRUE(WriteFileAtomic(path, text));
    fs::last_write_time(path, now - std::chrono::hours(5000));
    ASSERT_TRUE(SetFileAside(path)) << text;
    EXPECT_FALSE(fs::exists(path));
  }
  EXPECT_EQ(ReadFileBytes(aside(1)), "newest");
  EXPECT_EQ(ReadFileBytes(aside(2)), "newer still");
  EXPECT_EQ(ReadFileBytes(aside(3)), "copy 3");
  EXPECT_EQ(ReadFileBytes(aside(999)), "copy 999");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 999);
  // A file judged damaged without the lock takes the same place.
  LetTheClockPass(dir, aside(2));
  ASSERT_TRUE(WriteFileAtomic(path, "judged"));
  THeldFile held;
  const auto judged = ReadFileBytes(path, held);
  ASSERT_TRUE(SetFileAsideIfUnchanged(path, judged, held));
  EXPECT_EQ(ReadFileBytes(aside(3)), "judged");
  EXPECT_EQ(ReadFileBytes(aside(4)), "copy 4");
}

// A download is streamed to a temporary of its own beside the target, which
// stays as it was until the commit replaces it whole.
TEST_F(FileIOTest, AReplacerStreamsBesideTheTargetAndReplacesItWhole) {
  const std::string path = (dir / "data.bin").string();
  ASSERT_TRUE(WriteFileAtomic(path, "old"));
  fs::permissions(path, fs::perms(0755));  // no stored file is ever a program
  std::string whole;
  {
    TFileReplacer file(path);
    ASSERT_TRUE(file.Ok());
    EXPECT_EQ(Temporaries(dir).size(), 1u);
    for (int piece = 0; piece < 100; ++piece) {
      const std::string text = "piece " + std::to_string(piece) + "\r\n";
      ASSERT_TRUE(file.Write(text.data(), text.size()));
      whole += text;
    }
    EXPECT_EQ(ReadFileBytes(path), "old");
    ASSERT_TRUE(file.Commit());
    EXPECT_FALSE(file.Ok());
  }
  EXPECT_EQ(ReadFileBytes(path), whole);
  EXPECT_EQ(fs::status(path).permissions(), fs::perms(0644));
  EXPECT_EQ(Temporaries(dir), std::set<std::string>{});

  // Given up, by Abort or by going out of scope, it leaves the old file and
  // no temporary.
  {
    TFileReplacer file(path);
    ASSERT_TRUE(file.Write("lost", 4));
    file.Abort();
    EXPECT_EQ(Temporaries(dir), std::set<std::string>{});
    EXPECT_FALSE(file.Write("more", 4));
    EXPECT_FALSE(file.Commit());
  }
  {
    TFileReplacer file(path);
    ASSERT_TRUE(file.Write("lost", 4));
  }
  EXPECT_EQ(Temporaries(dir), std::set<std::string>{});
  EXPECT_EQ(ReadFileBytes(path), whole);

  // A write that fails spoils the whole replacement.
  {
    WriteFaultHook = [](const std::string&, TWriteStep step) { return step == TWriteStep::Write; };
    TFileReplacer file(path);
    EXPECT_FALSE(file.Write("x", 1));
    WriteFaultHook = nullptr;
    EXPECT_FALSE(file.Write("y", 1));
    EXPECT_FALSE(file.Commit());
  }
  EXPECT_EQ(ReadFileBytes(path), whole);
  EXPECT_EQ(Temporaries(dir), std::set<std::string>{});
  // One that cannot be made says so.
  TFileReplacer nowhere((dir / "missing" / "x").string());
  EXPECT_FALSE(nowhere.Ok());
  EXPECT_FALSE(nowhere.Commit());
}

// Two writers of one file at once each have a temporary of their own; each
// commit puts one whole version in place.
TEST_F(FileIOTest, TwoWritersAtOnceEachLeaveAWholeVersion) {
  const std::string path = (dir / "data.txt").string();
  TFileReplacer first(path), second(path);
  ASSERT_TRUE(first.Ok());
  ASSERT_TRUE(second.Ok());
  EXPECT_EQ(Temporaries(dir).size(), 2u);
  ASSERT_TRUE(first.Write("first", 5));
  ASSERT_TRUE(second.Write("second", 6));
  // A save meanwhile leaves the temporaries of live writers alone.
  ASSERT_TRUE(WriteFileAtomic(path, "third"));
  EXPECT_EQ(Temporaries(dir).size(), 2u);
  ASSERT_TRUE(second.Commit());
  EXPECT_EQ(ReadFileBytes(path), "second");
  ASSERT_TRUE(first.Commit());
  EXPECT_EQ(ReadFileBytes(path), "first");
  EXPECT_EQ(Temporaries(dir), std::set<std::string>{});
}

// The temporaries a killed writer left (no writer holds them) go with the
// next save of their file, the single name earlier versions used included;
// other files' temporaries and names that are not ours stay.
TEST_F(FileIOTest, AFilesStaleTemporariesGoWithItsNextSave) {
  const std::string path = (dir / "data.txt").string();
  const char* stale[] = {"data.txt.new~", "data.txt.k3j9a0qz.new~"};
  const char* kept[] = {"other.txt.k3j9a0qz.new~", "data.txt.K3J9A0QZ.new~", "data.txt.k3j9.new~",
                        "xdata.txt.k3j9a0qz.new~"};
  for (const char* name : stale) ASSERT_TRUE(WriteFileAtomic((dir / name).string(), "left over"));
  for (const char* name : kept) ASSERT_TRUE(WriteFileAtomic((dir / name).string(), "not ours"));
  fs::create_directory(dir / "data.txt.zzzzzzzz.new~");  // not a file of ours
  ASSERT_TRUE(WriteFileAtomic(path, "saved"));
  std::set<std::string> left(std::begin(kept), std::end(kept));
  left.insert("data.txt.zzzzzzzz.new~");
  EXPECT_EQ(Temporaries(dir), left);
  EXPECT_EQ(ReadFileBytes(path), "saved");
}

// A name up to the file system's limit of 255 bytes is saved, streamed or
// not: the temporary's name is shortened to fit, never the target's. A
// killed writer's temporary of such a file goes with its next save, while a
// live writer's of another long name that begins alike stays.
TEST_F(FileIOTest, ANameOfUpTo255BytesIsSaved) {
  for (const size_t length : {241u, 242u, 250u, 255u}) {
    const std::string name = std::string(length - 4, 'n') + ".txt";
    const std::string path = (dir / name).string();
    ASSERT_TRUE(WriteFileAtomic(path, "one")) << length;
    EXPECT_EQ(ReadFileBytes(path), "one") << length;
    {
      TFileReplacer file(path);
      ASSERT_TRUE(file.Ok()) << length;
      ASSERT_TRUE(file.Write("two", 3));
      ASSERT_TRUE(file.Commit());
    }
    EXPECT_EQ(ReadFileBytes(path), "two") << length;
    EXPECT_EQ(Temporaries(dir), std::set<std::string>{}) << length;
    fs::remove(path);
  }
  // Letters of two bytes each are never cut in half.
  std::string cyrillic;
  while (cyrillic.size() < 250) cyrillic += "\xD0\xB6";
  const std::string wide = (dir / cyrillic).string();
  {
    TFileReplacer file(wide);
    ASSERT_TRUE(file.Ok());
    const auto temps = Temporaries(dir);
    ASSERT_EQ(temps.size(), 1u);
    const std::string temp = *temps.begin();
    EXPECT_LE(temp.size(), 255u);
    EXPECT_EQ(temp.substr(0, temp.size() - 14).size() % 2, 0u) << temp;
    ASSERT_TRUE(file.Commit());
  }
  EXPECT_TRUE(fs::exists(wide));

  const std::string path = (dir / (std::string(246, 'n') + ".txt")).string();
  const std::string other = (dir / (std::string(246, 'n') + ".dat")).string();
  const std::string stale = std::string(241, 'n') + ".k3j9a0qz.new~";
  ASSERT_TRUE(WriteFileAtomic((dir / stale).string(), "left over"));
  ASSERT_TRUE(WriteFileAtomic(path, "saved"));
  EXPECT_EQ(Temporaries(dir), std::set<std::string>{});
  TFileReplacer live(other);
  ASSERT_TRUE(live.Ok());
  ASSERT_TRUE(WriteFileAtomic(path, "again"));
  EXPECT_EQ(Temporaries(dir).size(), 1u);  // the other file's writer is alive
  EXPECT_EQ(ReadFileBytes(path), "again");
}

// A folder's stale temporaries of any file go at once when asked: a live
// writer's stay, and names that are not ours.
TEST_F(FileIOTest, AFoldersStaleTemporariesOfEveryFileGoWhenAsked) {
  const char* stale[] = {"setup.exe.k3j9a0qz.new~", "a.b.c.0000zzzz.new~"};
  const char* kept[] = {"setup.exe.K3J9A0QZ.new~", "setup.exe.k3j9.new~", ".k3j9a0qz.new~", "notes.txt"};
  for (const char* name : stale) ASSERT_TRUE(WriteFileAtomic((dir / name).string(), "left over"));
  for (const char* name : kept) ASSERT_TRUE(WriteFileAtomic((dir / name).string(), "not ours"));
  TFileReplacer live((dir / "live.bin").string());
  ASSERT_TRUE(live.Ok());
  std::set<std::string> left;
  for (const auto& entry : fs::directory_iterator(dir)) left.insert(entry.path().filename().string());
  for (const char* name : stale) left.erase(name);
  RemoveStaleTemporariesIn(dir.string());
  std::set<std::string> now;
  for (const auto& entry : fs::directory_iterator(dir)) now.insert(entry.path().filename().string());
  EXPECT_EQ(now, left);
  EXPECT_EQ(Temporaries(dir).size(), 4u);  // the live one and three not ours
}

// The lock of a stored file's update is held until it ends: meanwhile no
// other copy of the program can take it.
// What is not a regular file, where a file should be, is never read (a
// FIFO with a writer holding it open would give no end), never replaced
// and never set aside; a link to a file is still read and replaced.
TEST_F(FileIOTest, WhatIsNoFileIsNeitherReadNorReplacedNorSetAside) {
  const std::string fifo = (dir / "fifo").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
  const int writer = ::open(fifo.c_str(), O_RDWR | O_NONBLOCK);
  ASSERT_GE(writer, 0);
  ASSERT_EQ(::write(writer, "x", 1), 1);
  const std::string folder = (dir / "folder").string();
  fs::create_directory(folder);
  const std::string file = (dir / "file").string();
  ASSERT_TRUE(WriteFileAtomic(file, "bytes"));
  const std::string linked = (dir / "link").string();
  fs::create_symlink("file", linked);
  const std::string toFifo = (dir / "link-to-fifo").string();
  fs::create_symlink("fifo", toFifo);
  struct TCase {
    std::string Path;
    fs::file_type Type;
  };
  const TCase cases[] = {{fifo, fs::file_type::fifo},
                         {toFifo, fs::file_type::fifo},
                         {folder, fs::file_type::directory},
                         {"/dev/null", fs::file_type::character}};
  for (const TCase& c : cases) {
    EXPECT_TRUE(IsOtherThanFile(c.Path)) << c.Path;
    EXPECT_FALSE(ReadFileBytes(c.Path)) << c.Path;
    EXPECT_FALSE(WriteFileAtomic(c.Path, "new")) << c.Path;
    EXPECT_FALSE(SetFileAside(c.Path)) << c.Path;
    EXPECT_EQ(fs::status(c.Path).type(), c.Type) << c.Path;
  }
  char left = 0;
  EXPECT_EQ(::read(writer, &left, 1), 1);  // the FIFO still holds its byte
  ::close(writer);
  EXPECT_FALSE(IsOtherThanFile(file));
  EXPECT_FALSE(IsOtherThanFile((dir / "missing").string()));
  EXPECT_TRUE(WriteFileAtomic(linked, "new"));
  EXPECT_EQ(ReadFileBytes(linked), "new");
  EXPECT_TRUE(fs::is_symlink(linked));
  // Nothing but the things themselves is left in the folder.
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) names.insert(entry.path().filename().string());
  EXPECT_EQ(names, (std::set<std::string>{"fifo", "folder", "file", "link", "link-to-fifo"}));
}

TEST_F(FileIOTest, AnUpdateLockIsHeldForItsLife) {
  const std::string path = (dir / "data.txt").string();
  {
    const TUpdateLock lock(path);
    EXPECT_TRUE(FolderLocked(dir));
  }
  EXPECT_FALSE(FolderLocked(dir));
  // Through a link, the folder of the file it stands for is locked.
  fs::create_directories(dir / "real");
  fs::create_symlink(dir / "real" / "data.txt", dir / "link.txt");
  const TUpdateLock lock((dir / "link.txt").string());
  EXPECT_FALSE(FolderLocked(dir));
  EXPECT_TRUE(FolderLocked(dir / "real"));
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
