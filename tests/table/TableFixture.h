// A main window on the generated resources at a chosen window size, with a
// fresh GameState: the ground of the table tests.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "base/Scaling.h"
#include "base/State.h"
#include "rules/Conventions.h"
#include "rules/GameState.h"
#include "support/GeneratedAssets.h"
#include "table/MainForm.h"
#include "shell/MainLoop.h"
#include "table/TableLayout.h"
#include "table/TablePanels.h"
#include "ui/CardDeck.h"
#include "ui/Pictures.h"

class TableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(UseGeneratedResources());
    SetDefaultOptions();
    GameState() = TGameState{};
    Conv() = TConv{};
    ChatLog = {};
    for (TRgb& c : ChatLogColor) c = TRgb{};
    HandCardX = {};
    HandsRevealed = 0;
    TitleMode = 0;
    MenuMode = 0;
    form = std::make_unique<TForm1>();
    ConnectMainLoop(*form);
    // The window's main timer runs from its creation; tests tick it
    // themselves, or switch it on through the code under test.
    form->Timer1->SetEnabled(false);
  }
  void TearDown() override {
    form.reset();
    SetDefaultOptions();
    ApplyWindowSize(0, 0);
    ApplyCardSize();
  }
  // Window size 1..5 with its card size, pictures and table layout; size 2
  // (the whole screen) on a screen of 1366 by 768 with a taskbar and the
  // window's frame.
  void UseWindowSize(int size, bool loadPictures = true) {
    WindowSize = static_cast<Byte>(size);
    if (size == 2)
      ApplyWindowSize(1366, 705);
    else
      ApplyWindowSize(0, 0);
    ApplyCardSize();
    ApplyCardGap();
    if (loadPictures) {
      ASSERT_TRUE(LoadCardDeck());
      ASSERT_TRUE(LoadBackground());
    }
    ApplyTableColor();
    form->ApplyClientSize();
    LayoutTable();
    SetTrickPlaces();
  }
  // Shows the table's images, as a deal does.
  void ShowTableImages() {
    for (int s = 1; s <= 3; ++s) {
      form->HandImage(s)->show();
      form->TabImage(s)->show();
      form->SayImage(s)->show();
    }
    form->ImageStol->show();
    form->ImageKon->show();
    form->ImageMemo->show();
  }
  std::unique_ptr<TForm1> form;
};
