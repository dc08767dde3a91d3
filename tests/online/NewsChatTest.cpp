// The news and chat polling against a web server on 127.0.0.1: the news
// page's number and the board's newest message, answered beside the window
// and never asked twice at once; the menu's indicators at both scale
// ranges; the site's links and the download; and the chat board reading,
// sending and marking new messages.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QKeyEvent>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMovie>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

#include "base/Descramble.h"
#include "base/FileIO.h"
#include "files/NewsChatFiles.h"
#include "base/Rounding.h"
#include "base/Words.h"
#include "online/ChatBoard.h"
#include "online/NewsChatPolling.h"
#include "online/SiteLinks.h"
#include "platform/CodePageField.h"
#include "platform/ExternalLink.h"
#include "platform/Forms.h"
#include "platform/Http.h"
#include "rules/GameState.h"
#include "screens/MenuScreen.h"
#include "table/OpenersAndHooks.h"
#include "table/ScreensFixture.h"
#include "shell/StartUp.h"
#include "shell/WindowCommands.h"
#include "tests/support/FakeWebServer.h"
#include "tests/support/GeneratedAssets.h"
#include "tests/support/WaitFor.h"
#include "tests/support/RefusalWord.h"
#include "tests/support/TypeKeys.h"

namespace {

struct TMessage {
  int32_t Number;
  const char* Nick;
  const char* Text;
};

// A board reply, newest first, in the server's record form.
std::string Board(std::initializer_list<TMessage> messages) {
  std::string reply;
  int place = 1;
  for (const TMessage& m : messages)
    reply += "$" + std::to_string(place++) + " 0 " + std::to_string(m.Number) + " " + m.Nick +
             " 1-001 Moscow M 5.2 12:30:45_01.02.2018_Morvastel " + m.Text + "*";
  return reply;
}

class NewsChatTest : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    // The state files lie above the program folder: inside the test's own.
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("prog")));
    ExeDir = dir.path().toStdString() + "/prog/";
    SoundOn = 0;
    // Far above need: a busy machine's pauses end no request here; a test
    // of a time-out sets its own against a server it keeps silent.
    HttpTimeoutTestMs = 60000;
    SetExternalLinkOpener([this](const QUrl& url) {
      opened.push_back(url.toString().toStdString());
      return true;
    });
    NewsPageCode.clear();
    TopTenAddr.clear();
    NewsPending = ChatPending = 0;
    NewsNumber = ChatTopNumber = ChatSeenNumber = 0;
    ChatNewestAtBottom = AutoChat = 0;
    ChatOn = 1;
    Nick = "Ivan";
    City = "Moscow";
    CountryCode = "1-001";
    Sex = "M";
  }
  void TearDown() override {
    WaitFor([] { return !NewsCheckRunning() && !ChatCheckRunning() && !DownloadRunning(); });
    WaitForStartReport();
    QCoreApplication::processEvents();
    delete chat;
    SetExternalLinkOpener(nullptr);
    AskSaveFilePath = nullptr;
    NewsPageCode.clear();
    TopTenAddr.clear();
    StoreLink.clear();
    DownloadLink.clear();
    HttpTimeoutTestMs = 0;
    HttpTimeoutLimitMs = HttpDefaultTimeoutMs;
    GameState().GameOn = false;
    ScreensTest::TearDown();
  }
  std::string Above(const char* name) const { return dir.path().toStdString() + "/" + name; }
  void UseNewsPage(const std::string& body) {
    server.SetReplyFor("/news.html", {200, body});
    NewsPageCode = ScrambleText(server.Url("/news.html"), PromoScrambleKey);
  }
  // A check's answer, waited for.
  std::optional<bool> Answer(void (*check)(TCheckDone)) {
    std::optional<bool> answer;
    check([&answer](bool found) { answer = found; });
    WaitFor([&answer] { return answer.has_value(); });
    return answer;
  }
  void OpenBoard() {
    chat = new TFormChat(MainForm);
    chat->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(chat));
  }
  // Whether slot s shows the "new" mark: its mark's place differs from the
  // same place of a slot without one.
  bool Marked(int slot, int plainSlot) const {
    const QImage& p = chat->Image2->Picture;
    return p.copy(650, 50 * (slot - 1) + 5, 36, 14) != p.copy(650, 50 * (plainSlot - 1) + 5, 36, 14);
  }

  FakeWebServer server;
  std::vector<std::string> opened;
  TFormChat* chat = nullptr;
};

