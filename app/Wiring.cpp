#include "app/Wiring.h"

#include <QCheckBox>

#include "base/State.h"
#include "dialogs/AboutForm.h"
#include "dialogs/CalendarPictures.h"
#include "dialogs/ConvDialog.h"
#include "dialogs/EndGameForm.h"
#include "dialogs/GameInfoForm.h"
#include "dialogs/Help.h"
#include "dialogs/HistoryDialog.h"
#include "dialogs/OptionsDialog.h"
#include "dialogs/SpeedDialog.h"
#include "dialogs/StatDialog.h"
#include "dialogs/ThankForm.h"
#include "dialogs/TopTenForm.h"
#include "online/AdvertForm.h"
#include "online/ChatBoard.h"
#include "netplay/NetWindow.h"
#include "online/NewsChatPolling.h"
#include "online/PassportDialog.h"
#include "online/Radio.h"
#include "online/RadioPlayer.h"
#include "online/ResultSendForm.h"
#include "online/SiteLinks.h"
#include "online/StatClient.h"
#include "online/WorldStatsForm.h"
#include "online/WorldTopTenForm.h"
#include "table/MainForm.h"
#include "shell/MainLoop.h"
#include "table/OpenersAndHooks.h"
#include "table/TableDecor.h"
#include "table/TableLayout.h"
#include "table/TablePanels.h"

namespace {

// Openers of the main window's commands that open a dialog of the program,
// and the windows the end of a game or a local series brings up.
void InstallDialogOpeners() {
  WindowOpeners.Options = [] { ShowOptionsDialog(); };
  WindowOpeners.TopTen = [] { ShowTopTenForm(); };
  WindowOpeners.GameInfo = [] { ShowGameInfoForm(); };
  WindowOpeners.History = [] { ShowHistoryDialog(); };
  WindowOpeners.CardSpeed = [] { ShowSpeedDialog(); };
  WindowOpeners.Statistics = [] { ShowStatDialog(); };
  WindowOpeners.Conventions = [] { ShowConvDialog(); };
  WindowOpeners.About = [] { ShowAboutForm(); };
  WindowOpeners.Thanks = [] { ShowThankForm(); };
  BuildCalendarPictures = &BuildCalendarFromLibrary;
  OnShowEndGameForm = [] { ShowEndGameForm(); };
  // The passport dialog, for the options dialog and the online forms.
  PassportOpener = [] { ShowPassportDialog(); };
  // The world top ten (right corner icon 2) and, after a hundredth deal of
  // a local game, the result sending form.
  WindowOpeners.WorldTopTen = [] { OpenWorldTopTen(); };
  OnShowServerWriteForm = [] { ShowServerWriteForm(); };
}

// The online services: the advert banners, the internet radio, the news and
// chat, the site's links and the statistics server.
void InstallOnlineServices() {
  WindowOpeners.Adverts = [] { ShowAdvertForm(); };
  WindowOpeners.Radio = [] { OpenRadio(); };
  WindowOpeners.RadioIcon = [](Qt::MouseButton button) { RadioIconMouseDown(button); };
  DetectRadioHook = [] { DetectRadio(); };
  DrawRadioButtonHook = [] { DrawRadioButton(); };
  StartRadioHook = [] { StartRadio(); };
  RadioStreamFailed = [] { RadioNoConnect(); };
  ShutdownAudioHook = [] { ShutdownAudio(); };

  // The menu's news and chat indicators, the site's links, the caption.
  CheckNewsHook = [](TCheckDone done) { CheckNews(std::move(done)); };
  CheckChatHook = [](TCheckDone done) { CheckChat(std::move(done)); };
  ShowNewsChatSignalsHook = [](bool news, bool chat) { ShowNewsChatSignals(news, chat); };
  WindowOpeners.NewsPage = [] { OpenNewsPage(); };
  WindowOpeners.Download = [] { DownloadAdvertised(); };
  WindowOpeners.StorePage = [] { OpenAdvertisedPage(); };
  WindowOpeners.NextCaptionStyle = [] { NextCaptionStyle(); };
  WindowOpeners.Chat = [] { OpenChat(); };

  // The statistics server: the world totals, the start report (off the
  // window thread) and a finished series, each only to a named server.
  WindowOpeners.WorldStats = [] { OpenWorldStats(); };
  SendStartStatHook = [](int stat1, int stat2) { return ReportStart(stat1, stat2); };
  OnSendGameStat = [](const TGameStatValues& r) { ReportSeries(r); };
}

// The options dialog as the start-up and the title screen use it.
void InstallOptionsHooks() {
  FillOptionsFormHook = [] {
    FillOptionsForm();
    ApplyCursors(false);
    // The font boxes show the large-font slot, which the slot list selects.
    FormOptions->ComboBoxFontChange();
  };
  SelectWindowSizeHook = [](TSteps& steps) {
    CreateFormOptions();
    FormOptions->SelectStoredWindowSize(steps);
  };
  MusicBoxOffHook = [] {
    // MusicOn is off already: the box's click finds nothing more to stop.
    if (FormOptions) FormOptions->CheckBox2->setChecked(false);
  };
}

// The windows made at start, in the program's order, each adding the setter
// of its fonts to the main window's or the dialogs' font setters.
void InstallStartUpWindows() {
  StartUpWindowMakers.push_back([] {
    CreateFormAbout();
    FormFontHooks.push_back([] {
      if (FormAbout) FormAbout->ApplyFonts(ScaleFontSize(20, "decor"), ScaleFontSize(16, "serif"));
    });
  });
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

}  // namespace

void InstallProgramWiring() {
  InstallHelpWindow();
  InstallDialogOpeners();
  InstallOnlineServices();
  // Network play: the login dialog's open hook, the close hook, the wait
  // dialog, the chat line and the peers' transport.
  InstallNetworkGame();
  InstallOptionsHooks();
  InstallStartUpWindows();
}
