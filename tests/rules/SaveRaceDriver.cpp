// One copy of the program saving one kind of stored file over and over,
// which the save race tests start twice at once as separate processes.
//
//   save_race_driver KIND FOLDER WRITER ROUNDS
//
// FOLDER/prog/ is the program folder (the news, chat and radio files go in
// FOLDER itself). The driver reads one byte from its standard input before
// it starts, so the test can let both copies go at the same moment. Every
// save stamps its version with SaveRaceStamp(kind, writer, round); the
// players, statistics and history saves add to the records instead.
// KIND "stall" begins a download to FOLDER/stall.bin, writes part of it,
// prints "stalled" and waits to be killed. KIND "hold" takes the update lock
// of the program folder and of its history folder, prints "held" and waits
// to be stopped and killed.
// KIND "quit" logs in SaveRaceQuitter as the login does (his slot and line
// as they are now), prints "ready", and at the go deletes him, as quitting
// his unfinished series does. KIND "newcomer" saves SaveRaceNewcomer.
// KIND "quitters" stores its player and deletes him every second round.
// KIND "damaged-starts" starts ROUNDS times on damaged settings and radio
// settings files, which it writes itself (WriteFileAtomic) and reads as the
// start does; after each start it takes every file set aside out of the
// two folders, and at the end prints "aside A said S good G": the files set
// aside, the times that was said, and how many of them were not its damaged
// ones but another copy's good ones. KIND "good-saves" saves good settings
// and radio settings over and over until FOLDER/stop exists.
// KIND "stalled-start" starts on the settings file (WRITER 1) or the radio
// settings file (WRITER 2) that the test put there, and stops at step
// ROUNDS of setting it aside (a TAsideStep): it prints "held" and goes on
// only when it reads one more byte (or is killed there). KIND
// "stalled-copy" does the same on a file system without hard links, and
// "stalled-link" on one that cannot rename without replacing (the copy is
// named by a link). KIND "start-save" starts on the same file without
// waiting long for the folder's lock, as a copy that gives up on a stopped
// one does, and saves a good file stamped SaveRaceStamp(kind, 2, 1). These
// print "said S other O" at the end: how many times a file set aside was
// said, and how many other messages there were.
#include <array>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "SaveRace.h"
#include "base/FileIO.h"
#include "files/HistoryFiles.h"
#include "files/NewsChatFiles.h"
#include "files/PlayersFile.h"
#include "files/RadioFiles.h"
#include "files/Settings.h"
#include "base/State.h"
#include "base/UiHooks.h"
#include "base/Words.h"
#include "rules/GameState.h"
#include "rules/StatFile.h"

