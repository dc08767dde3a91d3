#include "FormScreenshots.h"

#include <QCoreApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <cstdio>

#include "base/FileIO.h"
#include "base/HistoryFiles.h"
#include "base/PlayersFile.h"
#include "base/State.h"
#include "dialogs/EndGameForm.h"
#include "dialogs/GameInfoForm.h"
#include "dialogs/HistoryDialog.h"
#include "dialogs/StatDialog.h"
#include "dialogs/TopTenForm.h"
#include "engine/StatFile.h"
#include "online/PassportDialog.h"
#include "platform/Forms.h"
#include "table/MainForm.h"
#include "table/MenuScreen.h"
#include "table/TableDecor.h"

namespace {

void Pump(int ms) {
  QElapsedTimer t;
  t.start();
  while (t.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// A season of play: statistics, a club top ten and two history files.
void WriteSampleFiles() {
  TStatValues stat{};
  const double values[16] = {0, 1840, 2310, 412, 960, 120, 35, 640, 210, 58, 5230, 1870, 388, 1460, 2905, 517};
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
    StampChecksum(*lines);
    WriteFileAtomic(PlayersFileInUse(), PlayersFileText(*lines));
  }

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
              {"Ann/Bob/Carl", 10, -8, -0.4}, {"Dmitri", 30, 205, 3.42}, {"Anna", 5, -20, 3.9}};
  for (const auto& r : rows) {
    std::array<HisStr, 5> one{};
    one[1] = {r.Name, r.Deals, r.Result, r.Rating};
    AppendHistory(1, one);
  }
  HistoryClock = nullptr;
}

bool Save(QDialog* form, const QString& folder, const char* name, const QString& suffix) {
  form->show();
  form->activateWindow();
  Pump(400);
  const QString path = folder + QLatin1Char('/') + QLatin1String(name) + suffix;
  const bool ok = form->grab().save(path, "PNG");
  std::printf("%s\n", qPrintable(path));
  form->hide();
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
  ok = Save(FormStat, folder, "statistics", suffix) && ok;
  PlayerName = "Anna                ";
  FormatStatRow(137, 100, 812, 46, 3.5, Count);
  ok = Save(FormCount, folder, "game-info", suffix) && ok;
  ClubPlace = 2;
  CycleScore = 1450;
  ok = Save(FormEndGame, folder, "end-of-game", suffix) && ok;
  ok = Save(FormTopTen, folder, "top-ten", suffix) && ok;
  HistoryRefresh = true;
  HistoryFileNo = 0;
  ok = Save(FHistory, folder, "history", suffix) && ok;
  {
    Nick = "Anna_K", CountryCode = "1-016", City = "Leipzig", Sex = "W";
    TFormServerInfo passport(MainForm);
    ok = Save(&passport, folder, "passport", suffix) && ok;
  }
  return ok;
}
