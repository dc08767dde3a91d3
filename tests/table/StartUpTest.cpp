// The start-up once the window is shown: its order, its stop at a missing or
// damaged players file (nothing written then), the developers' label, and
// the start report that goes only to a statistics server the settings name,
// or one the site page names where a request asks it as written.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>
#include <QThread>

#include <algorithm>
#include <sys/stat.h>

#include "ScreensFixture.h"
#include "base/Descramble.h"
#include "base/SiteInfo.h"
#include "files/Settings.h"
#include "online/StatClient.h"
#include "platform/Http.h"
#include "support/FakeWebServer.h"
#include "base/Words.h"
#include "rules/StatFile.h"
#include "shell/StartUp.h"
#include "screens/TitleScreen.h"
#include "shell/WindowCommands.h"
#include "tests/support/WaitFor.h"

namespace {

class StartUpTest : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    CloseMainWindowHook = [this] { ++closed; };
    MusicOn = 0;
    StatAddr.clear();
    SitePageCode.clear();
    ASSERT_TRUE(WriteFileAtomic(ExeDir + StatFileName, StatFileText(TStatValues{})));
  }
  void TearDown() override {
    CloseMainWindowHook = nullptr;
    SetTablePort(nullptr);
    FirstPaintPending = 1;
    StatAddr.clear();
    PlayersFileBadAttr = NetPlayersFileBadAttr = 0;
    ScreensTest::TearDown();
  }
  bool SettingsWritten() const { return QFile::exists(QString::fromStdString(ExeDir + SettingsFileName)); }
  bool Shown(const TWordEntry& entry) const {
    for (const UText& m : Messages)
      if (m.find(LangText(entry)) != UText::npos) return true;
    return false;
  }
  void Damage(const std::string& path) {
    auto text = ReadFileBytes(path);
    ASSERT_TRUE(text);
    (*text)[3] = static_cast<char>((*text)[3] == 'x' ? 'y' : 'x');
    ASSERT_TRUE(WriteFileAtomic(path, *text));
  }
  // A start whose report goes through the real requests to stats, which
  // confirms it, and whose page is asked of site: good players files and
  // a settings file of a first start that names a records server (the
  // page's servers are wanted) and the statistics server stats at "/old".
  void PrepareReportedStart(FakeWebServer& stats, const FakeWebServer& site) {
    WritePlayersFile(ClubFileName);
    WritePlayersFile(NetPlayersFileName);
    HttpTimeoutTestMs = 60000;
    InstallHttpPageFetcher();
    SendStartStatHook = [](int stat1, int stat2) { return ReportStart(stat1, stat2); };
    stats.SetReply({200, "$+ok#"});
    SitePageCode = ScrambleText(site.Url("/site"), SiteScrambleKey);
    SetDefaultOptions();
    InstallReported = 0;
    TopTenAddrCode = ScrambleText("http://records.test/top", SiteScrambleKey);
    StatAddrCode = ScrambleText(stats.Url("/old"), SiteScrambleKey);
    SaveOptions();
  }
  int closed = 0;
};

TEST_F(StartUpTest, ADamagedClubFileStopsTheStartUpAndNothingIsWritten) {
  AddPlayer(1, "Anna", "a");
  Damage(WritePlayersFile(ClubFileName));
  WritePlayersFile(NetPlayersFileName);
  Messages.clear();
  FormCreate(*form);
  EXPECT_EQ(TitleMode, 1);
  EXPECT_FALSE(FirstPaintStartUp());
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(PlayersFileCorrupt, 1);
  EXPECT_TRUE(Shown(TxtIncorrectFile));
  EXPECT_FALSE(SettingsWritten());
  // The title was prepared before the check; nothing after it ran.
  EXPECT_FALSE(SplashBitmap.isNull());
  EXPECT_FALSE(form->MediaPlayer1.IsOpen());
  EXPECT_EQ(FirstPaintPending, 0);
  // Closing now still writes no settings.
  bool canClose = true;
  FormCloseQuery(canClose);
  EXPECT_FALSE(SettingsWritten());
}

