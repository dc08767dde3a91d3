#include "shell/StartUp.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

#include "base/Descramble.h"
#include "files/HistoryFiles.h"
#include "files/PlayersFile.h"
#include "base/Random.h"
#include "files/ServiceAddresses.h"
#include "files/Settings.h"
#include "base/SiteInfo.h"
#include "base/State.h"
#include "base/UiHooks.h"
#include "base/Words.h"
#include "deal/TablePort.h"
#include "platform/Fonts.h"
#include "platform/Forms.h"
#include "platform/Http.h"
#include "platform/QtText.h"
#include "platform/Resources.h"
#include "rules/GameState.h"
#include "rules/StatFile.h"
#include "table/BiddingDialog.h"
#include "screens/FormPassword.h"
#include "table/MainForm.h"
#include "shell/MainLoop.h"
#include "screens/MenuScreen.h"
#include "table/OpenersAndHooks.h"
#include "table/TableDecor.h"
#include "table/TableDraw.h"
#include "table/TableLayout.h"
#include "table/TablePanels.h"
#include "screens/TitleScreen.h"
#include "shell/WindowCommands.h"
#include "table/WindowTablePort.h"
#include "ui/CanvasRoutines.h"
#include "ui/CardDeck.h"
#include "ui/HelpKey.h"
#include "ui/LinkMessage.h"
#include "ui/MessageBoxText.h"
#include "ui/ProgramCursors.h"
#include "ui/SongAndVoice.h"
#include "ui/ZorCardsButton.h"

namespace {

// Web requests of the start-up run beside the window, never blocking it;
// the program ends them when it ends.
std::vector<QPointer<QThread>>& WebThreads() {
  static std::vector<QPointer<QThread>> threads;
  return threads;
}

// The program's loop has ended: nothing more runs beside the window, and
// what a request still gives back is dropped.
bool BesideWindowEnded = false;

template <typename T>
void OffWindowThread(std::function<T()> work, std::function<void(T)> done) {
  RunBesideWindow([work = std::move(work), done = std::move(done)]() -> std::function<void()> {
    T result = work();
    return [done, result] { done(result); };
  });
}

// The news notice is shown once the start-up has come to it, whenever the
// site page arrives.
bool NewsStepPassed = false;

// The number of the last asking of the site page, whether its answer (or
// its failure) is still awaited, and a start report that waits for it: the
// page may name another statistics server, which then counts this start.
int SiteAskSerial = 0;
bool SitePageAwaited = false;
bool StartReportWaits = false;

void SendStartReport();

void ShowNews() {
  if (NewsFound != 0)
    ShowLinkMessage(Q(NewsText[0]), Q(NewsText[1]), Q(NewsText[2]));
}

// The one request of the site page at start brings everything the page
// names: the links and the news here, the servers and the switches of the
// online services to the settings (TakeSitePage).
void SiteInfoArrived(const std::optional<std::string>& body) {
  SitePageAwaited = false;
  std::optional<UText> text;
  if (!body) {
    StoreLink.clear();
    DownloadLink.clear();
  } else {
    text = PageText(*body, true);
    ReadSiteInfo(*text, StoreLinkMarker, DownloadLinkMarker, NewsMarker);
  }
  TakeSitePage(text);
  if (MenuMode != 0) ShowSideIcons();
  if (NewsStepPassed) ShowNews();
  if (std::exchange(StartReportWaits, false)) SendStartReport();
}

void AskSiteInfo() {
  NewsStepPassed = false;
  StartReportWaits = false;
  ForgetSitePage();
  const int serial = ++SiteAskSerial;
  if (SitePageCode.empty()) {
    // No address: no request, and the failure defaults at once.
    SiteInfoArrived(std::nullopt);
    return;
  }
  SitePageAwaited = true;
  const AnsiText url = DescrambleText(SitePageCode, SiteScrambleKey);
  // An answer to a start that asked anew since is no longer awaited.
  OffWindowThread<std::optional<std::string>>([url] { return FetchPage(url); },
                                              [serial](const std::optional<std::string>& body) {
                                                if (serial == SiteAskSerial) SiteInfoArrived(body);
                                              });
}

// The start report goes only to a statistics server that the settings or
// the site page name: while the page is awaited (its answer or its
// time-out), the report waits beside the window, and the start-up goes on.
void SendStartReport() {
  if (SitePageAwaited) {
    StartReportWaits = true;
    return;
  }
  if (StatAddr.empty() || !SendStartStatHook) return;
  const bool reported = InstallReported != 0;
  OffWindowThread<bool>([reported] { return SendStartStatHook(1, reported ? 0 : 1); },
                        [reported](bool ok) {
                          // Until the server has once confirmed the new
                          // installation, every start reports it again.
                          if (reported) return;
                          InstallReported = ok ? 1 : 0;
                          if (ok) SaveOptions();
                        });
}

}  // namespace

