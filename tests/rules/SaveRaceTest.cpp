// Two copies of the program in one folder saving the same file at once, as
// two separate processes (the save race driver): every file read at any
// moment is one whole version, and no update of the players or statistics
// file is lost. A download killed mid-way leaves a temporary that the next
// save of its file removes, while a live writer's temporary is left alone.
#include <array>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "SaveRace.h"
#include "base/FileIO.h"
#include "files/HistoryFiles.h"
#include "files/PlayersFile.h"
#include "files/RadioFiles.h"
#include "files/Settings.h"
#include "base/State.h"
#include "base/UiHooks.h"
#include "base/Words.h"
#include "rules/StatFile.h"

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

// The first n bytes a driver says on the pipe end fd (fewer when it ends).
std::string ReadSaid(int fd, size_t n) {
  std::string said(n, '\0');
  size_t got = 0;
  while (got < n) {
    const ssize_t k = ::read(fd, said.data() + got, n - got);
    if (k <= 0 && errno != EINTR) break;
    if (k > 0) got += static_cast<size_t>(k);
  }
  said.resize(got);
  return said;
}

// A driver the test talks with: it writes to In (the driver's standard
// input) and reads what the driver says from Out. Both ends close with it.
class TTalkingDriver {
 public:
  TTalkingDriver(const std::string& kind, const fs::path& dir, int writer = 1, int rounds = 1) {
    int in[2], out[2];
    if (::pipe(in) != 0) return;
    if (::pipe(out) != 0) {
      ::close(in[0]);
      ::close(in[1]);
      return;
    }
    Pid = StartDriver({kind, dir.string(), std::to_string(writer), std::to_string(rounds)}, in[0], out[1]);
    ::close(in[0]);
    ::close(out[1]);
    In = in[1];
    Out = out[0];
  }
  ~TTalkingDriver() {
    if (In >= 0) ::close(In);
    if (Out >= 0) ::close(Out);
  }
  TTalkingDriver(const TTalkingDriver&) = delete;
  TTalkingDriver& operator=(const TTalkingDriver&) = delete;

  pid_t Pid = -1;
  int In = -1, Out = -1;
};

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
    UpdateLockWaitMs = UpdateLockDefaultWaitMs;
    MessageBoxHook = nullptr;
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

  // Runs one driver of kind to its end, let go at once; its exit code.
  int RunDriver(const std::string& kind) {
    int go[2];
    EXPECT_EQ(::pipe(go), 0);
    EXPECT_EQ(::write(go[1], "g", 1), 1);
    ::close(go[1]);
    const pid_t pid = StartDriver({kind, dir.string(), "1", "1"}, go[0], -1);
    ::close(go[0]);
    int status = 0;
    EXPECT_EQ(::waitpid(pid, &status, 0), pid);
    return ExitCode(status);
  }

  // One save by writer 1 alone: the version every stamp is put into.
  std::string Template(const std::string& kind, const std::string& path) {
    EXPECT_EQ(RunDriver(kind), 0);
    const auto bytes = ReadFileBytes(path);
    EXPECT_TRUE(bytes.has_value()) << kind;
    fs::remove(path);
    return bytes.value_or("");
  }

  fs::path dir;
  std::string savedExeDir;
};

// The slots 1..5 whose lines hold the named player.
std::vector<int> SlotsOf(const TPlayersLines& lines, const std::string& name) {
  std::vector<int> slots;
  for (int s = 1; s <= 5; ++s)
    if (lines[s].substr(0, 20) == AnsiText(name) + AnsiText(20 - name.size(), ' ')) slots.push_back(s);
  return slots;
}

AnsiText RacePlayerLine(const std::string& name, double rating) {
  return MakePlayerLine(name, rating, 20, 0, EncodePassword(name), "");
}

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