namespace {

int Rounds = 0;

bool SaveDownload(const std::string& path, const std::string& stamp) {
  TFileReplacer file(path);
  for (int line = 0; line < SaveRaceDownloadLines && file.Ok(); ++line)
    file.Write(SaveRaceDownloadLine(stamp).data(), SaveRaceDownloadLine(stamp).size());
  return file.Ok() && file.Commit();
}

// One save of the kind; false when it could not be made.
bool SaveOnce(const std::string& kind, const std::string& folder, int writer, int round, Byte& slot) {
  const std::string stamp = SaveRaceStamp(kind, writer, round);
  if (kind == "news") {
    NewsNumber = std::stoi(stamp);
    return SaveNewsIni();
  }
  if (kind == "chat") {
    ChatTopNumber = std::stoi(stamp);
    return SaveChatIni();
  }
  if (kind == "radio") {
    SetRadioDefaults(Radio);
    Radio.Name = stamp;
    Radio.URL = "http://127.0.0.1/stream";  // a radio with no stream would be reset
    return SaveRadioIni();
  }
  if (kind == "settings") {
    Nick = stamp;
    SaveOptions();
    return true;
  }
  if (kind == "download") return SaveDownload(folder + "/" + SaveRaceDownloadName, stamp);
  if (kind == "statistics") return AddDealToStatFile(0, false, 1.0);
  if (kind == "players") {
    // The two players' ratings cross half way, so each save moves the
    // other copy's player to another slot.
    const double rating = writer == 1 ? round : Rounds + 0.5 - round;
    const AnsiText line =
        MakePlayerLine(SaveRacePlayer(writer), rating, round, 0, EncodePassword(SaveRacePlayer(writer)), "");
    const Byte landed = ReplacePlayer(ExeDir + ClubFileName, slot, line);
    slot = landed;
    return landed != 0;
  }
  if (kind == "quitters") {
    // A finished series stores the player, and every second one he quits
    // unfinished, which deletes him: he comes back as a new player.
    const double rating = writer == 1 ? round : Rounds + 0.5 - round;
    const AnsiText line =
        MakePlayerLine(SaveRacePlayer(writer), rating, round, 0, EncodePassword(SaveRacePlayer(writer)), "");
    slot = ReplacePlayer(ExeDir + ClubFileName, slot, line);
    if (slot == 0) return false;
    if (round % 2 != 0) return true;
    const bool deleted = DeletePlayer(ExeDir + ClubFileName, slot, line);
    slot = 6;
    return deleted;
  }
  if (kind == "newcomer") {
    const AnsiText line = MakePlayerLine(SaveRaceNewcomer, SaveRaceNewcomerRating, 10, 0,
                                         EncodePassword(SaveRaceNewcomer), "");
    return SavePlayer(line, ExeDir + ClubFileName) != 0;
  }
  if (kind == "history") {
    std::array<HisStr, 5> rows{};
    rows[1].HName = stamp;
    rows[1].HKon = round;
    AppendHistory(1, rows);
    return true;
  }
  return false;
}

// The marker of every damaged file the damaged starts write; no good save
// holds it.
const std::string DamageMark = "DAMAGED";

// Whether a name is one a file is set aside under: its own name and
// ".bad", or ".bad2" ... (not a save's temporary, whose random tag may
// begin with "bad" too: taken away, that save would fail).
bool IsAsideName(const std::string& name) {
  const std::size_t bad = name.rfind(".bad");
  return bad != std::string::npos && bad > 0 &&
         name.find_first_not_of("0123456789", bad + 4) == std::string::npos;
}

// Takes the files set aside out of folder: how many, and how many of them
// held no damage.
void TakeAsideFiles(const std::string& folder, int& aside, int& good) {
  std::error_code ec;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (!IsAsideName(name)) continue;
    const auto bytes = ReadFileBytes(it->path().string());
    ++aside;
    if (!bytes || bytes->find(DamageMark) == std::string::npos) ++good;
    std::filesystem::remove(it->path(), ec);
  }
}

// Puts a damaged file in place whole, as a crash or another program might
// have left it (without the flush to the disk a save makes: the starts are
// what is raced, not this).
bool PutDamaged(const std::string& path, const std::string& bytes) {
  const std::string temp = path + ".damage";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out << bytes;
    if (!out) return false;
  }
  return std::rename(temp.c_str(), path.c_str()) == 0;
}

int DamagedStarts(const std::string& folder, int writer) {
  int said = 0, aside = 0, good = 0;
  MessageBoxHook = [&said](TMsgIcon, const UText&) { ++said; };
  const std::string settings = ExeDir + SettingsFileName;
  const std::string radio = folder + "/" + RadioIniName;
  for (int round = 1; round <= Rounds; ++round) {
    const std::string stamp = DamageMark + " " + SaveRaceStamp("settings", writer, round);
    // A file cut short: too few lines for either.
    if (!PutDamaged(settings, "<# General>\r\n" + stamp + "\r\n")) return 1;
    LoadOptions();
    if (!PutDamaged(radio, stamp + "\r\n")) return 1;
    LoadRadioIni(Radio);
    TakeAsideFiles(ExeDir, aside, good);
    TakeAsideFiles(folder, aside, good);
  }
  std::printf("aside %d said %d good %d\n", aside, said, good);
  return 0;
}

int GoodSaves(const std::string& folder, int writer) {
  Byte slot = 6;
  for (int round = 1; !std::filesystem::exists(folder + "/stop"); ++round) {
    if (!SaveOnce("settings", folder, writer, round, slot) || !SaveOnce("radio", folder, writer, round, slot)) {
      std::fprintf(stderr, "good save %d failed\n", round);
      return 1;
    }
  }
  return 0;
}