void FormCreate(TForm1& form) {
  ConnectMainLoop(form);
  // The player's addresses name the site page asked here.
  LoadServiceAddresses();
  AskSiteInfo();
  form.setWindowTitle(Q(LangText(ProductTitle)));
  InitTempPath();
  form.setFixedSize(760, 500);
  form.Image1->SetBounds(0, 0, 760, 500);
  form.Image1->Picture.fill(Qt::black);
  form.Image1->show();
  FirstPaintPending = 1;

  for (QWidget* w : std::initializer_list<QWidget*>{
           form.ImCaption,   form.ImElite,     form.Button1,     form.Button2,     form.Button3,     form.Button4,
           form.Button5,     form.Button6,     form.Button7,     form.Button8,     form.ImageSvLeft, form.ImageSvRight,
           form.Panel1,      form.Panel2,      form.Panel3,      form.Panel4,      form.Button9,     form.Button10,
           form.Button11,    form.ImageCards1, form.ImageCards2, form.ImageCards3, form.ImageCards4, form.ImageTab1,
           form.ImageTab2,   form.ImageTab3,   form.ImageTab4,   form.ImageSay1,   form.ImageSay2,   form.ImageSay3,
           form.ImageSay4,   form.ImageKoloda, form.ImageStol,   form.ImageKon,    form.ImageHelp})
    w->hide();
  TitleMode = 1;
  MenuMode = 0;
  GameState().GameOn = false;

  for (QAction* item : {form.Quit, form.GenCount, form.ChangeName, form.MConv}) item->setEnabled(false);
  form.SetColor(QColor(192, 192, 192));
  FlyBufferOn = 0;
  NetAborted() = 0;
  try {
    RegisterProgramCursors();
  } catch (const std::exception& e) {
    ShowMessageBox(TMsgIcon::Error, e.what());
  }
  form.Button9->setToolTip(QStringLiteral("100"));
  InfoMode = 0;
  HistoryGridRow = 1;
  HistoryFileNo = 0;
  HistoryNet = false;
  InfoCal = TInfoCal{};
  for (QImage& picture : InfoCal.TB) picture = QImage(60, 100, QImage::Format_RGB32);
  form.MenuPng1 = TablePicture(QStringLiteral("PngMenu1"));
  form.MenuPng2 = TablePicture(QStringLiteral("PngMenu2"));
  form.MRadio->setEnabled(false);
  form.MChat->setEnabled(false);

  LoadTitlePictures(ImageList1);
  LoadMenuFigures(ImageList2);
  form.HelpTopic = HelpContentsTopic;
  ConnectWindowCommands();
  form.OnFirstShow = [] { FirstPaintStartUp(); };
  form.OnCloseQuery = [](bool& canClose) { FormCloseQuery(canClose); };
  form.OnDestroy = [] { FormDestroy(); };
  // The window becomes the deal flow's table, with the worker thread of the
  // computer seats' searches.
  InstallTableRuntime();
  WindowTablePort().OnShowConventionsDialog = [] {
    if (WindowOpeners.Conventions) WindowOpeners.Conventions();
  };
  form.Timer2->start();
}

void CreateStartUpWindows() {
  CreateFormPassword();
  if (!FormTorg) FormTorg = new TFormTorg(Form1);
  for (const auto& make : StartUpWindowMakers) make();
  ApplyDialogFonts();
}

