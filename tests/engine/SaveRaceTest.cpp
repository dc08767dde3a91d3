// Two copies of the program in one folder saving the same file at once, as
// two separate processes (the save race driver): every file read at any
// moment is one whole version, and no update of the players or statistics
// file is lost. A download killed mid-way leaves a temporary that the next
// save of its file removes, while a live writer's temporary is left alone.
#include <array>
#include <cerrno>
#include <csignal>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <set>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "SaveRace.h"
#include "base/FileIO.h"
#include "base/HistoryFiles.h"
#include "base/PlayersFile.h"
#include "base/State.h"
#include "engine/StatFile.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

// A driver process; its standard input and output are the given pipe ends.
pid_t StartDriver(const std::vector<std::string>& args, int in, int out) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, in, 0);
  if (out >= 0) posix_spawn_file_actions_adddup2(&actions, out, 1);
  std::vector<char*> argv;
  std::string exe = MORV_SAVE_RACE_DRIVER;
  argv.push_back(exe.data());
  std::vector<std::string> copy = args;
  for (std::string& a : copy) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = -1;
  const int rc = posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  return rc == 0 ? pid : -1;
}

// The exit status of a finished process, -1 when it did not exit normally.
int ExitCode(int status) { return WIFEXITED(status) ? WEXITSTATUS(status) : -1; }

std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

std::vector<std::string> TemporariesIn(const fs::path& folder) {
  std::vector<std::string> found;
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    if (entry.path().filename().string().ends_with(".new~")) found.push_back(entry.path().string());
  return found;
}

class SaveRaceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("morv_race_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "prog");
    savedExeDir = ExeDir;
    ExeDir = (dir / "prog").string() + "/";
    SetHistoryPaths();
  }
  void TearDown() override {
    ExeDir = savedExeDir;
    SetHistoryPaths();
    fs::remove_all(dir);
  }

  // Runs writer 1 and 2 of kind together, ROUNDS saves each; look is shown
  // the file's bytes (nothing while it does not exist) again and again while
  // they run. Both must end well.
  void Race(const std::string& kind, const std::string& path, int rounds,
            const std::function<void(const std::optional<std::string>&)>& look) {
    int go[2];
    ASSERT_EQ(::pipe(go), 0);
    std::array<pid_t, 2> pids{};
    for (int w = 1; w <= 2; ++w) {
      pids[w - 1] = StartDriver({kind, dir.string(), std::to_string(w), std::to_string(rounds)}, go[0], -1);
      ASSERT_GT(pids[w - 1], 0);
    }
    ::close(go[0]);
    ASSERT_EQ(::write(go[1], "gg", 2), 2);  // both copies start now
    ::close(go[1]);
    std::array<int, 2> status{};
    int running = 2;
    while (running > 0) {
      look(ReadFileBytes(path));
      for (size_t i = 0; i < pids.size(); ++i)
        if (pids[i] > 0 && ::waitpid(pids[i], &status[i], WNOHANG) == pids[i]) {
          pids[i] = 0;
          --running;
        }
    }
    look(ReadFileBytes(path));
    EXPECT_EQ(ExitCode(status[0]), 0) << kind;
    EXPECT_EQ(ExitCode(status[1]), 0) << kind;
    EXPECT_EQ(TemporariesIn(dir), std::vector<std::string>{}) << kind;
  }

  // One save by writer 1 alone: the version every stamp is put into.
  std::string Template(const std::string& kind, const std::string& path) {
    int go[2];
    EXPECT_EQ(::pipe(go), 0);
    EXPECT_EQ(::write(go[1], "g", 1), 1);
    ::close(go[1]);
    const pid_t pid = StartDriver({kind, dir.string(), "1", "1"}, go[0], -1);
    ::close(go[0]);
    int status = 0;
    EXPECT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_EQ(ExitCode(status), 0);
    const auto bytes = ReadFileBytes(path);
    EXPECT_TRUE(bytes.has_value()) << kind;
    fs::remove(path);
    return bytes.value_or("");
  }

  fs::path dir;
  std::string savedExeDir;
};