// A start on one stored file (1 the settings, 2 the radio settings) that
// counts what it says; the messages go to the standard output at the end.
struct TCountedStart {
  int Said = 0, Other = 0;
  TCountedStart() {
    MessageBoxHook = [this](TMsgIcon, const UText& text) {
      ++(text.starts_with(LangText(TxtIncorrectFile)) ? Said : Other);
    };
  }
  ~TCountedStart() {
    std::printf("said %d other %d\n", Said, Other);
    std::fflush(stdout);
  }
};

void StartOn(int file) {
  if (file == 1) LoadOptions();
  else LoadRadioIni(Radio);
}

// Stops at one step of setting the file aside until the test lets it go;
// lacking is the step the file system lacks (a TAsideStep), or -1.
int StalledStart(int file, int step, int lacking) {
  const std::string path = file == 1 ? ExeDir + SettingsFileName : ParentOfExeDir() + RadioIniName;
  bool held = false;
  SetAsideHook = [&](const std::string& p, TAsideStep at) {
    if (p == path && static_cast<int>(at) == step && !held) {
      held = true;
      std::printf("held\n");
      std::fflush(stdout);
      char go = 0;
      if (::read(0, &go, 1) != 1) std::exit(3);
    }
    return static_cast<int>(at) == lacking;
  };
  const TCountedStart count;
  StartOn(file);
  return held ? 0 : 1;
}

int StartAndSave(const std::string& folder, int file) {
  // The stopped copy holds the lock: this one gives up waiting for it.
  UpdateLockWaitMs = 100;
  const TCountedStart count;
  StartOn(file);
  Byte slot = 6;
  return SaveOnce(file == 1 ? "settings" : "radio", folder, 2, 1, slot) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) return 2;
  const std::string kind = argv[1], folder = argv[2];
  const int writer = std::atoi(argv[3]);
  Rounds = std::atoi(argv[4]);
  ExeDir = folder + "/prog/";
  TempDir = ExeDir;
  SetHistoryPaths();
  MessageBoxHook = [](TMsgIcon, const UText& text) { std::fprintf(stderr, "message: %s\n", text.c_str()); };
  // The copies take turns with the update lock; however long a busy
  // machine keeps one from letting go, the other waits for it instead of
  // giving up (giving up is tested against a stopped copy).
  UpdateLockWaitMs = 600000;

  if (kind == "stall") {
    TFileReplacer file(folder + "/" + SaveRaceDownloadName);
    const std::string part = SaveRaceDownloadLine("stalled");
    if (!file.Ok() || !file.Write(part.data(), part.size())) return 1;
    std::printf("stalled\n");
    std::fflush(stdout);
    for (;;) ::pause();
  }

  if (kind == "hold") {
    const TUpdateLock lock(ExeDir + ClubFileName);
    std::filesystem::create_directories(HistoryDir);
    const TUpdateLock history(HistoryFileName(1));
    std::printf("held\n");
    std::fflush(stdout);
    for (;;) ::pause();
  }
  if (kind == "quit") {
    const auto lines = ReadPlayersFile(ExeDir + ClubFileName);
    if (!lines) return 1;
    for (Byte s = 1; s <= 5 && PlayerSlot() == 0; ++s)
      if ((*lines)[s].starts_with(SaveRaceQuitter + " ")) PlayerSlot() = s;
    if (PlayerSlot() == 0) return 1;
    PlayerLine() = (*lines)[PlayerSlot()];
    std::printf("ready\n");
    std::fflush(stdout);
  }

  char go = 0;
  if (::read(0, &go, 1) != 1) return 3;
  if (kind == "quit")
    return DeletePlayer(ExeDir + ClubFileName, PlayerSlot(), PlayerLine()) ? 0 : 1;
  if (kind == "damaged-starts") return DamagedStarts(folder, writer);
  if (kind == "good-saves") return GoodSaves(folder, writer);
  if (kind == "stalled-start") return StalledStart(writer, Rounds, -1);
  if (kind == "stalled-copy") return StalledStart(writer, Rounds, static_cast<int>(TAsideStep::Link));
  if (kind == "stalled-link") return StalledStart(writer, Rounds, static_cast<int>(TAsideStep::Name));
  if (kind == "start-save") return StartAndSave(folder, writer);
  Byte slot = 6;  // a new player at first
  for (int round = 1; round <= Rounds; ++round)
    if (!SaveOnce(kind, folder, writer, round, slot)) {
      std::fprintf(stderr, "save %d of %s failed\n", round, kind.c_str());
      return 1;
    }
  return 0;
}