// A start on a damaged settings file sets it aside and says so before the
// damaged club file stops it; the settings file stays unsaved in its place,
// where a text editor saves the player's mending into it in place. What was
// set aside is a copy of its own and still holds the damaged bytes. The
// next start finds the mended file cut short too: other damage, set aside
// beside the first; the one after finds it aside already and says nothing.
TEST_F(StartUpTest, ASettingsFileSetAsideKeepsItsBytesWhenAnEditorSavesInPlace) {
  AddPlayer(1, "Anna", "a");
  Damage(WritePlayersFile(ClubFileName));
  WritePlayersFile(NetPlayersFileName);
  const std::string path = ExeDir + SettingsFileName;
  const UText said = LangText(TxtIncorrectFile) + " \"" + path + "\"!";
  const auto saidTimes = [&] { return std::count(Messages.begin(), Messages.end(), said); };
  const std::string damaged = "<# General>\r\n211110141RL\r\n<# Cards>\r\n";
  const std::string mended = "<# General>\r\n011110141RL\r\n<# Cards>\r\n7\r\n";
  ASSERT_TRUE(WriteFileAtomic(path, damaged));
  Messages.clear();
  FormCreate(*form);
  EXPECT_FALSE(FirstPaintStartUp());
  EXPECT_EQ(saidTimes(), 1);
  EXPECT_EQ(ReadFileBytes(path), damaged);
  EXPECT_EQ(ReadFileBytes(path + ".bad"), damaged);

  struct stat before {}, after {};
  ASSERT_EQ(::stat(path.c_str(), &before), 0);
  {
    QFile editor(QString::fromStdString(path));
    ASSERT_TRUE(editor.open(QIODevice::ReadWrite));
    ASSERT_TRUE(editor.resize(0));
    ASSERT_EQ(editor.write(QByteArray::fromStdString(mended)), static_cast<qint64>(mended.size()));
  }
  ASSERT_EQ(::stat(path.c_str(), &after), 0);
  ASSERT_EQ(after.st_ino, before.st_ino);  // the same file
  EXPECT_EQ(ReadFileBytes(path), mended);
  EXPECT_EQ(ReadFileBytes(path + ".bad"), damaged);

  for (const int start : {2, 3}) {
    Messages.clear();
    FirstPaintPending = 1;
    EXPECT_FALSE(FirstPaintStartUp()) << start;
    EXPECT_EQ(saidTimes(), start == 2 ? 1 : 0) << start;
    EXPECT_EQ(ReadFileBytes(path + ".bad"), damaged) << start;
    EXPECT_EQ(ReadFileBytes(path + ".bad2"), mended) << start;
    EXPECT_FALSE(QFile::exists(QString::fromStdString(path + ".bad3"))) << start;
  }
}

TEST_F(StartUpTest, AMissingNetworkFileStopsAfterTheClubCheck) {
  WritePlayersFile(ClubFileName);
  FormCreate(*form);
  EXPECT_FALSE(FirstPaintStartUp());
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(PlayersFileMissing, 1);
  EXPECT_TRUE(Shown(TxtCannotFindFile));
  EXPECT_FALSE(SettingsWritten());
  EXPECT_FALSE(form->MediaPlayer1.IsOpen());
}

TEST_F(StartUpTest, GoodFilesRunTheWholeStartUpOnce) {
  WritePlayersFile(ClubFileName);
  WritePlayersFile(NetPlayersFileName);
  FormCreate(*form);
  EXPECT_TRUE(FirstPaintStartUp());
  EXPECT_EQ(closed, 0);
  EXPECT_FALSE(Shown(TxtStatFileInvalid));
  EXPECT_TRUE(form->MediaPlayer1.IsOpen());
  EXPECT_TRUE(SettingsWritten());
  EXPECT_EQ(FileLabel, "abc");
  // It runs once only.
  QFile::remove(QString::fromStdString(ExeDir + SettingsFileName));
  EXPECT_TRUE(FirstPaintStartUp());
  EXPECT_FALSE(SettingsWritten());
}

TEST_F(StartUpTest, TheStartUpIsQueuedFromTheFirstShowingOfTheWindow) {
  WritePlayersFile(ClubFileName);
  WritePlayersFile(NetPlayersFileName);
  FormCreate(*form);
  form->show();
  EXPECT_EQ(FirstPaintPending, 1);  // not inside the show itself
  for (int i = 0; i < 20 && FirstPaintPending != 0; ++i) QCoreApplication::processEvents();
  EXPECT_EQ(FirstPaintPending, 0);
  EXPECT_TRUE(SettingsWritten());
  form->hide();
}