// Two copies whose players quit every second series while the other's
// moves them about: each delete takes its own player's line, never the
// other copy's player nor one who does not play.
TEST_F(SaveRaceTest, APlayerWhoQuitsTakesNoOtherLineWithHim) {
  const std::string path = ExeDir + ClubFileName;
  TPlayersLines start = MakeNewPlayersFile('0', "std");
  start[1] = RacePlayerLine("Eve", 50);
  start[2] = RacePlayerLine("Fay", -50);
  StampChecksum(start);
  ASSERT_TRUE(WriteFileAtomic(path, PlayersFileText(start)));
  int invalid = 0, twice = 0, gone = 0;
  Race("quitters", path, SaveRaceRounds, [&](const std::optional<std::string>&) {
    const auto lines = ReadPlayersFile(path);
    if (!lines || !PlayersLinesValid(*lines)) return void(++invalid);
    for (const char* watcher : {"Eve", "Fay"})
      if (SlotsOf(*lines, watcher).size() != 1) ++gone;
    for (int w = 1; w <= 2; ++w)
      if (SlotsOf(*lines, SaveRacePlayer(w)).size() > 1) ++twice;
  });
  EXPECT_EQ(invalid, 0);
  EXPECT_EQ(twice, 0);
  EXPECT_EQ(gone, 0);
  const auto lines = ReadPlayersFile(path);
  ASSERT_TRUE(lines.has_value());
  EXPECT_EQ((*lines)[1], start[1]);
  EXPECT_EQ((*lines)[2], start[2]);
  // Each quit his last series: neither is left.
  for (int s = 3; s <= 5; ++s) EXPECT_EQ((*lines)[s], EmptySlotLine) << s;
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

// A player who quits his unfinished series takes only his own line with
// him, although another copy saved a newcomer above him since he logged in
// and his line has moved down.
TEST_F(SaveRaceTest, AQuittingPlayerTakesOnlyHisOwnLineWhereverItMoved) {
  const std::string path = ExeDir + ClubFileName;
  TPlayersLines lines = MakeNewPlayersFile('0', "std");
  lines[1] = RacePlayerLine("Ann", 3);
  lines[2] = RacePlayerLine("Bob", 2);
  lines[3] = RacePlayerLine(SaveRaceQuitter, 1);
  StampChecksum(lines);
  ASSERT_TRUE(WriteFileAtomic(path, PlayersFileText(lines)));

  TTalkingDriver quitter("quit", dir);
  ASSERT_GT(quitter.Pid, 0);
  ASSERT_EQ(ReadSaid(quitter.Out, 6), "ready\n");  // logged in at slot 3
  EXPECT_EQ(RunDriver("newcomer"), 0);
  ASSERT_EQ(::write(quitter.In, "g", 1), 1);  // now he quits
  int status = 0;
  ASSERT_EQ(::waitpid(quitter.Pid, &status, 0), quitter.Pid);
  EXPECT_EQ(ExitCode(status), 0);

  const auto now = ReadPlayersFile(path);
  ASSERT_TRUE(now.has_value());
  EXPECT_TRUE(PlayersLinesValid(*now));
  EXPECT_EQ(SlotsOf(*now, SaveRaceNewcomer), std::vector<int>{1});
  EXPECT_EQ(SlotsOf(*now, "Ann"), std::vector<int>{2});
  EXPECT_EQ(SlotsOf(*now, "Bob"), std::vector<int>{3});
  EXPECT_EQ(SlotsOf(*now, SaveRaceQuitter), std::vector<int>{});
  EXPECT_EQ((*now)[4], EmptySlotLine);
}

// A copy stopped while it holds the folder's update lock (in a debugger,
// suspended) holds up no other copy for good: each update waits its while,
// then changes nothing and says what could not be saved. Once the stopped
// copy is gone the updates go through again.
TEST_F(SaveRaceTest, ACopyStoppedWithTheLockFreezesNoOtherCopy) {
  const std::string club = ExeDir + ClubFileName;
  TPlayersLines lines = MakeNewPlayersFile('0', "std");
  lines[1] = RacePlayerLine("Ann", 3);
  StampChecksum(lines);
  ASSERT_TRUE(WriteFileAtomic(club, PlayersFileText(lines)));
  ASSERT_TRUE(WriteFileAtomic(StatFilePath(), StatFileText(TStatValues{})));
  const auto clubBefore = ReadFileBytes(club);
  const auto statBefore = ReadFileBytes(StatFilePath());

  TTalkingDriver holder("hold", dir);
  ASSERT_GT(holder.Pid, 0);
  ASSERT_EQ(ReadSaid(holder.Out, 5), "held\n");
  ASSERT_EQ(::kill(holder.Pid, SIGSTOP), 0);

  UpdateLockWaitMs = 200;
  std::vector<UText> messages;
  MessageBoxHook = [&messages](TMsgIcon, const UText& text) { messages.push_back(text); };
  struct Case {
    const char* what;
    std::function<bool()> save;
    std::vector<UText> said;
  };
  const Case cases[] = {
      {"a player saved", [&] { return ReplacePlayer(club, 6, RacePlayerLine("Bob", 2)) != 0; },
       {LangText(TxtDiskWriteError)}},
      {"a player deleted", [&] { return DeletePlayer(club, 1, RacePlayerLine("Ann", 3)); },
       {LangText(TxtDiskWriteError)}},
      {"a deal counted", [] { return AddDealToStatFile(0, false, 1.0); }, {}},
      {"a history row", [] {
         std::array<HisStr, 5> rows{};
         rows[1].HName = "Ann";
         AppendHistory(1, rows);
         return fs::exists(HistoryFileName(1));
       },
       {LangText(TxtCannotSaveHistory)}},
  };
  bool stuck = false;
  for (const Case& c : cases) {
    messages.clear();
    // Run beside the test, so that a save that waits for good ends the
    // test as failed (the stopped copy is killed) instead of hanging it.
    auto saved = std::async(std::launch::async, c.save);
    if (saved.wait_for(std::chrono::seconds(60)) != std::future_status::ready) {
      stuck = true;
      ::kill(holder.Pid, SIGKILL);
    }
    ASSERT_FALSE(stuck) << c.what << " waited for the stopped copy";
    EXPECT_FALSE(saved.get()) << c.what;
    EXPECT_EQ(messages, c.said) << c.what;
  }
  EXPECT_EQ(ReadFileBytes(club), clubBefore);
  EXPECT_EQ(ReadFileBytes(StatFilePath()), statBefore);
  EXPECT_FALSE(fs::exists(HistoryFileName(1)));

  ASSERT_EQ(::kill(holder.Pid, SIGKILL), 0);
  int status = 0;
  ASSERT_EQ(::waitpid(holder.Pid, &status, 0), holder.Pid);
  // The waits given up above may still take the lock for a moment as they
  // end; far above need, so that a busy machine's pauses fail no save.
  UpdateLockWaitMs = 600000;
  messages.clear();
  EXPECT_EQ(ReplacePlayer(club, 6, RacePlayerLine("Bob", 2)), 2);
  EXPECT_TRUE(DeletePlayer(club, 1, RacePlayerLine("Ann", 3)));
  EXPECT_TRUE(AddDealToStatFile(0, false, 1.0));
  EXPECT_EQ(messages, std::vector<UText>{});
  EXPECT_EQ(SlotsOf(*ReadPlayersFile(club), "Bob"), std::vector<int>{1});
}

// One copy starts again and again on damaged settings and radio settings
// files while another copy saves good ones in the same folders: each
// damaged file it judged is set aside and said, and never another copy's
// good file that took its place meanwhile.
TEST_F(SaveRaceTest, ACopyStartingOnDamagedFilesSetsAsideNoGoodFile) {
  TTalkingDriver saver("good-saves", dir, 2, 0);
  ASSERT_GT(saver.Pid, 0);
  ASSERT_EQ(::write(saver.In, "g", 1), 1);
  // The starts begin once both good files are being saved.
  const std::string settings = ExeDir + SettingsFileName;
  const std::string radio = (dir / RadioIniName).string();
  for (int i = 0; i < 600000 && !(fs::exists(settings) && fs::exists(radio)); ++i) ::usleep(100);
  ASSERT_TRUE(fs::exists(settings) && fs::exists(radio));
  TTalkingDriver starter("damaged-starts", dir, 1, SaveRaceDamagedStarts);
  ASSERT_GT(starter.Pid, 0);
  ASSERT_EQ(::write(starter.In, "g", 1), 1);
  const std::string said = ReadSaid(starter.Out, 200);
  int status = 0;
  ASSERT_EQ(::waitpid(starter.Pid, &status, 0), starter.Pid);
  EXPECT_EQ(ExitCode(status), 0);
  { std::ofstream stop(dir / "stop"); }
  ASSERT_EQ(::waitpid(saver.Pid, &status, 0), saver.Pid);
  EXPECT_EQ(ExitCode(status), 0);

  int aside = -1, told = -1, good = -1;
  ASSERT_EQ(std::sscanf(said.c_str(), "aside %d said %d good %d", &aside, &told, &good), 3) << said;
  EXPECT_GT(aside, 0);
  EXPECT_EQ(told, aside);
  EXPECT_EQ(good, 0) << said;
}

// The files a start sets aside when damaged: the drivers' number of each,
// where it lies in the test's folder, and the damaged bytes put there.
struct TDamagedFile {
  int Which;
  fs::path File;
  std::string Damaged;
};

std::vector<TDamagedFile> DamagedFiles() {
  return {{1, fs::path("prog") / SettingsFileName, "<# General>\r\nDAMAGED\r\n"}, {2, RadioIniName, "DAMAGED\r\n"}};
}

// A step at which a copy setting a file aside is stopped or killed: the
// driver's kind (stalled-copy: on a file system without hard links;
// stalled-link: on one that cannot rename without replacing) and the step.
struct TAsideStop {
  const char* Kind;
  TAsideStep Step;
};

const TAsideStop AsideStops[] = {
    {"stalled-start", TAsideStep::Lock}, {"stalled-start", TAsideStep::Check}, {"stalled-start", TAsideStep::Copy},
    {"stalled-start", TAsideStep::Fill}, {"stalled-start", TAsideStep::Name},  {"stalled-start", TAsideStep::Done},
    {"stalled-copy", TAsideStep::Fill},  {"stalled-copy", TAsideStep::Name},   {"stalled-copy", TAsideStep::Done},
    {"stalled-link", TAsideStep::Fill},  {"stalled-link", TAsideStep::Link},   {"stalled-link", TAsideStep::Done},
};

std::string StopName(const TDamagedFile& f, const TAsideStop& stop) {
  return f.File.string() + " " + stop.Kind + " " + std::to_string(static_cast<int>(stop.Step));
}

// Puts bytes at path as the only file of its name in its folder (nothing
// set aside, no temporary).
void PutAlone(const fs::path& path, const std::string& bytes) {
  for (const auto& entry : fs::directory_iterator(path.parent_path()))
    if (entry.path().filename().string().starts_with(path.filename().string())) fs::remove(entry.path());
  ASSERT_TRUE(WriteFileAtomic(path.string(), bytes));
}

// The bytes of every file set aside beside path.
std::vector<std::string> AsideBytes(const fs::path& path) {
  std::vector<std::string> aside;
  for (const auto& entry : fs::directory_iterator(path.parent_path()))
    if (entry.path().filename().string().starts_with(path.filename().string() + ".bad"))
      aside.push_back(ReadFileBytes(entry.path().string()).value_or("(unreadable)"));
  return aside;
}

// How many times a start driver said a file was set aside; -1 when it said
// anything else or did not end its report.
int SaidAside(const std::string& report) {
  int said = -1, other = -1;
  if (std::sscanf(report.c_str(), "said %d other %d", &said, &other) != 2 || other != 0) return -1;
  return said;
}

// Puts the damaged file alone in its place and starts a copy on it that
// stops at the step: the copy once it says it is held there, else nothing.
std::unique_ptr<TTalkingDriver> HeldAt(const fs::path& dir, const TDamagedFile& f, const TAsideStop& stop) {
  PutAlone(dir / f.File, f.Damaged);
  auto held = std::make_unique<TTalkingDriver>(stop.Kind, dir, f.Which, static_cast<int>(stop.Step));
  if (held->Pid <= 0 || ::write(held->In, "g", 1) != 1 || ReadSaid(held->Out, 5) != "held\n") return nullptr;
  return held;
}

// Starts a start-save driver on the file and lets it run to its end; what
// it said, or "" when it did not end well.
std::string StartAndSave(const fs::path& dir, const TDamagedFile& f) {
  TTalkingDriver other("start-save", dir, f.Which, 1);
  if (other.Pid <= 0 || ::write(other.In, "g", 1) != 1) return "";
  const std::string said = ReadSaid(other.Out, 100);  // all it says, to its end
  int status = 0;
  if (::waitpid(other.Pid, &status, 0) != other.Pid || ExitCode(status) != 0) return "";
  return said;
}

// A copy starting on a damaged file is stopped at each step of setting it
// aside (holding the folder's lock from the second on) while another copy
// starts, gives up waiting for the lock, sets the file aside itself, saves a
// good one and ends. Whenever the stopped copy goes on, the damaged bytes
// are aside once, by one copy, which says so once; the good file is in its
// place, and no temporary is left.
TEST_F(SaveRaceTest, ACopyStoppedWhileSettingAFileAsideMovesNoGoodFile) {
  const std::string good = SaveRaceStamp("settings", 2, 1);
  for (const TDamagedFile& f : DamagedFiles()) {
    const fs::path path = dir / f.File;
    for (const TAsideStop& stop : AsideStops) {
      const std::string what = StopName(f, stop);
      const auto stopped = HeldAt(dir, f, stop);
      ASSERT_TRUE(stopped) << what;
      const std::string otherSaid = StartAndSave(dir, f);
      ASSERT_EQ(::write(stopped->In, "g", 1), 1);  // now it goes on
      const std::string stoppedSaid = ReadSaid(stopped->Out, 100);
      int status = 0;
      ASSERT_EQ(::waitpid(stopped->Pid, &status, 0), stopped->Pid);
      EXPECT_EQ(ExitCode(status), 0) << what;

      EXPECT_EQ(AsideBytes(path), std::vector<std::string>{f.Damaged}) << what;
      const int stoppedTold = SaidAside(stoppedSaid), otherTold = SaidAside(otherSaid);
      EXPECT_GE(stoppedTold, 0) << what << ": " << stoppedSaid;
      EXPECT_GE(otherTold, 0) << what << ": " << otherSaid;
      EXPECT_EQ(stoppedTold + otherTold, 1) << what;
      const std::string now = ReadFileBytes(path.string()).value_or("");
      EXPECT_NE(now.find(good), std::string::npos) << what;
      EXPECT_EQ(now.find("DAMAGED"), std::string::npos) << what;
      EXPECT_EQ(TemporariesIn(dir), std::vector<std::string>{}) << what;
    }
  }
}

// A copy starting on a damaged file is killed at each step of setting it
// aside; then another copy starts on the file and saves a good one. The
// damaged bytes are aside once, whole (never an empty or cut copy), and said
// once: by the other copy, unless the killed one had set them aside already
// (it died before it could say so), which the other finds. No temporary of
// the killed copy stays. Set aside, the damaged bytes stay aside when the
// file is then written in place by another program.
TEST_F(SaveRaceTest, ACopyKilledWhileSettingAFileAsideLeavesTheDamageAsideOnce) {
  const std::string good = SaveRaceStamp("settings", 2, 1);
  for (const TDamagedFile& f : DamagedFiles()) {
    const fs::path path = dir / f.File;
    const std::string othersGood = Template(f.Which == 1 ? "settings" : "radio", path.string());
    for (const TAsideStop& stop : AsideStops) {
      const std::string what = StopName(f, stop);
      const auto killed = HeldAt(dir, f, stop);
      ASSERT_TRUE(killed) << what;
      ASSERT_EQ(::kill(killed->Pid, SIGKILL), 0);
      int status = 0;
      ASSERT_EQ(::waitpid(killed->Pid, &status, 0), killed->Pid);
      // Only the end comes after the copy is named.
      const bool named = stop.Step == TAsideStep::Done;
      EXPECT_EQ(AsideBytes(path), named ? std::vector<std::string>{f.Damaged} : std::vector<std::string>{})
          << what;
      if (named) {
        // Another program writes its good settings into the file in place.
        std::ofstream(path, std::ios::binary | std::ios::in | std::ios::out | std::ios::trunc) << othersGood;
        ASSERT_EQ(ReadFileBytes(path.string()), othersGood) << what;
      }

      const std::string otherSaid = StartAndSave(dir, f);
      EXPECT_EQ(SaidAside(otherSaid), named ? 0 : 1) << what << ": " << otherSaid;
      EXPECT_EQ(AsideBytes(path), std::vector<std::string>{f.Damaged}) << what;
      const std::string now = ReadFileBytes(path.string()).value_or("");
      EXPECT_NE(now.find(good), std::string::npos) << what;
      EXPECT_EQ(TemporariesIn(dir), std::vector<std::string>{}) << what;
    }
  }
}

// A download stopped by a kill leaves its temporary; the next save of the
// same file removes it. A writer still at work keeps its own.
TEST_F(SaveRaceTest, AKilledWritersTemporaryGoesWithTheNextSave) {
  const std::string path = (dir / SaveRaceDownloadName).string();
  TTalkingDriver stall("stall", dir);
  const pid_t pid = stall.Pid;
  ASSERT_GT(pid, 0);
  ASSERT_EQ(ReadSaid(stall.Out, 7), "stalled");
  const auto stalled = TemporariesIn(dir);
  ASSERT_EQ(stalled.size(), 1u);
  EXPECT_TRUE(stalled[0].starts_with(path + ".")) << stalled[0];

  ASSERT_TRUE(WriteFileAtomic(path, "first"));
  EXPECT_EQ(TemporariesIn(dir), stalled);  // its writer is alive

  ASSERT_EQ(::kill(pid, SIGKILL), 0);
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  EXPECT_EQ(TemporariesIn(dir), stalled);  // nothing removes it before a save

  ASSERT_TRUE(WriteFileAtomic(path, "second"));
  EXPECT_EQ(TemporariesIn(dir), std::vector<std::string>{});
  EXPECT_EQ(ReadFileBytes(path), "second");
}

}  // namespace
