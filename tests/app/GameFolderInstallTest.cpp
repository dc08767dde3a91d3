// The game's folder the player plays from, installed by scripts/install as
// scripts/run installs it, from this build into a scratch folder: the first
// install puts the program, its libraries and the files it ships there; the
// player's games write their files (by the program's own writers); an
// install of a newer build over it replaces the program and its libraries,
// leaves every file the games wrote as it was, byte for byte, and puts back
// only a shipped file that is missing. The files shipped are those the
// build made for shipping, never a club played in the build's own folder.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "base/FileIO.h"
#include "base/State.h"
#include "base/UiHooks.h"
#include "files/HistoryFiles.h"
#include "files/NewsChatFiles.h"
#include "files/PlayersFile.h"
#include "files/RadioFiles.h"
#include "files/Settings.h"
#include "rules/StatFile.h"

namespace {

using TFolderFiles = std::map<QString, QByteArray>;  // path inside the folder -> bytes

// The bytes of the file at path; none when it cannot be read.
QByteArray Bytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Where this build made the file the game's folder holds at path: the
// program folder's in the build's program folder, the others in the folder
// above it.
QString BuiltPath(const QString& path) {
  return path.startsWith(QStringLiteral("bin/")) ? QStringLiteral(MORV_PROGRAM_DIR) + path.mid(3)
                                                 : QStringLiteral(MORV_BUILD_DIR "/") + path;
}

// The files the program ships, which the player's games then change.
const std::array<QString, 4> ShippedFiles = {QStringLiteral("bin/Morvastel.clb"), QStringLiteral("bin/Morvastel.net"),
                                             QStringLiteral("bin/Morvastel.sta"), QStringLiteral("ZorRadio.rad")};

// Where this build made the shipped file at path for shipping.
QString ShippedPath(const QString& path) { return QStringLiteral(MORV_SHIP_DIR "/") + path; }

// A shipped file as the program ships it: a club and a network club of
// five empty slots, statistics of nothing played, the example stations.
QByteArray FreshShipped(const QString& path) {
  std::string bytes;
  if (path.endsWith(QStringLiteral(".clb")) || path.endsWith(QStringLiteral(".net")))
    bytes = PlayersFileText(MakeNewPlayersFile('0', "std"));
  else if (path.endsWith(QStringLiteral(".sta")))
    bytes = StatFileText(TStatValues{});
  else
    bytes = ExampleStationFile();
  return QByteArray::fromStdString(bytes);
}

// Every file under folder, by its path inside it.
TFolderFiles FilesUnder(const QString& folder) {
  TFolderFiles files;
  const QDir root(folder);
  QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    files[root.relativeFilePath(path)] = Bytes(path);
  }
  return files;
}