bool FirstPaintStartUp() {
  if (FirstPaintPending == 0 || !Form1) return true;
  TForm1& f = *Form1;
  FirstPaintPending = 0;
  LoadOptions();
  // The caption and the fonts follow the settings just read (the language
  // among them: a stand-in font may lack its letters).
  f.setWindowTitle(Q(LangText(ProductTitle)));
  InstallFontSubstitutes();
  ApplyFormFonts();
  ApplyDialogFonts();
  const Byte language = LangIndex;
  TitleScreenStep(0, f);
  if (LangIndex != language) {
    // The club file's language mark changed it.
    InstallFontSubstitutes();
    ApplyFormFonts();
    ApplyDialogFonts();
  }
  if (!CheckPlayersFile(ExeDir + ClubFileName)) return false;
  if (!CheckPlayersFile(ExeDir + NetPlayersFileName)) return false;
  MusicClickGuard = MusicOn;
  if (FillOptionsFormHook) FillOptionsFormHook();
  SetControlCursor(&f, ArrowCursors[OwnCursor != 0 ? 1 : 0]);
  LoadBackground();
  ApplyTableColor();
  if (DetectRadioHook) DetectRadioHook();
  GameState().SavedCursor = ScreenCursorNumber();
  CheckStatFile();
  f.Book->setEnabled(NetGame == 0);
  PrepareMusic(f.MediaPlayer1);
  if (MusicOn != 0) PlayMusic(true, f.MediaPlayer1);
  NewsStepPassed = true;
  ShowNews();
  if (FileLabel != DevelopersFileLabel) {
    SendStartReport();
    SaveOptions();
  }
  CaptionPopupMenu();
  // What the title's end shows at once (the table in its size, the menu's
  // captions and icons, the buttons' caps, the cards) is made beside the
  // window while the title runs.
  PrepareCardDeckAndBackground();
  PrepareMenuPictures();
  PrepareButtonCaps();
  return true;
}

void InstallWindowHooks() {
  MessageBoxHook = [](TMsgIcon icon, const UText& text) {
    const QMessageBox::Icon shown = icon == TMsgIcon::Error     ? QMessageBox::Critical
                                    : icon == TMsgIcon::Warning ? QMessageBox::Warning
                                                                : QMessageBox::Information;
    QMessageBox box(shown, Q(LangText(ProductTitle)), ShownLineBreaks(text), QMessageBox::Ok, MainForm);
    CaptionMessageBoxButtons(box);
    box.exec();
  };
  QuestionBoxHook = [](const UText& text) {
    QMessageBox box(QMessageBox::Question, Q(LangText(ProductTitle)), ShownLineBreaks(text), QMessageBox::Yes | QMessageBox::No,
                    MainForm);
    box.setDefaultButton(QMessageBox::No);
    CaptionMessageBoxButtons(box);
    return box.exec() == QMessageBox::Yes;
  };
  CloseMainWindowHook = [] {
    if (Form1) QTimer::singleShot(0, Form1, [] { Form1->close(); });
  };
}

void RunBesideWindow(std::function<std::function<void()>()> work) {
  if (BesideWindowEnded) return;
  QThread* thread = QThread::create([work = std::move(work)] {
    std::function<void()> answer = work();
    QMetaObject::invokeMethod(qApp, [answer] {
      if (answer && !BesideWindowEnded) answer();
    }, Qt::QueuedConnection);
  });
  QObject::connect(thread, &QThread::finished, thread, &QObject::deleteLater);
  // Threads that have ended are gone from the list (their pointers null).
  std::erase_if(WebThreads(), [](const QPointer<QThread>& t) { return t.isNull(); });
  WebThreads().push_back(thread);
  thread->start();
}

int BesideWindowThreadsRunning() {
  return static_cast<int>(std::count_if(WebThreads().begin(), WebThreads().end(),
                                        [](const QPointer<QThread>& t) { return t && !t->isFinished(); }));
}

void WaitForStartReport() {
  for (const QPointer<QThread>& thread : WebThreads())
    if (thread) thread->wait(HttpTimeoutLimitMs + 1000);
  WebThreads().clear();
}

void EndBesideWindow() {
  BesideWindowEnded = true;
  // Cut, each request's thread ends at once: waiting for it takes no
  // request's time-out, and it is over before the application object goes.
  HttpEndAll();
  for (const QPointer<QThread>& thread : WebThreads())
    if (thread) {
      thread->wait();
      delete thread;
    }
  WebThreads().clear();
}

int RunMainWindow() {
  SeedRandomFromClock();
  ExeDir = GetExeDir();
  RegisterProgramResources(Q(ExeDir));
  return RunWindowAndLoop();
}

int RunWindowAndLoop() {
  InstallFontSubstitutes();
  InstallHttpPageFetcher();
  InstallWindowHooks();
  int result = 0;
  {
    TForm1 form;
    FormCreate(form);
    CreateStartUpWindows();
    // The title opens in the middle of the screen, where the menu will be.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
      const QRect area = screen->availableGeometry();
      form.move(area.x() + (area.width() - form.width()) / 2, area.y() + (area.height() - form.height()) / 2);
    }
    form.show();
    result = QApplication::exec();
    EndBesideWindow();
  }
  return result;
}