// ---- News ---------------------------------------------------------------------------

TEST_F(NewsChatTest, NewsIsAnItemAboveTheOneLastOpened) {
  ASSERT_TRUE(WriteFileAtomic(Above("ZorNewsZor.ini"), "42\r\n"));
  UseNewsPage("<p>ZorNews00042</p>");
  EXPECT_EQ(Answer(&CheckNews), false);
  EXPECT_EQ(NewsNumber, 42);

  UseNewsPage("<p>ZorNews00043</p>");
  EXPECT_EQ(Answer(&CheckNews), true);
  EXPECT_EQ(NewsNumber, 43);

  // Opening the page stores the number: the same page is no news again.
  NewsPending = 1;
  OpenNewsPage();
  EXPECT_EQ(NewsPending, 0);
  EXPECT_EQ(ReadFileBytes(Above("ZorNewsZor.ini")), "43\r\n");
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0], server.Url("/news.html"));
  EXPECT_FALSE(form->RxGIFAnNews->isVisibleTo(form.get()));
  EXPECT_EQ(Answer(&CheckNews), false);

  // A page that cannot be read is no news.
  server.SetReplyFor("/news.html", {500, "ZorNews00099"});
  EXPECT_EQ(Answer(&CheckNews), false);
  EXPECT_EQ(NewsNumber, 0);
}

TEST_F(NewsChatTest, WithoutANewsPageNothingIsAsked) {
  EXPECT_EQ(Answer(&CheckNews), false);
  EXPECT_EQ(Answer(&CheckChat), false);
  EXPECT_TRUE(server.Requests().empty());
}

// ---- Chat check -----------------------------------------------------------------------

TEST_F(NewsChatTest, ChatIsAMessageAboveTheNumberLastKnown) {
  TopTenAddr = server.Url("/rec.php");
  server.SetReply({200, Board({{1, "Ann", "Hi"}})});
  EXPECT_EQ(Answer(&CheckChat), false);
  EXPECT_EQ(ReadFileBytes(Above("ZorChatZor.ini")), "1\r\n0\r\n0\r\n");
  ASSERT_EQ(server.Requests().size(), 1u);
  EXPECT_EQ(server.Requests()[0].Body, "gid=100");

  ASSERT_TRUE(WriteFileAtomic(Above("ZorChatZor.ini"), "1\r\n1\r\n1\r\n"));
  server.SetReply({200, Board({{5, "Ann", "Hi"}, {4, "Bob", "Yo"}})});
  EXPECT_EQ(Answer(&CheckChat), true);
  EXPECT_EQ(ChatTopNumber, 5);
  EXPECT_EQ(ChatSeenNumber, 1);
  EXPECT_EQ(ChatNewestAtBottom, 1);
  EXPECT_EQ(AutoChat, 1);

  server.SetReply({500, ""});
  EXPECT_EQ(Answer(&CheckChat), false);
  EXPECT_EQ(ChatTopNumber, 0);
}

// ---- Never two at once, never holding the window ---------------------------------------

TEST_F(NewsChatTest, ACheckRunsBesideTheWindowAndIsNeverAskedTwiceAtOnce) {
  // The server keeps each request waiting until the test lets it fail:
  // the second check is asked while the first is surely on its way.
  server.SetNeverAnswer();
  UseNewsPage("");
  server.SetNeverAnswer();
  TopTenAddr = server.Url("/rec.php");
  for (void (*check)(TCheckDone) : {&CheckNews, &CheckChat}) {
    server.ClearRequests();
    int first = 0, second = 0;
    check([&first](bool) { ++first; });
    // The window goes on at once: the check has not ended, and the server,
    // served by this thread's events, has not even seen its request yet.
    EXPECT_EQ(first, 0);
    EXPECT_TRUE(server.Requests().empty());
    ASSERT_TRUE(WaitFor([this] { return !server.Requests().empty(); }));
    const int running = BesideWindowThreadsRunning();
    check([&second](bool) { ++second; });
    // A second request, were one asked, would have its thread now; and
    // once every thread beside the window has ended (the server answers
    // every request from here on), the server would have seen it.
    EXPECT_EQ(BesideWindowThreadsRunning(), running);
    server.SetReply({500, ""});
    server.AnswerTheSilent({500, ""});
    ASSERT_TRUE(WaitFor([&first] { return first > 0 && BesideWindowThreadsRunning() == 0; }));
    QCoreApplication::processEvents();  // what the threads gave back
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    EXPECT_EQ(server.Requests().size(), 1u);
    server.SetNeverAnswer();
  }
}

