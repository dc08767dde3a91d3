/*
 * Fills the program's files with a made-up season of play, then shows each score, record and
 * online window in turn and grabs it into a PNG named after the window plus a suffix. Save is the
 * shared step: it shows the window, turns the event loop for 400 ms, runs an optional last
 * drawing, grabs and hides. The global state a window reads (player name, places, net role,
 * records server address) is set just before that window, and the net role and server address are
 * put back afterwards. A failed picture is noted in the result but does not stop the rest.
 */
#include "FormScreenshots.h"

#include <QCoreApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <cstdio>
#include <functional>

#include "base/FileIO.h"
#include "files/HistoryFiles.h"
#include "files/PlayersFile.h"
#include "base/State.h"
#include "rules/GameState.h"
#include "base/Text1251.h"
#include "dialogs/AboutForm.h"
#include "dialogs/EndGameForm.h"
#include "dialogs/GameInfoForm.h"
#include "dialogs/HistoryDialog.h"
#include "dialogs/StatDialog.h"
#include "dialogs/ThankForm.h"
#include "dialogs/TopTenForm.h"
#include "online/AdvertForm.h"
#include "online/ChatBoard.h"
#include "netplay/FormWait.h"
#include "online/PassportDialog.h"
#include "online/RadioDialog.h"
#include "online/ResultSendForm.h"
#include "online/WorldStatsForm.h"
#include "online/WorldTopTenForm.h"
#include "platform/Forms.h"
#include "rules/StatFile.h"
#include "table/MainForm.h"
#include "screens/MenuScreen.h"
#include "table/TableDecor.h"