class GameFolderInstall : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(scratch.isValid());
    game = scratch.path() + QStringLiteral("/game");
    savedExeDir = ExeDir;
    savedRadio = Radio;
    savedNews = NewsNumber;
    savedChat = {ChatTopNumber, ChatNewestAtBottom, AutoChat};
    savedPlayersFileFlags = {PlayersFileBadLayout, PlayersFileMissing, PlayersFileCorrupt};
    PlayersFileBadLayout = PlayersFileMissing = PlayersFileCorrupt = 0;
    MessageBoxHook = [this](TMsgIcon, const UText& text) { messages.push_back(text); };
    // The program and the libraries it loads from its folder.
    const QDir built(QStringLiteral(MORV_PROGRAM_DIR));
    programFiles.push_back(QStringLiteral("bin/Morvastel"));
    for (const QString& name : built.entryList({QStringLiteral("*.rcc")}, QDir::Files))
      programFiles.push_back(QStringLiteral("bin/") + name);
    ASSERT_GE(programFiles.size(), 7u);
  }
  void TearDown() override {
    MessageBoxHook = nullptr;
    ExeDir = savedExeDir;
    SetHistoryPaths();
    Radio = savedRadio;
    NewsNumber = savedNews;
    ChatTopNumber = savedChat[0];
    ChatNewestAtBottom = static_cast<Flag>(savedChat[1]);
    AutoChat = static_cast<Flag>(savedChat[2]);
    PlayersFileBadLayout = savedPlayersFileFlags[0];
    PlayersFileMissing = savedPlayersFileFlags[1];
    PlayersFileCorrupt = savedPlayersFileFlags[2];
  }

  // scripts/install on this build, the game's folder named as a second copy
  // or a test names it.
  void Install() {
    QProcess install;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("MORV_GAME_DIR"), game);
    install.setProcessEnvironment(env);
    install.setProcessChannelMode(QProcess::MergedChannels);
    install.start(QStringLiteral("bash"), {QStringLiteral(MORV_INSTALL_SCRIPT), QStringLiteral(MORV_BUILD_DIR)});
    ASSERT_TRUE(install.waitForFinished(-1));
    const QByteArray said = install.readAll();
    ASSERT_EQ(install.exitStatus(), QProcess::NormalExit) << said.toStdString();
    ASSERT_EQ(install.exitCode(), 0) << said.toStdString();
  }

  // The file at path inside the game's folder is the one this build made,
  // where the build keeps it (the program folder, or the folder above it).
  void ExpectAsBuilt(const QString& path) {
    const QByteArray built = Bytes(BuiltPath(path));
    ASSERT_GT(built.size(), 0) << BuiltPath(path).toStdString();
    const QByteArray installed = Bytes(game + QLatin1Char('/') + path);
    EXPECT_EQ(installed.size(), built.size()) << path.toStdString();
    EXPECT_TRUE(installed == built) << path.toStdString() << " is not the build's";
  }

  // The shipped file at path inside the game's folder is the one this build
  // made for shipping, as the program ships it.
  void ExpectAsShipped(const QString& path) {
    const QByteArray installed = Bytes(game + QLatin1Char('/') + path);
    EXPECT_TRUE(installed == Bytes(ShippedPath(path))) << path.toStdString() << " is not the one made for shipping";
    EXPECT_TRUE(installed == FreshShipped(path)) << path.toStdString() << " is not as the program ships it";
  }

  // Each of files is still in the game's folder as it was.
  void ExpectKept(const TFolderFiles& files) {
    const TFolderFiles now = FilesUnder(game);
    for (const auto& [path, bytes] : files) {
      ASSERT_TRUE(now.count(path)) << path.toStdString() << " is gone";
      EXPECT_TRUE(now.at(path) == bytes) << path.toStdString() << " was changed by the install";
    }
  }

  // A game or two played: each of the program's writers saves its file into
  // the installed folders, and the player writes his service addresses and
  // a station of his own into the station list.
  void PlayerGames() {
    ExeDir = (game + QStringLiteral("/bin/")).toStdString();
    SetHistoryPaths();
    SaveOptions();
    const AnsiText ann = MakePlayerLine("Ann", 3.5, 150, 12, EncodePassword("pw"), "10011011010001100101");
    ASSERT_NE(SavePlayer(ann, ExeDir + ClubFileName), 0);
    ASSERT_NE(SavePlayer(ann, ExeDir + NetPlayersFileName), 0);
    ASSERT_TRUE(AddDealToStatFile(0, false, 1.0));
    std::array<HisStr, 5> rows{};
    rows[1] = {"Ann", 3, 12, 1.5};
    AppendHistory(1, rows);
    NewsNumber = 7;
    ASSERT_TRUE(SaveNewsIni());
    ChatTopNumber = 40;
    ASSERT_TRUE(SaveChatIni());
    SetRadioDefaults(Radio);
    Radio.Volume = 30;
    ASSERT_TRUE(SaveRadioIni());
    ASSERT_TRUE(WriteFileAtomic(ExeDir + ServiceAddressesFileName, "records = http://records.example.org/top\r\n"));
    const std::string stations = ParentOfExeDir() + StationFileName;
    const std::optional<std::string> list = ReadFileBytes(stations);
    ASSERT_TRUE(list);
    ASSERT_TRUE(WriteFileAtomic(
        stations, *list + "UA0#UA00002#Our Station#Ukraine#http://radio.example.org:8000/ours#RRADIO_LOGO_POP\r\n"));
    ASSERT_TRUE(messages.empty()) << messages[0];
  }

  QTemporaryDir scratch;
  QString game;                       // the game's folder; its bin/ is the program folder
  std::vector<QString> programFiles;  // inside the game's folder
  std::vector<UText> messages;        // message boxes shown
  UText savedExeDir;
  TRadio savedRadio;
  int32_t savedNews = 0;
  std::array<int32_t, 3> savedChat{};
  std::array<Flag, 3> savedPlayersFileFlags{};
};

// The build's own copies of the shipped files, as they were, put back when
// the object goes: a test that plays in the build's folder leaves it as it
// found it.
class TBuildsOwnShippedFiles {
 public:
  TBuildsOwnShippedFiles() {
    for (const QString& path : ShippedFiles) kept_[path] = ReadFileBytes(BuiltPath(path).toStdString());
  }
  ~TBuildsOwnShippedFiles() {
    for (const auto& [path, bytes] : kept_) {
      const std::string built = BuiltPath(path).toStdString();
      if (bytes) WriteFileAtomic(built, *bytes);
      else QFile::remove(BuiltPath(path));
    }
  }
  TBuildsOwnShippedFiles(const TBuildsOwnShippedFiles&) = delete;
  TBuildsOwnShippedFiles& operator=(const TBuildsOwnShippedFiles&) = delete;