TEST_F(NewsChatTest, TheTimerAsksNoSecondNewsWhileOneIsOnItsWay) {
  // The first news request waits until the test lets it fail.
  server.SetNeverAnswer();
  UseNewsPage("");
  server.SetNeverAnswer();
  CheckNewsHook = [](TCheckDone done) { CheckNews(std::move(done)); };
  MenuMode = 1;
  NewsTicks = 3;
  TimerCalTimer();
  ASSERT_TRUE(WaitFor([this] { return !server.Requests().empty(); }));
  // The next tick's check while the first is on its way begins no thread;
  // once every thread has ended (the server answers every request from
  // here on), the server would have seen a second request.
  const int running = BesideWindowThreadsRunning();
  NewsTicks = 3;
  TimerCalTimer();
  EXPECT_EQ(BesideWindowThreadsRunning(), running);
  server.SetReply({500, ""});
  server.AnswerTheSilent({500, ""});
  ASSERT_TRUE(WaitFor([] { return !NewsCheckRunning() && BesideWindowThreadsRunning() == 0; }));
  EXPECT_EQ(server.Requests().size(), 1u);
}

TEST_F(NewsChatTest, ANewMessageDuringAGameOpensTheBoardOnlyWhenAskedAndNotTwice) {
  int opens = 0;
  WindowOpeners.Chat = [&opens] { ++opens; };
  GameState().GameOn = true;
  MenuMode = 0;
  AutoChat = 0;
  ChatArrived(true);
  EXPECT_EQ(opens, 0);
  AutoChat = 1;
  ChatArrived(true);
  EXPECT_EQ(opens, 1);
  QDialog open;
  open.setObjectName(QStringLiteral("FormChat"));
  open.show();
  ChatArrived(true);
  EXPECT_EQ(opens, 1);
}

// ---- Indicators -----------------------------------------------------------------------

TEST_F(NewsChatTest, SmallWindowsShowOnlyTheActiveSirens) {
  UseWindowSize(1);
  ShowMainMenu(0);
  ASSERT_LT(ScaleFactor, 1.6);
  ShowNewsChatSignals(true, false);
  const QLabel* news = form->RxGIFAnNews;
  const double m = (form->RxGIFAn2->x() + form->Button6->x() + form->Button6->width()) / 2.0;
  const double v = (form->height() + form->Button5->y() + form->Button5->height()) / 2.0;
  EXPECT_TRUE(news->isVisibleTo(form.get()));
  EXPECT_EQ(news->geometry(), QRect(static_cast<int>(RoundHalfEven(m - 15)) - 25,
                                    static_cast<int>(RoundHalfEven(v - 16.5)), 30, 33));
  EXPECT_FALSE(form->RxGIFAnChat->isVisibleTo(form.get()));
  EXPECT_FALSE(form->ImNews->isVisibleTo(form.get()));
  EXPECT_EQ(news->toolTip().toStdString(), LangText(TxtZorNewsHint));

  ShowNewsChatSignals(false, true);
  EXPECT_FALSE(news->isVisibleTo(form.get()));
  EXPECT_TRUE(form->RxGIFAnChat->isVisibleTo(form.get()));
  EXPECT_EQ(form->RxGIFAnChat->x(), static_cast<int>(RoundHalfEven(m - 15)) + 15);
  ShowNewsChatSignals(false, false);
  EXPECT_FALSE(form->RxGIFAnChat->isVisibleTo(form.get()));
}

