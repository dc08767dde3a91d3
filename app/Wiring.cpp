#include "app/Wiring.h"

#include <QCheckBox>

#include "base/State.h"
#include "dialogs/ConvDialog.h"
#include "dialogs/EndGameForm.h"
#include "dialogs/GameInfoForm.h"
#include "dialogs/Help.h"
#include "dialogs/HistoryDialog.h"
#include "dialogs/OptionsDialog.h"
#include "dialogs/SpeedDialog.h"
#include "dialogs/StatDialog.h"
#include "dialogs/TopTenForm.h"
#include "online/PassportDialog.h"
#include "online/ResultSendForm.h"
#include "online/WorldTopTenForm.h"
#include "table/LaterWindows.h"
#include "table/MainForm.h"
#include "table/MainLoop.h"
#include "table/TableLayout.h"
#include "table/TablePanels.h"

void InstallProgramWiring() {
  InstallHelpWindow();

  // Openers of the main window's commands.
  WindowOpeners.Options = [] { ShowOptionsDialog(); };
  WindowOpeners.TopTen = [] { ShowTopTenForm(); };
  WindowOpeners.GameInfo = [] { ShowGameInfoForm(); };
  WindowOpeners.History = [] { ShowHistoryDialog(); };
  WindowOpeners.CardSpeed = [] { ShowSpeedDialog(); };
  WindowOpeners.Statistics = [] { ShowStatDialog(); };
  WindowOpeners.Conventions = [] { ShowConvDialog(); };
  OnShowEndGameForm = [] { ShowEndGameForm(); };
  // The passport dialog, for the options dialog and the online forms.
  PassportOpener = [] { ShowPassportDialog(); };
  // The world top ten (right corner icon 2) and, after a hundredth deal of
  // a local game, the result sending form.
  WindowOpeners.WorldTopTen = [] { OpenWorldTopTen(); };
  OnShowServerWriteForm = [] { ShowServerWriteForm(); };

  // The options dialog as the start-up and the title screen use it.
  FillOptionsFormHook = [] {
    FillOptionsForm();
    ApplyCursors(false);
    // The font boxes show the large-font slot, which the slot list selects.
    FormOptions->ComboBoxFontChange();
  };
  SelectWindowSizeHook = [] {
    CreateFormOptions();
    FormOptions->SelectStoredWindowSize();
  };
  MusicBoxOffHook = [] {
    // MusicOn is off already: the box's click finds nothing more to stop.
    if (FormOptions) FormOptions->CheckBox2->setChecked(false);
  };

  // The windows made at start, in the program's order.
  StartUpWindowMakers.push_back([] {
    CreateFormOptions();
    FormFontHooks.push_back([] {
      if (FormOptions) FormOptions->ApplyFonts();
    });
  });
  StartUpWindowMakers.push_back([] {
    CreateFormTopTen();
    FormFontHooks.push_back([] {
      if (FormTopTen) FormTopTen->ApplyFonts(ScaleFontSize(20, "decor"), ScaleFontSize(24, "serif"));
    });
  });
  StartUpWindowMakers.push_back([] {
    CreateFormEndGame();
    FormFontHooks.push_back([] {
      if (FormEndGame) FormEndGame->ApplyFonts(ScaleFontSize(20, "decor"), ScaleFontSize(24, "serif"));
    });
  });
  StartUpWindowMakers.push_back([] {
    CreateFormCount();
    DialogFontHooks.push_back([] {
      if (FormCount)
        FormCount->ApplyFonts(ScaleFontSize(CountButtonFontHeight, "decor"),
                              ScaleFontSize(CountHeadingFontHeight, "serif"),
                              ScaleFontSize(CountTitleFontHeight, "serif"),
                              ScaleFontSize(CountValueFontHeight, "serif"));
    });
  });
  StartUpWindowMakers.push_back([] {
    CreateFHistory();
    FormFontHooks.push_back([] {
      if (FHistory) FHistory->ApplyFonts(ScaleFontSize(20, "decor"), ScaleFontSize(16, "serif"));
    });
  });
  StartUpWindowMakers.push_back([] {
    CreateFormSpeed();
    FormFontHooks.push_back([] {
      if (FormSpeed) FormSpeed->ApplyFonts();
    });
  });
  StartUpWindowMakers.push_back([] {
    CreateFormStat();
    DialogFontHooks.push_back([] {
      if (FormStat)
        FormStat->ApplyFonts(ScaleFontSize(StatButtonFontHeight, "decor"),
                             ScaleFontSize(StatGridFontHeight, "serif"));
    });
  });
  StartUpWindowMakers.push_back([] {
    CreateFormConv();
    DialogFontHooks.push_back([] {
      if (FormConv)
        FormConv->ApplyFonts(ScaleFontSize(ConvButtonFontHeight, "decor"),
                             ScaleFontSize(ConvControlFontHeight, "serif"));
    });
  });
}
