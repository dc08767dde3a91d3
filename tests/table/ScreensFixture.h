// The main window with a players file of our own in a temporary program
// folder: the ground of the tests of the title, menu, login and window
// commands. Every hook those screens call is reset around each test.
#pragma once

#include <QTemporaryDir>

#include "base/FileIO.h"
#include "files/PlayersFile.h"
#include "base/UiHooks.h"
#include "deal/TablePort.h"
#include "screens/FormPassword.h"
#include "shell/MenuHandlers.h"
#include "table/OpenersAndHooks.h"
#include "table/TableDecor.h"
#include "table/TableFixture.h"

// Each test gets a fresh temporary program folder and records question and message boxes instead
// of showing them. Tests queue players with AddPlayer, then call WritePlayersFile to put the file
// there.
class ScreensTest : public TableTest {
 protected:
  void SetUp() override {
    TableTest::SetUp();
    ASSERT_TRUE(dir.isValid());
    savedExeDir = ExeDir;
    // The trailing slash is needed because paths are built as ExeDir + name, as in
    // WritePlayersFile. TearDown restores the saved folder.
    ExeDir = dir.path().toStdString() + "/";
    // Clearing every hook here and again in TearDown keeps one test's hooks from firing in the
    // next.
    ResetHooks();
    LoginDone = 0;
    PlayerSlot() = 0;
    NetRole() = 0;
    NetStage() = 0;
    ClubLines = {};
    ClubMenuLines = {};
    PlayersFileBadLayout = PlayersFileMissing = PlayersFileCorrupt = 0;
    // Each question is recorded and answered with Answer, which is false unless a test sets it.
    QuestionBoxHook = [this](const UText& text) {
      Questions.push_back(text);
      return Answer;
    };
    MessageBoxHook = [this](TMsgIcon, const UText& text) { Messages.push_back(text); };
  }
  void TearDown() override {
    // The password form is deleted and nulled so the next test's CreateFormPassword starts from
    // none.
    delete FormPassword;
    FormPassword = nullptr;
    ResetHooks();
    QuestionBoxHook = nullptr;
    MessageBoxHook = nullptr;
    ExeDir = savedExeDir;
    TitleMode = 0;
    MenuMode = 0;
    TableTest::TearDown();
  }
  static void ResetHooks() {
    WindowOpeners = TWindowOpeners{};
    CheckNewsHook = nullptr;
    CheckChatHook = nullptr;
    ShowNewsChatSignalsHook = nullptr;
    DrawRadioButtonHook = nullptr;
    OpenNetworkGameHook = nullptr;
    CloseNetworkGameHook = nullptr;
    EndNetworkGameHook = nullptr;
    SendStartStatHook = nullptr;
    StartRadioHook = nullptr;
    ShutdownAudioHook = nullptr;
    FillOptionsFormHook = nullptr;
    DetectRadioHook = nullptr;
    SelectWindowSizeHook = nullptr;
    MusicBoxOffHook = nullptr;
    PassportOpener = nullptr;
    ScreenAreasSource = nullptr;
    BuildCalendarPictures = nullptr;
    CalendarTodayHook = nullptr;
    CalendarShownDate = {};
  }
  // A players file of five empty slots; slots are filled with AddPlayer.
  std::string WritePlayersFile(const UText& name = ClubFileName, char langMark = '0') {
    TPlayersLines lines = MakeNewPlayersFile(langMark, "abc");
    // Slots are assigned in the order added, so a slot added twice keeps the later line.
    for (const auto& [slot, line] : players) lines[slot] = line;
    // The checksum is stamped only after the player lines are in, so it covers them.
    StampChecksum(lines);
    const std::string path = ExeDir + name;
    EXPECT_TRUE(WriteFileAtomic(path, PlayersFileText(lines)));
    return path;
  }
  void AddPlayer(int slot, const AnsiText& name, const AnsiText& password, int32_t deals = 0, double rating = 0,
                 int32_t score = 0) {
    players.emplace_back(slot, MakePlayerLine(name, rating, deals, score, EncodePassword(password),
                                              AnsiText(20, '0')));
  }
  // These are slot and line pairs waiting for the next WritePlayersFile. Each write rebuilds the
  // file from an empty one.
  std::vector<std::pair<int, AnsiText>> players;
  QTemporaryDir dir;
  UText savedExeDir;
  std::vector<UText> Questions;
  std::vector<UText> Messages;
  bool Answer = false;
};