TEST_F(NewsChatTest, LargeWindowsShowTheShelfWithOnlyTheActiveSirenMoving) {
  UseWindowSize(5);
  ShowMainMenu(0);
  ASSERT_GE(ScaleFactor, 1.6);
  GifOn = 1;
  ShowNewsChatSignals(false, true);
  const double m = (form->RxGIFAn2->x() + form->Button6->x() + form->Button6->width()) / 2.0;
  const double v = (form->height() + form->Button5->y() + form->Button5->height()) / 2.0;
  const int left = static_cast<int>(RoundHalfEven(m - 110)), top = static_cast<int>(RoundHalfEven(v - 62.5));
  EXPECT_TRUE(form->ImNews->isVisibleTo(form.get()));
  EXPECT_EQ(form->ImNews->geometry(), QRect(left, top, 220, 125));
  EXPECT_EQ(form->RxGIFAnNews->geometry(), QRect(left + 50, top + 55, 30, 33));
  EXPECT_EQ(form->RxGIFAnChat->geometry(), QRect(left + 140, top + 55, 30, 33));
  EXPECT_TRUE(form->RxGIFAnNews->isVisibleTo(form.get()));
  EXPECT_TRUE(form->RxGIFAnChat->isVisibleTo(form.get()));
  ASSERT_NE(form->RxGIFAnNews->movie(), nullptr);
  ASSERT_NE(form->RxGIFAnChat->movie(), nullptr);
  EXPECT_NE(form->RxGIFAnNews->movie()->state(), QMovie::Running);
  EXPECT_EQ(form->RxGIFAnChat->movie()->state(), QMovie::Running);
  EXPECT_EQ(form->RxGIFAnChat->toolTip().toStdString(), LangText(TxtZorChatHint));
}

TEST_F(NewsChatTest, EnteringTheMenuAsksAndTheAnswerRaisesTheIndicator) {
  UseWindowSize(1);
  CheckNewsHook = [](TCheckDone done) { CheckNews(std::move(done)); };
  CheckChatHook = [](TCheckDone done) { CheckChat(std::move(done)); };
  ShowNewsChatSignalsHook = [](bool news, bool chat) { ShowNewsChatSignals(news, chat); };
  UseNewsPage("ZorNews00001");
  TopTenAddr = server.Url("/rec.php");
  server.SetReplyFor("/rec.php", {200, Board({{7, "Ann", "Hi"}})});
  MenuMode = 0;
  ShowMainMenu(0);
  ASSERT_TRUE(WaitFor([] { return NewsPending != 0 && ChatPending != 0; }));
  EXPECT_TRUE(form->RxGIFAnNews->isVisibleTo(form.get()));
  EXPECT_TRUE(form->RxGIFAnChat->isVisibleTo(form.get()));
}

// ---- The chat command ---------------------------------------------------------------------

TEST_F(NewsChatTest, TheChatCommandStoresTheStateAndClearsTheIndicatorOnClosing) {
  UseWindowSize(1);
  MenuMode = 1;
  ChatPending = 1;
  ChatTopNumber = 6;
  ShowNewsChatSignals(false, true);
  ASSERT_TRUE(form->RxGIFAnChat->isVisibleTo(form.get()));
  // The board is closed as soon as it is up, however long that takes.
  bool wasOpen = false;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&wasOpen, &poll] {
    if (FormChat == nullptr || !FormChat->isVisible()) return;
    poll.stop();
    wasOpen = true;
    FormChat->close();
  });
  poll.start(10);
  // Only a board that never came up is given up on, far above need.
  QTimer::singleShot(60000, &poll, [&poll] {
    poll.stop();
    if (FormChat) FormChat->close();
  });
  OpenChat();
  EXPECT_TRUE(wasOpen);
  EXPECT_EQ(FormChat, nullptr);
  EXPECT_EQ(ChatPending, 0);
  EXPECT_FALSE(form->RxGIFAnChat->isVisibleTo(form.get()));
  EXPECT_EQ(ReadFileBytes(Above("ZorChatZor.ini")), "6\r\n0\r\n0\r\n");
}

TEST_F(NewsChatTest, WithTheChatSwitchedOffOnlyTheMessageShows) {
  ChatOn = 0;
  ChatPending = 1;
  TAttentionBoxes boxes;
  OpenChat();
  ASSERT_EQ(boxes.Lines.size(), 1);
  EXPECT_EQ(boxes.Lines[0].toStdString(), LangText(TxtChatUnavailable));
  EXPECT_EQ(ChatPending, 1);
  EXPECT_FALSE(QFile::exists(QString::fromStdString(Above("ZorChatZor.ini"))));
}

// ---- Links and the download ------------------------------------------------------------