TEST_F(StartUpTest, TheStartReportGoesOnlyToANamedServerAndOffTheWindowThread) {
  WritePlayersFile(ClubFileName);
  WritePlayersFile(NetPlayersFileName);
  int calls = 0;
  int stat2 = -1;
  bool offThread = false;
  QThread* window = QThread::currentThread();
  SendStartStatHook = [&](int stat1, int s2) {
    ++calls;
    EXPECT_EQ(stat1, 1);
    stat2 = s2;
    offThread = QThread::currentThread() != window;
    return true;
  };
  FormCreate(*form);
  ASSERT_TRUE(FirstPaintStartUp());
  WaitForStartReport();
  EXPECT_EQ(calls, 0);  // no statistics address

  // A settings file that names no server and a new installation: the
  // address is set by hand here, as the site page would.
  FirstPaintPending = 1;
  InstallReported = 0;
  const auto load = [] { StatAddr = "http://127.0.0.1:9/stat"; };
  FillOptionsFormHook = [&] {
    load();
    InstallReported = 0;
  };
  ASSERT_TRUE(FirstPaintStartUp());
  // The report's answer comes back to this thread's loop, after the report
  // ran beside it, however long that took.
  ASSERT_TRUE(WaitFor([] { return InstallReported == 1; }));
  WaitForStartReport();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(stat2, 1);
  EXPECT_TRUE(offThread);
  EXPECT_EQ(InstallReported, 1);
  FillOptionsFormHook = nullptr;
}

TEST_F(StartUpTest, TheDevelopersLabelSendsNoReportAndSavesNothing) {
  TPlayersLines lines = MakeNewPlayersFile('0', DevelopersFileLabel);
  StampChecksum(lines);
  ASSERT_TRUE(WriteFileAtomic(ExeDir + ClubFileName, PlayersFileText(lines)));
  ASSERT_TRUE(WriteFileAtomic(ExeDir + NetPlayersFileName, PlayersFileText(lines)));
  int calls = 0;
  SendStartStatHook = [&](int, int) {
    ++calls;
    return true;
  };
  FillOptionsFormHook = [] { StatAddr = "http://127.0.0.1:9/stat"; };
  FormCreate(*form);
  EXPECT_TRUE(FirstPaintStartUp());
  WaitForStartReport();
  EXPECT_EQ(calls, 0);
  EXPECT_FALSE(SettingsWritten());
  FillOptionsFormHook = nullptr;
}

// The site page is asked once, beside the window, however long it keeps
// its answer: the start-up goes on without it, and what it names (the
// download link, the records and statistics servers, the switches of the
// online top ten and chat) is taken when it comes.
TEST_F(StartUpTest, TheStartUpNeverWaitsForTheSitePage) {
  WritePlayersFile(ClubFileName);
  WritePlayersFile(NetPlayersFileName);
  // A settings file that names a records server: the page's servers and
  // switches are wanted.
  SetDefaultOptions();
  TopTenAddrCode = ScrambleText("http://records.test/top", SiteScrambleKey);
  SaveOptions();
  ASSERT_TRUE(SettingsWritten());
  InstallHttpPageFetcher();
  HttpTimeoutTestMs = 60000;
  FakeWebServer server;
  server.SetNeverAnswer();
  // A second request is a start-up that asks again, and waits on it: it
  // is ended at once so that the test does not wait as long.
  server.SetOnRequest([&server](const TFakeRequest&) {
    if (server.Requests().size() > 1) HttpTimeoutNow();
  });
  SitePageCode = ScrambleText(server.Url("/info.txt"), SiteScrambleKey);
  TopTenOn = ChatOn = 0;

  FormCreate(*form);
  ASSERT_TRUE(FirstPaintStartUp());
  EXPECT_EQ(TopTenOn, 0);
  EXPECT_EQ(TopTenAddr, "http://records.test/top");
  ASSERT_TRUE(WaitFor([&server] { return !server.Requests().empty(); }));
  const UText top = ScrambleText("https://top.test/t.php", SiteScrambleKey);
  server.AnswerTheSilent({200, "DownLoad_Link_Mor=https://files.test/setup.exe#DUZuvadPatt=" + top +
                                   "#CTGamesPause#StatPath=" + ScrambleText("https://stat.test/", SiteScrambleKey) +
                                   "#"});
  ASSERT_TRUE(WaitFor([] { return TopTenOn == 1; }));
  WaitForStartReport();
  EXPECT_EQ(server.Requests().size(), 1u);
  EXPECT_EQ(server.Requests()[0].Path, "/info.txt");
  EXPECT_EQ(DownloadLink, "https://files.test/setup.exe");
  EXPECT_EQ(TopTenAddr, "https://top.test/t.php");
  EXPECT_EQ(StatAddr, "https://stat.test/");
  EXPECT_EQ(ChatOn, 0);
  // At the program's end the servers it named are saved.
  SaveOptions();
  EXPECT_EQ(SplitLines(*ReadFileBytes(ExeDir + SettingsFileName))[25], top);

  // No site named: no request, and the services are on at once.
  server.ClearRequests();
  SitePageCode.clear();
  TopTenOn = ChatOn = 0;
  FirstPaintPending = 1;
  FormCreate(*form);
  ASSERT_TRUE(FirstPaintStartUp());
  EXPECT_EQ(TopTenOn, 1);
  EXPECT_EQ(ChatOn, 1);
  EXPECT_TRUE(server.Requests().empty());
  PageFetcher = nullptr;
  HttpTimeoutTestMs = 0;
}

