// The options dialog on a main window, with players files of its own in a
// temporary program folder (the club file holds "Anna", the network file
// "Boris"), the picture libraries beside it when a test wants them, a
// screen of a chosen size and a music output that records.
#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QFile>
#include <QTest>
#include <memory>
#include <vector>

#include "dialogs/OptionsDialog.h"
#include "dialogs/SpeedDialog.h"
#include "platform/Music.h"
#include "table/MainForm.h"
#include "shell/MenuHandlers.h"
#include "table/ScreensFixture.h"

struct TMusicCalls {
  int starts = 0;
  int stops = 0;
};

class TRecordingMusic : public TMusicOutput {
 public:
  explicit TRecordingMusic(TMusicCalls* calls) : calls_(calls) {}
  void Start(const TWavSound&) override {
    ++calls_->starts;
    playing_ = true;
  }
  void Stop() override {
    ++calls_->stops;
    playing_ = false;
  }
  bool Playing() const override { return playing_; }

 private:
  TMusicCalls* calls_;
  bool playing_ = false;
};

class OptionsTest : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    SetMusicOutput(std::make_unique<TRecordingMusic>(&music));
    AddPlayer(1, "Anna", "a");
    WritePlayersFile(ClubFileName);
    players.clear();
    AddPlayer(1, "Boris", "b");
    WritePlayersFile(NetPlayersFileName);
    UseScreen(1920, 1200);
    savedFormFontHooks = FormFontHooks;
    FormFontHooks.push_back([] {
      if (FormOptions) FormOptions->ApplyFonts();
    });
    NoAverageWindow1 = NoAverageWindow2 = NoLargeWindow = false;
    CreateFormOptions();
  }
  void TearDown() override {
    delete FormSpeed;
    FormSpeed = nullptr;
    delete FormOptions;
    FormOptions = nullptr;
    FormFontHooks = savedFormFontHooks;
    NoAverageWindow1 = NoAverageWindow2 = NoLargeWindow = false;
    SetMusicOutput(nullptr);
    ScreensTest::TearDown();
  }

  // The screen the window sizes are judged by; the work area is the whole
  // screen less a panel of 40 pixels unless given.
  void UseScreen(int width, int height, QRect work = QRect()) {
    if (work.isNull()) work = QRect(0, 0, width, height - 40);
    ScreenAreasSource = [width, height, work] { return TScreenAreas{QRect(0, 0, width, height), work}; };
  }

  // The picture libraries lie beside the program (links to the generated ones).
  void UseLibraries() {
    for (const char* name : {"ZorCards06A.rcc", "ZorCards06B.rcc", "ZorBackG03.rcc"}) {
      const QString target = GeneratedProgramDir() + QLatin1Char('/') + QLatin1String(name);
      const QString link = QString::fromStdString(ExeDir) + QLatin1String(name);
      ASSERT_TRUE(QFile::link(target, link)) << name;
    }
  }
  void RemoveLibrary(const char* name) {
    ASSERT_TRUE(QFile::remove(QString::fromStdString(ExeDir) + QLatin1String(name))) << name;
  }

  // The player moves a list onto an entry with the arrow keys, from its
  // neighbour. (What the list shows afterwards is the handler's: a set
  // whose library is missing falls back.)
  static void PickEntry(QComboBox* list, int entry) {
    list->setCurrentIndex(entry == 0 ? 1 : entry - 1);
    QTest::keyClick(list, entry == 0 ? Qt::Key_Up : Qt::Key_Down);
  }

  // The player clicks a check box or radio button on its mark.
  static void ClickMark(QAbstractButton* button) {
    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, QPoint(7, button->height() / 2));
  }

  // The dialog on the screen, as the player sees it (not modal).
  void ShowDialog() {
    FormOptions->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(FormOptions));
  }

  TMusicCalls music;
  std::vector<std::function<void()>> savedFormFontHooks;
};