namespace {

// Turns the event loop for ms milliseconds, at most 5 ms per call, so shown windows get laid out
// and painted while this waits.
void Pump(int ms) {
  QElapsedTimer t;
  t.start();
  while (t.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// A season of play: statistics, a club top ten and two history files.
void WriteSampleFiles() {
  TStatValues stat{};
  const double values[16] = {0, 1840, 2310, 412, 960, 120, 35, 640, 210, 58, 5230, 1870, 388, 1460, 2905, 517};
  // Slot 0 and values[0] stay unused; slots 1 to 15 take the figures.
  for (int i = 1; i <= 15; ++i) stat[static_cast<size_t>(i)] = values[i];
  WriteFileAtomic(StatFilePath(), StatFileText(stat));

  if (auto lines = ReadPlayersFile(PlayersFileInUse())) {
    const char* names[10] = {"Anna", "Boris", "Carla", "Dmitri", "Eva", "Fyodor", "Gleb", "Hanna", "Igor", "Julia"};
    const int scores[10] = {1812, 1450, 1203, 990, 871, 640, 512, 330, 204, 95};
    for (int k = 0; k < 10; ++k) {
      AnsiText name = names[k];
      name.resize(20, ' ');
      AnsiText score = std::to_string(scores[k]);
      (*lines)[static_cast<size_t>(6 + k)] = name + AnsiText(6 - score.size(), ' ') + score;
    }
    // The checksum has to be stamped after the lines change and before they are written.
    StampChecksum(*lines);
    WriteFileAtomic(PlayersFileInUse(), PlayersFileText(*lines));
  }

  // A fixed clock gives every appended history row the same time, so the pictures come out the
  // same on each run; it is cleared after the loop.
  HistoryClock = [] {
    std::tm tm{};
    tm.tm_hour = 21, tm.tm_min = 14, tm.tm_mday = 14, tm.tm_mon = 1, tm.tm_year = 118;
    return tm;
  };
  const struct {
    const char* Name;
    int Deals, Result;
    double Rating;
  } rows[] = {{"Anna", 12, 84, 3.5}, {"Boris", 20, -46, -1.15}, {"Anna", 8, 130, 4.12}, {"Carla", 15, 12, 0.4},
              {"Ann/Bob/Carl", 10, -8, -0.4}, {"Дмитрий", 30, 205, 3.42}, {"Anna", 5, -20, 3.9}};
  // A name in Russian letters stands among the others in every language.
  for (const auto& r : rows) {
    // Each row goes in its own call, in slot 1 of a fresh array whose other slots stay empty.
    std::array<HisStr, 5> one{};
    one[1] = {Utf8ToAnsi(r.Name), r.Deals, r.Result, r.Rating};
    AppendHistory(1, one);
  }
  HistoryClock = nullptr;
}

// A made-up answer of the records server: a full top ten, the count and
// two own places.
TWorldTopTenPage SampleWorldPage() {
  TWorldTopTenPage page;
  // All three parts are marked as received, so the page shows each of them.
  page.TopOk = page.CountOk = page.OwnOk = true;
  page.Count = 48213;
  page.OwnNick = Nick;
  const struct {
    const char *Nick, *Country, *City, *Sex;
    int Score;
  } rows[10] = {{"Vasilisa", "1-001", "Kazan", "W", 2917}, {"Klaus_B", "1-016", "Bremen", "M", 2655},
                {"Marco", "1-024", "Torino", "M", 2410},    {"Olga.K", "1-046", "Lviv", "W", 2388},
                {"Pierre", "1-015", "Lyon", "M", 2203},     {"Tanaka", "2-020", "Osaka", "M", 2150},
                {"Jane", "3-034", "Denver", "W", 2098},     {"Lucas", "4-003", "Recife", "M", 1987},
                {"Mia", "5-002", "Perth", "W", 1920},       {"Kwame", "6-021", "Accra", "M", 1874}};
  // Top runs from index 1 to 10, and each place equals its index.
  for (size_t i = 1; i <= 10; ++i) {
    TZorRecord& r = page.Top[i];
    r.Place = static_cast<int32_t>(i);
    r.Nick = rows[i - 1].Nick;
    r.Country = rows[i - 1].Country;
    r.City = rows[i - 1].City;
    r.R07 = rows[i - 1].Sex;
    r.Score = rows[i - 1].Score;
  }
  page.Own[1].Nick = page.Own[2].Nick = Nick;
  page.Own[1].Place = 57, page.Own[1].Score = 1450;
  page.Own[2].Place = 213, page.Own[2].Score = 812;
  return page;
}

bool Save(QDialog* form, const QString& folder, const char* name, const QString& suffix,
          const std::function<void()>& beforeGrab = nullptr) {
  form->show();
  form->activateWindow();
  Pump(400);
  // Runs on the shown and laid-out window, just before the grab.
  if (beforeGrab) beforeGrab();
  const QString path = folder + QLatin1Char('/') + QLatin1String(name) + suffix;
  const bool ok = form->grab().save(path, "PNG");
  // The path is printed even when saving fails.
  std::printf("%s\n", qPrintable(path));
  form->hide();
  // A short pause lets the hide be processed before the next window appears.
  Pump(50);
  return ok;
}

}  // namespace

bool SaveFormScreenshots(const QString& folder, const QString& suffix) {
  // The deal on the table waits while the windows are shown.
  if (Form1) Form1->Timer1->SetEnabled(false);
  WriteSampleFiles();
  SoundOn = 0;
  bool ok = true;
  // Save comes first in each && so every window is still grabbed after a failure.
  ok = Save(FormStat, folder, "statistics", suffix) && ok;
  // Padded to 20 characters like the names in the players file.
  PlayerName() = "Anna                ";
  FormatStatRow(137, 100, 812, 46, 3.5, Count);
  ok = Save(FormCount, folder, "game-info", suffix) && ok;
  ClubPlace = 2;
  CycleScore = 1450;
  ok = Save(FormEndGame, folder, "end-of-game", suffix) && ok;
  ok = Save(FormTopTen, folder, "top-ten", suffix) && ok;
  // Makes the history dialog read history file 0 again.
  HistoryRefresh = true;
  HistoryFileNo = 0;
  ok = Save(FHistory, folder, "history", suffix) && ok;
  {
    // The passport fields are set before the dialog is made; the scoped dialogs close at the end
    // of their blocks.
    Nick = "Anna_K", CountryCode = "1-016", City = "Leipzig", Sex = "W";
    TFormServerInfo passport(MainForm);
    ok = Save(&passport, folder, "passport", suffix) && ok;
  }
  {
    TFormAdv adverts;
    ok = Save(&adverts, folder, "adverts", suffix) && ok;
  }
  {
    TFormRadio radio;
    ok = Save(&radio, folder, "radio", suffix) && ok;
  }
  CreateFormAbout();
  ok = Save(FormAbout, folder, "about", suffix) && ok;
  TFormThank thanks(MainForm);
  ok = Save(&thanks, folder, "thanks", suffix) && ok;
  // The chat board as it opens without a records server.
  {
    TFormChat chat(MainForm);
    ok = Save(&chat, folder, "chat", suffix) && ok;
  }
  // The world statistics as a server might fill them (no server is asked).
  FStat = new TFStat(Form1);
  FStat->show();
  TZorStat totals;
  totals.Stat1 = 48213;
  totals.Stat2 = 9120;
  totals.Stat3 = 1377;
  totals.Stat4 = "Anna";
  totals.StatX = {0, 1843920, 6211, 402377, 351904, 28840};
  FStat->ShowTotals(totals, true);
  ok = Save(FStat, folder, "world-stats", suffix) && ok;
  delete FStat;
  if (FormWait) {
    // The host's wait with both clients joined.
    NetRole() = 1;
    NetPeers() = 1;
    FormWait->Prepare(true);
    FormWait->ShowJoins();
    ok = Save(FormWait, folder, "wait", suffix) && ok;
    NetRole() = 0;
    NetPeers() = -1;
  }
  {
    // No server is asked: the pages are drawn from made-up answers.
    const AnsiText address = TopTenAddr;
    // With the address cleared the forms have no server to ask; the saved copy is restored at the
    // end.
    TopTenAddr.clear();
    auto* topTen = new TFormServerRead(MainForm);
    // The page is drawn as the last step before the grab, on the already shown form.
    ok = Save(topTen, folder, "world-top-ten", suffix, [topTen] { topTen->DrawPage(SampleWorldPage()); }) && ok;
    delete topTen;
    // The same score and place as the first own place in the sample page.
    WorldScore = 1450;
    WorldPlace = 57;
    auto* result = new TFormServerWrite(MainForm);
    ok = Save(result, folder, "result-sending", suffix) && ok;
    delete result;
    TopTenAddr = address;
  }
  return ok;
}