// The start report goes where the site page says. It waits beside the
// window for the page, however late: the test holds the page until it has
// seen the start-up done and no report begun. A first start whose page
// names a new statistics server reports to that one, which confirms the
// installation; the next start, on what that one saved, has a page that
// never answers, whose time-out (ended by the test once the server holds
// the request) sends the report to the settings' server.
TEST_F(StartUpTest, TheStartReportGoesWhereTheSitePageSays) {
  FakeWebServer stats;
  FakeWebServer site;
  site.SetNeverAnswer();
  PrepareReportedStart(stats, site);
  const std::string newPage = "StatPath=" + ScrambleText(stats.Url("/new"), SiteScrambleKey) + "#";

  struct TCase {
    const char* What;
    bool Answers;           // the page answers late, else never
    const char* Reported;   // the statistics server's path
    const char* Body;
  };
  for (const TCase& c : {TCase{"a page that answers late", true, "/new", "gid=31&stat1=1&stat2=1"},
                         TCase{"a page that never answers", false, "/new", "gid=31&stat1=1&stat2=0"}}) {
    SCOPED_TRACE(c.What);
    stats.ClearRequests();
    site.ClearRequests();
    FirstPaintPending = 1;
    FormCreate(*form);
    ASSERT_TRUE(FirstPaintStartUp());  // never waits for the page
    ASSERT_TRUE(WaitFor([&site] { return !site.Requests().empty(); }));
    // The page is held: beside the window runs its request alone, and no
    // report has come.
    EXPECT_EQ(BesideWindowThreadsRunning(), 1);
    EXPECT_TRUE(stats.Requests().empty());
    if (c.Answers) {
      site.AnswerTheSilent({200, newPage});
    } else {
      // The page's own time-out, and no other request's.
      EXPECT_EQ(HttpTimeoutNow(), std::vector<int>{HttpDefaultTimeoutMs});
    }
    ASSERT_TRUE(WaitFor([&stats] { return !stats.Requests().empty(); }));
    // The report's answer is taken on the window's loop.
    ASSERT_TRUE(WaitFor([] { return BesideWindowThreadsRunning() == 0 && InstallReported == 1; }));
    WaitForStartReport();
    ASSERT_EQ(stats.Requests().size(), 1u);
    EXPECT_EQ(stats.Requests()[0].Method, "POST");
    EXPECT_EQ(stats.Requests()[0].Path, c.Reported);
    EXPECT_EQ(stats.Requests()[0].Body, c.Body);
    // The confirmed installation is saved with the server that counted it.
    const std::vector<AnsiText> lines = SplitLines(*ReadFileBytes(ExeDir + SettingsFileName));
    ASSERT_EQ(lines.size(), 31u);
    EXPECT_EQ(lines[1].substr(9, 1), "R");
    EXPECT_EQ(DescrambleText(lines[30], SiteScrambleKey), stats.Url("/new"));
  }
  SitePageCode.clear();
  PageFetcher = nullptr;
  HostAceForm = nullptr;
  HttpTimeoutTestMs = 0;
}