// Files written whole by every save: whatever is read at any moment, and
// what stays at the end, is exactly one save's version.
TEST_F(SaveRaceTest, EveryFileReadIsOneWholeVersion) {
  struct Kind {
    const char* kind;
    fs::path file;
  };
  const Kind kinds[] = {
      {"news", "ZorNewsZor.ini"},        {"chat", "ZorChatZor.ini"},
      {"radio", "ZorRadio.ini"},         {"settings", fs::path("prog") / SettingsFileName},
      {"download", SaveRaceDownloadName},
  };
  const int rounds = SaveRaceRounds;
  for (const Kind& k : kinds) {
    const std::string path = (dir / k.file).string();
    const std::string model = Template(k.kind, path);
    const std::string modelStamp = SaveRaceStamp(k.kind, 1, 1);
    ASSERT_NE(model.find(modelStamp), std::string::npos) << k.kind;
    std::map<std::string, std::string> versions;  // bytes -> stamp
    for (int w = 1; w <= 2; ++w)
      for (int r = 1; r <= rounds; ++r)
        versions[ReplaceAll(model, modelStamp, SaveRaceStamp(k.kind, w, r))] = SaveRaceStamp(k.kind, w, r);
    int seen = 0, damaged = 0;
    std::string firstDamaged;
    std::optional<std::string> last;
    Race(k.kind, path, rounds, [&](const std::optional<std::string>& bytes) {
      if (!bytes) return;
      ++seen;
      if (!versions.contains(*bytes)) {
        if (damaged++ == 0) firstDamaged = bytes->substr(0, 200);
      }
      last = bytes;
    });
    EXPECT_EQ(damaged, 0) << k.kind << " of " << seen << " reads; first: " << firstDamaged;
    ASSERT_TRUE(last.has_value()) << k.kind;
    ASSERT_TRUE(versions.contains(*last)) << k.kind;
    // The last save of one of the two copies is what stays.
    const std::string stamp = versions[*last];
    EXPECT_TRUE(stamp == SaveRaceStamp(k.kind, 1, rounds) || stamp == SaveRaceStamp(k.kind, 2, rounds))
        << k.kind << ": " << stamp;
  }
}

TEST_F(SaveRaceTest, NoDealOfEitherCopyIsLostFromTheStatistics) {
  const std::string path = StatFilePath();
  ASSERT_TRUE(WriteFileAtomic(path, StatFileText(TStatValues{})));
  double deals = 0;
  int invalid = 0, fell = 0;
  Race("statistics", path, SaveRaceRounds, [&](const std::optional<std::string>& bytes) {
    ASSERT_TRUE(bytes.has_value());
    if (!StatFileTextValid(*bytes)) return void(++invalid);
    const TStatValues v = StatValuesOf(*bytes);
    if (v[StatAllPass + 2] < deals) ++fell;
    deals = v[StatAllPass + 2];
  });
  EXPECT_EQ(invalid, 0);
  EXPECT_EQ(fell, 0);  // a count going back is an update lost
  const auto values = ReadStatFile(path);
  ASSERT_TRUE(values.has_value());
  EXPECT_EQ((*values)[StatAllPass], 2 * SaveRaceRounds);
  EXPECT_EQ((*values)[StatAllPass + 2], 2 * SaveRaceRounds);
}