TEST_F(NewsChatTest, OnlyWebAddressesAreOpened) {
  int asked = 0;
  AskSaveFilePath = [&asked](const QString&, const QString&, const QString&) {
    ++asked;
    return QString();
  };
  for (const char* bad : {"file:///etc/passwd", "javascript:alert(1)", "mailto:a@b.example", "/usr/bin/xterm"}) {
    StoreLink = bad;
    DownloadLink = bad;
    OpenAdvertisedPage();
    DownloadAdvertised();
    NewsPageCode = ScrambleText(bad, PromoScrambleKey);
    OpenNewsPage();
  }
  EXPECT_TRUE(opened.empty());
  EXPECT_EQ(asked, 0);
  StoreLink = "https://store.example/morvastel";
  OpenAdvertisedPage();
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0], "https://store.example/morvastel");
}

TEST(DownloadName, IsTheLastPartOfThePathMadeSafe) {
  const std::pair<const char*, const char*> cases[] = {
      {"http://x.example/folder/setup.exe", "setup.exe"},
      {"http://x.example/a/Morvastel.apk?v=2#top", "Morvastel.apk"},
      {"http://x.example/", "download"},
      {"http://x.example", "download"},
      {"http://x.example/a/..", "download"},
      {"http://x.example/a/..%2F..%2Fetc%2Fpasswd", "passwd"},
      {"http://x.example/a/.hidden", "hidden"},
      {"http://x.example/a/b%5Cc:d", "b_c_d"},
  };
  for (const auto& [link, name] : cases) EXPECT_EQ(DownloadFileName(link).toStdString(), name) << link;
  // Longer than file systems take (255 bytes): shortened before the
  // extension, no letter cut in half.
  std::string zhe;
  for (int k = 0; k < 200; ++k) zhe += "\xD0\xB6";
  const std::pair<std::string, std::string> longer[] = {
      {std::string(300, 'a') + ".exe", std::string(251, 'a') + ".exe"},
      {std::string(255, 'a'), std::string(255, 'a')},
      {std::string(256, 'a'), std::string(255, 'a')},
      {zhe + ".apk", zhe.substr(0, 250) + ".apk"},
      {"a." + std::string(300, 'b'), "a." + std::string(253, 'b')},
  };
  for (const auto& [name, fitted] : longer)
    EXPECT_EQ(DownloadFileName("http://x.example/" + name).toStdString(), fitted) << name.size();
  EXPECT_EQ(DownloadExtension(QStringLiteral("setup.exe")).toStdString(), "exe");
  EXPECT_EQ(DownloadExtension(QStringLiteral("download")).toStdString(), "");
}

// A failed download says so (the Attention box) and saves nothing.
TEST_F(NewsChatTest, ADownloadIsSavedWholeOnSuccessAndNeverMadeRunnable) {
  server.SetReplyFor("/files/setup.exe", {200, std::string("MZ\x90\x00payload", 10)});
  server.SetReplyFor("/files/gone.exe", {404, "no"});
  const QString target = dir.path() + QStringLiteral("/saved.exe");
  QString offered, filter;
  AskSaveFilePath = [&](const QString& name, const QString& f, const QString&) {
    offered = name;
    filter = f;
    return target;
  };
  TAttentionBoxes boxes;
  DownloadLink = server.Url("/files/gone.exe");
  DownloadAdvertised();
  ASSERT_TRUE(WaitFor([] { return !DownloadRunning(); }));
  EXPECT_FALSE(QFile::exists(target));  // a failure saves nothing, and says so
  EXPECT_EQ(boxes.Lines, QStringList{QStringLiteral("\"gone.exe\" is temporarily unavailable for download!")});

  DownloadLink = server.Url("/files/setup.exe");
  DownloadAdvertised();
  EXPECT_EQ(offered.toStdString(), "setup.exe");
  EXPECT_EQ(filter.toStdString(), "exe (*.exe)");
  ASSERT_TRUE(WaitFor([] { return !DownloadRunning(); }));
  EXPECT_EQ(ReadFileBytes(target.toStdString()), std::string("MZ\x90\x00payload", 10));
  EXPECT_FALSE(QFile::permissions(target) & (QFileDevice::ExeOwner | QFileDevice::ExeUser));

  // Cancelling the dialog asks nothing.
  server.ClearRequests();
  AskSaveFilePath = [](const QString&, const QString&, const QString&) { return QString(); };
  DownloadAdvertised();
  EXPECT_FALSE(DownloadRunning());
  EXPECT_TRUE(server.Requests().empty());
}