// A statistics or records server the site page names that no request
// would ask as written (here a port that is no number) replaces neither
// server: the start report goes to the server the settings name, which
// confirms the installation, and the settings file keeps both servers.
TEST_F(StartUpTest, AServerThePageNamesThatNoRequestAsksReplacesNone) {
  FakeWebServer stats;
  FakeWebServer site;
  const AnsiText refused = "http://127.0.0.1:c85/new";
  site.SetReply({200, "DUZuvadPatt=" + ScrambleText(refused, SiteScrambleKey) + "#StatPath=" +
                          ScrambleText(refused, SiteScrambleKey) + "#"});
  PrepareReportedStart(stats, site);
  // Twice: the second start reads what the first one saved.
  for (const char* start : {"first start", "second start"}) {
    SCOPED_TRACE(start);
    stats.ClearRequests();
    TopTenOn = 0;
    FirstPaintPending = 1;
    FormCreate(*form);
    ASSERT_TRUE(FirstPaintStartUp());
    // The page has come and been taken, and the report is done; its answer,
    // sent to the window's loop before its thread ended, is taken there.
    ASSERT_TRUE(WaitFor([] { return TopTenOn == 1 && BesideWindowThreadsRunning() == 0; }));
    WaitForStartReport();
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(TopTenAddr, "http://records.test/top");
    EXPECT_EQ(StatAddr, stats.Url("/old"));
    ASSERT_EQ(stats.Requests().size(), 1u);
    EXPECT_EQ(stats.Requests()[0].Path, "/old");
    EXPECT_EQ(InstallReported, 1);
    const std::vector<AnsiText> lines = SplitLines(*ReadFileBytes(ExeDir + SettingsFileName));
    ASSERT_EQ(lines.size(), 31u);
    EXPECT_EQ(lines[1].substr(9, 1), "R");
    EXPECT_EQ(DescrambleText(lines[25], SiteScrambleKey), "http://records.test/top");
    EXPECT_EQ(DescrambleText(lines[30], SiteScrambleKey), stats.Url("/old"));
  }
  SitePageCode.clear();
  PageFetcher = nullptr;
  HostAceForm = nullptr;
  WebTargetOf = nullptr;
  HttpTimeoutTestMs = 0;
}

// The question box of the program, as a player sees it in each language:
// Yes and No in that language, No as the default answer.
TEST_F(StartUpTest, QuestionBoxButtonsSpeakTheProgramsLanguage) {
  InstallWindowHooks();
  struct TCase {
    Byte Lang;
    const char* Yes;
    const char* No;
  };
  for (const TCase& c : {TCase{0, "Yes", "No"}, TCase{1, "Да", "Нет"}, TCase{2, "Ja", "Nein"}}) {
    LangIndex = c.Lang;
    QStringList captions;
    QTimer::singleShot(0, [&captions] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      ASSERT_NE(box, nullptr);
      for (QAbstractButton* b : box->buttons()) captions << b->text();
      box->button(QMessageBox::Yes)->click();
    });
    EXPECT_TRUE(AskYesNo("?"));
    captions.sort();
    QStringList expected{QString::fromUtf8(c.Yes), QString::fromUtf8(c.No)};
    expected.sort();
    EXPECT_EQ(captions, expected) << int(c.Lang);
  }
  LangIndex = 0;
  QuestionBoxHook = nullptr;
  MessageBoxHook = nullptr;
}

// The word table breaks a line with line feed and carriage return; the
// program's message box shows that as one break, never a blank line: the
// players file marked read-only as the start-up finds it, the new name and
// the help not translated, in every language.
TEST_F(StartUpTest, AMessageBoxShowsTheWordTablesLineBreakOnce) {
  InstallWindowHooks();
  QStringList shown;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&shown] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) return;
    auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    shown << (label ? label->text() : QStringLiteral("no label"));
    box->button(QMessageBox::Ok)->click();
  });
  poll.start(10);
  const std::string club = WritePlayersFile(ClubFileName);
  WritePlayersFile(NetPlayersFileName);
  ASSERT_TRUE(QFile::setPermissions(QString::fromStdString(club), QFileDevice::ReadOwner | QFileDevice::ReadGroup));
  FormCreate(*form);
  for (Byte lang : {Byte{0}, Byte{1}, Byte{2}}) {
    FirstPaintPending = 1;
    ASSERT_TRUE(FirstPaintStartUp());
    LangIndex = lang;  // the start-up read the language from the settings
    ShowMessageBox(TMsgIcon::Info, LangText(TxtNameChanged) + "Carla");
    ShowMessageBox(TMsgIcon::Info, LangText(TxtHelpNotTranslated));
    const QString file = QString::fromStdString(club);
    const QStringList want = {
        QString::fromStdString(TxtTheFile[0]) + file + QString::fromStdString(TxtBadAttributes[0]).replace("\n\r", "\n"),
        QString::fromStdString(TxtNameChanged[lang]).replace("\n\r", "\n") + QStringLiteral("Carla"),
        QString::fromStdString(TxtHelpNotTranslated[lang]).replace("\n\r", "\n")};
    ASSERT_EQ(shown.size(), 3) << int(lang);
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(shown[i], want[i]) << int(lang);
      EXPECT_EQ(shown[i].count(QLatin1Char('\n')), 1) << int(lang);
      EXPECT_FALSE(shown[i].contains(QLatin1Char('\r'))) << int(lang);
    }
    shown.clear();
    LangIndex = 0;
  }
  QFile::setPermissions(QString::fromStdString(club), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

}  // namespace