 private:
  std::map<QString, std::optional<std::string>> kept_;
};

TEST_F(GameFolderInstall, ASecondInstallReplacesTheProgramAndKeepsEveryFileThePlayersGamesWrote) {
  Install();
  for (const QString& path : programFiles) ExpectAsBuilt(path);
  for (const QString& path : ShippedFiles) ExpectAsShipped(path);

  PlayerGames();
  // Each file the games wrote lies where the program reads it.
  const TFolderFiles played = FilesUnder(game);
  for (const char* path : {"bin/Morvastel.ini", "bin/Morvastel.adr", "bin/History/Morvastel_I0001.hst",
                           "ZorNewsZor.ini", "ZorChatZor.ini", "ZorRadio.ini"})
    EXPECT_TRUE(played.count(QString::fromLatin1(path))) << path;
  for (const QString& path : ShippedFiles) {
    ASSERT_TRUE(played.count(path)) << path.toStdString();
    EXPECT_NE(played.at(path), FreshShipped(path)) << path.toStdString() << " unchanged by the games";
  }

  // Another build's program and libraries in the game's folder, each with
  // the time of this build's file, as a build made within the same second
  // or a copy that kept its times has: the install replaces them by what
  // they are, not by their times.
  TFolderFiles playerFiles = played;
  for (const QString& path : programFiles) {
    playerFiles.erase(path);
    QFile file(game + QLatin1Char('/') + path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write("another build"), 13);
    ASSERT_TRUE(file.flush());
    ASSERT_TRUE(file.setFileTime(QFileInfo(BuiltPath(path)).lastModified(), QFileDevice::FileModificationTime));
  }

  Install();
  for (const QString& path : programFiles) ExpectAsBuilt(path);
  ExpectKept(playerFiles);
  EXPECT_EQ(FilesUnder(game).size(), playerFiles.size() + programFiles.size());

  // A shipped file the player took away comes back as the program ships
  // it; the rest stays as the games wrote it.
  for (const QString& path : ShippedFiles) {
    ASSERT_TRUE(QFile::remove(game + QLatin1Char('/') + path));
    playerFiles.erase(path);
  }
  Install();
  for (const QString& path : ShippedFiles) ExpectAsShipped(path);
  ExpectKept(playerFiles);
}

// A player of an earlier scripts/run played from the build's own folder:
// his club, network club, statistics and stations lie there. An install
// into a new game's folder ships the files as the program ships them, not
// his; so does an install after he deleted them from the game's folder, and
// the install into a second copy's game folder. His own files stay in the
// build's folder, for him to move into the game's folder if he wants them.
TEST_F(GameFolderInstall, AClubPlayedInTheBuildsFolderIsNeverShipped) {
  const TBuildsOwnShippedFiles putBack;
  ExeDir = std::string(MORV_PROGRAM_DIR) + "/";
  SetHistoryPaths();
  const AnsiText bob = MakePlayerLine("Bob", 2.5, 300, 40, EncodePassword("pw"), "10011011010001100101");
  ASSERT_NE(SavePlayer(bob, ExeDir + ClubFileName), 0);
  ASSERT_NE(SavePlayer(bob, ExeDir + NetPlayersFileName), 0);
  ASSERT_TRUE(AddDealToStatFile(0, false, 1.0));
  const std::string stations = ParentOfExeDir() + StationFileName;
  ASSERT_EQ(stations, BuiltPath(QStringLiteral("ZorRadio.rad")).toStdString());
  ASSERT_TRUE(WriteFileAtomic(
      stations, ExampleStationFile() + "UA0#UA00009#Bob's#Ukraine#http://radio.example.org:8000/bob#RRADIO_LOGO_POP\r\n"));
  ASSERT_TRUE(messages.empty()) << messages[0];
  TFolderFiles played;
  for (const QString& path : ShippedFiles) {
    played[path] = Bytes(BuiltPath(path));
    ASSERT_NE(played[path], FreshShipped(path)) << path.toStdString();
  }

  Install();
  for (const QString& path : ShippedFiles) ExpectAsShipped(path);
  PlayerGames();
  for (const QString& path : ShippedFiles) ASSERT_TRUE(QFile::remove(game + QLatin1Char('/') + path));
  Install();
  for (const QString& path : ShippedFiles) ExpectAsShipped(path);

  game = scratch.path() + QStringLiteral("/second");
  Install();
  for (const QString& path : ShippedFiles) ExpectAsShipped(path);
  for (const QString& path : ShippedFiles) EXPECT_TRUE(Bytes(BuiltPath(path)) == played[path]) << path.toStdString();
}

}  // namespace