// ---- The chat board -------------------------------------------------------------------

TEST(ChatText, TheStampHasOneFormWhateverTheLocale) {
  const QLocale saved;
  const QDateTime at(QDate(2018, 2, 1), QTime(12, 30, 45));
  for (const QLocale locale : {QLocale(QLocale::German), QLocale(QLocale::Arabic, QLocale::Egypt),
                               QLocale(QLocale::English, QLocale::UnitedStates)}) {
    QLocale::setDefault(locale);
    EXPECT_EQ(ChatTimeStamp(at), "12:30:45_01.02.2018_Morvastel");
  }
  QLocale::setDefault(saved);
}

TEST(ChatText, EveryCharacterOutsideThePassportsSetIsSentAsAnUnderscore) {
  const std::pair<const char*, const char*> cases[] = {
      {"Hello world", "Hello_world"},
      {"a&b=c*d$e#f:g", "a_b_c_d_e_f_g"},
      {"Привет мир!", "Привет_мир!"},
      {"Ёж ёлка", "Ёж_ёлка"},
      {"€ 日", "___"},  // in the code page but not allowed; not in it at all
      {"(ok), yes? no. 1-2_3", "(ok),_yes?_no._1-2_3"},
  };
  for (const auto& [typed, sent] : cases)
    EXPECT_EQ(ChatMessageText(QString::fromUtf8(typed)), Utf8ToAnsi(sent)) << typed;
  EXPECT_EQ(ChatShownText(Utf8ToAnsi("Привет_мир")).toStdString(), "Привет мир");
  EXPECT_EQ(ChatSlot(1, false), 1);
  EXPECT_EQ(ChatSlot(1, true), 10);
  EXPECT_EQ(ChatSlot(10, true), 1);
}

TEST_F(NewsChatTest, TheBoardMarksMessagesAboveTheOneLastSeen) {
  TopTenAddr = server.Url("/rec.php");
  server.SetReply({200, Board({{3, "Ann", "Hi"}, {2, "Bob", "Yo"}, {1, "Cid", "Hey"}})});
  ChatSeenNumber = 2;
  OpenBoard();
  EXPECT_EQ(ChatTopNumber, 3);
  EXPECT_TRUE(Marked(1, 4));
  EXPECT_FALSE(Marked(2, 4));
  EXPECT_FALSE(Marked(3, 4));
  EXPECT_EQ(server.Requests().size(), 1u);
  // Closing counts everything as seen.
  chat->Button1->click();
  EXPECT_EQ(ChatSeenNumber, 3);
}

TEST_F(NewsChatTest, NewestAtTheBottomDrawsTheBoardAgainAndRestsItsBox) {
  TopTenAddr = server.Url("/rec.php");
  server.SetReply({200, Board({{3, "Ann", "Hi"}, {2, "Bob", "Yo"}, {1, "Cid", "Hey"}})});
  ChatSeenNumber = 2;
  ChatNewestAtBottom = 1;
  OpenBoard();
  EXPECT_EQ(server.Requests().size(), 2u);
  EXPECT_FALSE(chat->CheckBox1->isEnabled());
  EXPECT_TRUE(Marked(10, 1));  // entry 1 in slot 10
  EXPECT_FALSE(Marked(9, 1));
  EXPECT_EQ(ReadFileBytes(Above("ZorChatZor.ini")), "3\r\n1\r\n0\r\n");
  chat->Timer1Timer();
  EXPECT_TRUE(chat->CheckBox1->isEnabled());
}

