// The main window in a temporary program folder (ScreensTest) with the
// score and record windows made as the program's start makes them, sounds
// recorded by name, and helpers to act on a modal window once it is up.
#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "dialogs/EndGameForm.h"
#include "dialogs/GameInfoForm.h"
#include "dialogs/HistoryDialog.h"
#include "dialogs/StatDialog.h"
#include "dialogs/TopTenForm.h"
#include "platform/Resources.h"
#include "platform/Sound.h"
#include "table/ScreensFixture.h"
#include "tests/support/WaitFor.h"

// Which of the program's sounds were played, told apart by their samples.
class TNamedSounds : public TSoundOutput {
 public:
  explicit TNamedSounds(std::vector<std::string>& played) : played_(played) {}
  void Play(const TWavSound& sound, bool) override {
    for (const char* name : {"WFiBest", "WFiGood", "WFiBads", "WOpenFo"}) {
      const auto bytes = ReadResource(ProgramResources, TResourceKind::Sound, QLatin1String(name));
      const auto wav = bytes ? ParseWav(*bytes) : std::nullopt;
      if (wav && wav->Samples == sound.Samples) {
        played_.push_back(name);
        return;
      }
    }
    played_.push_back("?");
  }
  void Stop() override {}

 private:
  std::vector<std::string>& played_;
};

class FormsTest : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    LangIndex = 0;
    OwnCursor = 0;
    GifOn = 1;
    SoundOn = 1;
    SetSoundOutput(std::make_unique<TNamedSounds>(Played));
    CreateFormTopTen();
    CreateFormEndGame();
    CreateFormCount();
    CreateFHistory();
    CreateFormStat();
  }
  void TearDown() override {
    SetSoundOutput(nullptr);
    // The windows go before the main window they belong to.
    delete FormTopTen;
    delete FormEndGame;
    delete FormCount;
    delete FHistory;
    delete FormStat;
    FormTopTen = nullptr;
    FormEndGame = nullptr;
    FormCount = nullptr;
    FHistory = nullptr;
    FormStat = nullptr;
    ScreensTest::TearDown();
  }

  // Runs check once window is shown (and, with active, the active window),
  // then closes it with close; fails when it does not come up.
  static void WhenUp(QWidget* window, std::function<void()> check, bool active = false) {
    auto* timer = new QTimer;
    auto* clock = new QElapsedTimer;
    clock->start();
    QObject::connect(timer, &QTimer::timeout, [=] {
      const bool up = window->isVisible() && (!active || window->isActiveWindow());
      if (!up && clock->elapsed() < 60000) return;  // only ends a test that would hang
      timer->stop();
      timer->deleteLater();
      delete clock;
      EXPECT_TRUE(up) << "the window did not come up";
      check();
    });
    timer->start(10);
  }

  // Lets the event loop run until done() or the time is out (a limit far
  // above what a busy machine needs, which only ends a test that would hang).
  static bool WaitFor(const std::function<bool()>& done, int ms = 60000) { return ::WaitFor(done, ms); }

  std::vector<std::string> Played;
};