TEST_F(SaveRaceTest, NoSaveOfEitherPlayerIsLost) {
  const std::string path = ExeDir + ClubFileName;
  ASSERT_TRUE(WriteFileAtomic(path, PlayersFileText(MakeNewPlayersFile('0', "std"))));
  std::map<std::string, int> deals;  // the deals each player was last seen with
  int invalid = 0, twice = 0, lost = 0, fell = 0;
  const auto slotsOf = [](const TPlayersLines& lines, const std::string& name) {
    std::vector<int> slots;
    for (int s = 1; s <= 5; ++s)
      if (lines[s].substr(0, 20) == AnsiText(name) + AnsiText(20 - name.size(), ' ')) slots.push_back(s);
    return slots;
  };
  Race("players", path, SaveRaceRounds, [&](const std::optional<std::string>&) {
    const auto lines = ReadPlayersFile(path);
    if (!lines || !PlayersLinesValid(*lines)) return void(++invalid);
    for (int w = 1; w <= 2; ++w) {
      const std::string name = SaveRacePlayer(w);
      const auto slots = slotsOf(*lines, name);
      if (slots.size() > 1) ++twice;
      if (slots.empty()) {
        if (deals.contains(name)) ++lost;
        continue;
      }
      const int d = std::stoi((*lines)[slots[0]].substr(30, 7));
      if (d < deals[name]) ++fell;
      deals[name] = d;
    }
  });
  EXPECT_EQ(invalid, 0);
  EXPECT_EQ(twice, 0);
  EXPECT_EQ(lost, 0);
  EXPECT_EQ(fell, 0);
  const auto lines = ReadPlayersFile(path);
  ASSERT_TRUE(lines.has_value());
  for (int w = 1; w <= 2; ++w) {
    const auto slots = slotsOf(*lines, SaveRacePlayer(w));
    ASSERT_EQ(slots.size(), 1u) << SaveRacePlayer(w);
    EXPECT_EQ(std::stoi((*lines)[slots[0]].substr(30, 7)), SaveRaceRounds) << SaveRacePlayer(w);
  }
}

TEST_F(SaveRaceTest, NoRowOfEitherCopyIsLostFromTheHistory) {
  int invalid = 0, fell = 0, rows = 0;
  Race("history", HistoryFileName(1), SaveRaceRounds, [&](const std::optional<std::string>& bytes) {
    if (!bytes) return;
    const THistoryFile f = ReadHistoryFile(1);
    if (!f.Valid) return void(++invalid);
    if (f.Lines < rows) ++fell;
    rows = f.Lines;
  });
  EXPECT_EQ(invalid, 0);
  EXPECT_EQ(fell, 0);
  const THistoryFile f = ReadHistoryFile(1);
  ASSERT_TRUE(f.Valid);
  std::set<std::string> names;
  for (const AnsiText& line : f.Result) names.insert(line.substr(15, 20));
  ASSERT_EQ(f.Result.size(), 2u * SaveRaceRounds);
  EXPECT_EQ(names.size(), 2u * SaveRaceRounds);  // every row once
  EXPECT_FALSE(fs::exists(HistoryFileName(2)));
}

// A download stopped by a kill leaves its temporary; the next save of the
// same file removes it. A writer still at work keeps its own.
TEST_F(SaveRaceTest, AKilledWritersTemporaryGoesWithTheNextSave) {
  const std::string path = (dir / SaveRaceDownloadName).string();
  int in[2], out[2];
  ASSERT_EQ(::pipe(in), 0);
  ASSERT_EQ(::pipe(out), 0);
  const pid_t pid = StartDriver({"stall", dir.string(), "1", "1"}, in[0], out[1]);
  ASSERT_GT(pid, 0);
  ::close(in[0]);
  ::close(out[1]);
  char said[8] = {};
  size_t got = 0;
  while (got < 7) {
    const ssize_t n = ::read(out[0], said + got, 7 - got);
    if (n <= 0 && errno != EINTR) break;
    if (n > 0) got += static_cast<size_t>(n);
  }
  ASSERT_EQ(std::string(said), "stalled");
  const auto stalled = TemporariesIn(dir);
  ASSERT_EQ(stalled.size(), 1u);
  EXPECT_TRUE(stalled[0].starts_with(path + ".")) << stalled[0];

  ASSERT_TRUE(WriteFileAtomic(path, "first"));
  EXPECT_EQ(TemporariesIn(dir), stalled);  // its writer is alive

  ASSERT_EQ(::kill(pid, SIGKILL), 0);
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  ::close(in[1]);
  ::close(out[0]);
  EXPECT_EQ(TemporariesIn(dir), stalled);  // nothing removes it before a save

  ASSERT_TRUE(WriteFileAtomic(path, "second"));
  EXPECT_EQ(TemporariesIn(dir), std::vector<std::string>{});
  EXPECT_EQ(ReadFileBytes(path), "second");
}

}  // namespace