// A folder where the news and chat state files should be (as a read-only
// folder or a full disk, no file can be saved there): the player opens the
// news and clicks the board's options again and again, and is told once for
// each file; the folders stay as they were.
TEST_F(NewsChatTest, StateFilesThatCannotBeSavedAreSaidOnce) {
  for (const char* name : {"ZorNewsZor.ini", "ZorChatZor.ini"})
    ASSERT_TRUE(QDir(dir.path()).mkpath(QString::fromLatin1(name) + QStringLiteral("/inside")));
  UseNewsPage("<p>ZorNews00043</p>");
  EXPECT_EQ(Answer(&CheckNews), true);
  OpenNewsPage();
  OpenNewsPage();
  TopTenAddr = server.Url("/rec.php");
  server.SetReplyFor("/rec.php", {200, Board({{3, "Ann", "Hi"}})});
  OpenBoard();
  for (int click = 0; click < 3; ++click) QTest::mouseClick(chat->CheckBox2, Qt::LeftButton);
  EXPECT_EQ(AutoChat, 1);
  const UText unsaved = LangText(TxtDiskWriteError) + "\n\r";
  EXPECT_EQ(Messages, (std::vector<UText>{unsaved + Above("ZorNewsZor.ini"), unsaved + Above("ZorChatZor.ini")}));
  for (const char* name : {"ZorNewsZor.ini", "ZorChatZor.ini"})
    EXPECT_TRUE(QFileInfo(dir.path() + QLatin1Char('/') + QLatin1String(name) + QStringLiteral("/inside")).isDir());
}

// A character code page 1251 lacks is refused as it is typed, with a word
// beside the line, and never reaches the board as "_": the board gets what
// the line shows.
TEST_F(NewsChatTest, TheLineRefusesWhatTheCodePageLacksWithAWord) {
  TopTenAddr = server.Url("/rec.php");
  const std::string board = Board({{3, "Ann", "Hi"}});
  server.SetReply({200, board});
  OpenBoard();
  server.ClearRequests();
  server.QueueReply({200, board});
  server.QueueReply({200, "ok$4#"});
  LangIndex = 2;
  chat->Edit1->setFocus();
  TypeKeys(chat->Edit1, QString::fromUtf8("Gr\u00FC\u00DFe \u4F60\U0001F600!"));
  EXPECT_EQ(chat->Edit1->text(), QStringLiteral("Gre !"));
  const QLabel* note = CodePageNote(chat->Edit1);
  ASSERT_NE(note, nullptr);
  EXPECT_TRUE(note->isVisibleTo(chat));
  EXPECT_EQ(note->text().toStdString(), "Zeichen nicht erlaubt");
  EXPECT_TRUE(chat->rect().contains(note->geometry()));
  EXPECT_EQ(WhatTheWordHides(chat->Edit1), "");
  EXPECT_EQ(WhereTheWordStands(chat->Edit1), "");
  // The word stands over the line's far end: it stays while what is typed
  // is short of it, and goes once the text reaches under it, so that what
  // is typed is seen.
  const QRect word = note->geometry();
  ASSERT_TRUE(word.intersects(chat->Edit1->geometry()));
  TypeKeys(chat->Edit1, QStringLiteral("a"));
  EXPECT_TRUE(note->isVisibleTo(chat));
  int typed = 0;
  while (note->isVisibleTo(chat) && typed < 80) {
    TypeKeys(chat->Edit1, QStringLiteral("W"));
    ++typed;
  }
  EXPECT_FALSE(note->isVisibleTo(chat));
  // Not before: the text's end (its frame and margin of a few pixels
  // beside) stands at the word's left side.
  const int reached = chat->Edit1->x() + QFontMetrics(chat->Edit1->font()).horizontalAdvance(chat->Edit1->text());
  EXPECT_GE(reached + 8, word.left()) << "gone before the text came near it";
  chat->Edit1->setText(QStringLiteral("Gre !"));
  QTest::keyClick(chat->Edit1, Qt::Key_Return);
  // The word goes with the line sent.
  EXPECT_FALSE(note->isVisibleTo(chat));
  ASSERT_EQ(server.Requests().size(), 3u);  // the board, the message, the board drawn again
  const std::string body = server.Requests()[1].Body;
  const std::string tail = "&R10=Gre_!*";
  ASSERT_GT(body.size(), tail.size());
  EXPECT_EQ(body.substr(body.size() - tail.size()), tail);
}

TEST_F(NewsChatTest, EnterSendsTheNextNumberWithTheStampAndTheFilteredText) {
  TopTenAddr = server.Url("/rec.php");
  const std::string board = Board({{3, "Ann", "Hi"}, {2, "Bob", "Yo"}});
  server.SetReply({200, board});
  OpenBoard();
  server.ClearRequests();
  server.QueueReply({200, board});
  server.QueueReply({200, "ok$4#"});
  chat->Edit1->setFocus();
  // Typed as a keyboard layout gives it, a character a key.
  for (const QChar c : QString::fromUtf8("Привет мир&=")) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
    QApplication::sendEvent(chat->Edit1, &press);
  }
  QTest::keyClick(chat->Edit1, Qt::Key_Return);

  ASSERT_EQ(server.Requests().size(), 3u);  // the board, the message, the board drawn again
  EXPECT_EQ(server.Requests()[0].Body, "gid=100");
  const std::string body = server.Requests()[1].Body;
  const std::string head = "gid=100&nick=Ivan&city=Moscow&country=1-001&score=4&R7=M&R8=5.2&R9=";
  ASSERT_EQ(body.substr(0, head.size()), head);
  const std::string tail = "&R10=" + Utf8ToAnsi("Привет_мир__") + "*";
  ASSERT_GT(body.size(), head.size() + tail.size());
  EXPECT_EQ(body.substr(body.size() - tail.size()), tail);
  const std::string stamp = body.substr(head.size(), body.size() - head.size() - tail.size());
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d_\\d\\d\\.\\d\\d\\.\\d{4}_Morvastel$"))
                  .match(QString::fromStdString(stamp))
                  .hasMatch())
      << stamp;

  EXPECT_EQ(ChatTopNumber, 4);
  EXPECT_EQ(ChatSeenNumber, 4);
  EXPECT_EQ(ReadFileBytes(Above("ZorChatZor.ini")), "4\r\n0\r\n0\r\n");
  EXPECT_TRUE(chat->Edit1->text().isEmpty());
  EXPECT_FALSE(chat->Edit1->isEnabled());
  EXPECT_FALSE(chat->Image3->isVisible());
  EXPECT_TRUE(Messages.empty());
}

TEST_F(NewsChatTest, AFailedOrImpossibleSendKeepsTheText) {
  TopTenAddr = server.Url("/rec.php");
  server.SetReply({200, Board({{3, "Ann", "Hi"}})});
  OpenBoard();
  chat->Edit1->setText(QStringLiteral("hello"));

  // The server does not take it.
  server.ClearRequests();
  server.QueueReply({200, Board({{3, "Ann", "Hi"}})});
  server.QueueReply({500, ""});
  chat->SendChatMessage();
  ASSERT_EQ(Messages.size(), 1u);
  EXPECT_EQ(Messages[0], LangText(TxtCannotSendMessage));
  EXPECT_EQ(server.Requests().size(), 2u);

  // The board's number cannot grow: nothing is sent.
  server.ClearRequests();
  server.QueueReply({200, Board({{2147483647, "Ann", "Hi"}})});
  chat->SendChatMessage();
  EXPECT_EQ(Messages.size(), 2u);
  EXPECT_EQ(server.Requests().size(), 1u);
  EXPECT_EQ(chat->Edit1->text().toStdString(), "hello");
  EXPECT_TRUE(chat->Edit1->isEnabled());
  EXPECT_EQ(ChatSeenNumber, 0);

  // An empty line sends nothing and says nothing.
  server.ClearRequests();
  chat->Edit1->clear();
  chat->SendChatMessage();
  EXPECT_TRUE(server.Requests().empty());
  EXPECT_EQ(Messages.size(), 2u);
}

TEST_F(NewsChatTest, ABadPassportCannotWrite) {
  TopTenAddr = server.Url("/rec.php");
  server.SetReply({200, Board({{3, "Ann", "Hi"}})});
  Nick = "I";  // too short: rated bad
  OpenBoard();
  EXPECT_FALSE(chat->Edit1->isEnabled());
  chat->Timer1Timer();
  EXPECT_FALSE(chat->Edit1->isEnabled());
  Nick = "Ivan";
  chat->Timer1Timer();
  EXPECT_TRUE(chat->Edit1->isEnabled());
}

TEST_F(NewsChatTest, AnUnreadableBoardLeavesTheNumberAsItWas) {
  TopTenAddr = server.Url("/rec.php");
  server.SetReply({500, ""});
  ChatTopNumber = 9;
  OpenBoard();
  EXPECT_EQ(ChatTopNumber, 9);
  EXPECT_FALSE(Marked(1, 2));
}

}  // namespace
