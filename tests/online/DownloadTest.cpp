// The site's download (the left corner icon 2) against a web server on
// 127.0.0.1: a file larger than a page, redirects (how many, and where to),
// a slow file that keeps coming and one that stops, the size limit, the bar
// that shows the progress, the temporary file beside the chosen one, and a
// save that is whole or nothing and never runnable; what a failure says; a
// server faster than the disk; what killed downloads left; long names; an
// error page or a redirect whose body never ends; names with controls of
// the writing direction; heads that say the body is not the file as it
// stands; a chunked file cut at its size lines; a megabyte of interim
// answers; a head that trickles; a proxy the environment names; a
// certificate nobody trusts.
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProgressBar>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <ctime>

#include "base/FileIO.h"
#include "online/SiteLinks.h"
#include "platform/Forms.h"
#include "platform/Http.h"
#include "platform/HttpDownload.h"
#include "table/ScreensFixture.h"
#include "table/TableDecor.h"
#include "shell/WindowCommands.h"
#include "tests/support/EndlessWebServer.h"
#include "tests/support/FakeWebServer.h"
#include "tests/support/GeneratedAssets.h"
#include "tests/support/PatternBytes.h"
#include "tests/support/WaitFor.h"
#include "tests/support/WriteFaults.h"

namespace {

// What Qt's network access warned of while a download ran: it warns when a
// reply is ended twice.
QStringList NetworkWarnings;
QtMessageHandler EarlierHandler = nullptr;

void KeepNetworkWarnings(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (text.contains(QLatin1String("QNetworkReply"))) NetworkWarnings << text;
  if (EarlierHandler) EarlierHandler(type, context, text);
}

class DownloadTest : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    NetworkWarnings.clear();
    EarlierHandler = qInstallMessageHandler(KeepNetworkWarnings);
    SoundOn = 0;
    // Far above need: a busy machine's pauses end no request here; a test
    // of a time-out sets its own against a server it keeps silent.
    HttpTimeoutTestMs = 60000;
    target = dir.path() + QStringLiteral("/saved/setup.bin");
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("saved")));
    AskSaveFilePath = [this](const QString&, const QString&, const QString&) { return target; };
  }
  void TearDown() override {
    WaitFor([] { return !DownloadRunning(); });
    // The replies let go of are gone, and what their transfers sent on its
    // way has come in.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    qInstallMessageHandler(EarlierHandler);
    EXPECT_EQ(NetworkWarnings, QStringList{});
    AskSaveFilePath = nullptr;
    DownloadLink.clear();
    HttpTimeoutTestMs = 0;
    HttpTimeoutLimitMs = HttpDefaultTimeoutMs;
    HttpMaxDownloadBytes = HttpDownloadLimitBytes;
    ScreensTest::TearDown();
  }
  // Downloads path of the server and waits for the end.
  void Fetch(const std::string& path) {
    DownloadLink = server.Url(path);
    DownloadAdvertised();
    ASSERT_TRUE(DownloadRunning());
    ASSERT_TRUE(WaitFor([] { return !DownloadRunning(); }));
  }
  // The main window shown with its corner icons, the download's the way the
  // player starts one.
  void ShowTheCornerIcon() {
    UseWindowSize(1);
    ConnectWindowCommands();
    WindowOpeners.Download = [] { DownloadAdvertised(); };
    form->show();
  }
  // The player clicks the download's corner icon for path of the server.
  void ClickTheCornerIcon(const std::string& path) {
    DownloadLink = server.Url(path);
    ShowSideIcons();
    EXPECT_TRUE(form->ImageAdvL2->isVisible());
    QTest::mouseClick(form->ImageAdvL2, Qt::LeftButton);
  }
  std::optional<std::string> Saved() const { return ReadFileBytes(target.toStdString()); }
  // The files of the target's folder.
  QStringList Folder() const { return QDir(dir.path() + QStringLiteral("/saved")).entryList(QDir::Files | QDir::Hidden); }

  FakeWebServer server;
  QString target;
  TAttentionBoxes boxes;  // a failed download says so
};

TEST_F(DownloadTest, AFileLargerThanAnyPageIsSavedWhole) {
  const std::string file = FileBytes(9 << 20);
  server.SetReplyFor("/setup.bin", {200, file, "application/octet-stream"});
  Fetch("/setup.bin");
  EXPECT_TRUE(Saved() == file);
  EXPECT_EQ(Folder(), QStringList{QStringLiteral("setup.bin")});
}

TEST_F(DownloadTest, UpToFiveRedirectsToWebAddressesAreFollowed) {
  const std::string file = FileBytes(1000);
  server.SetReplyFor("/setup.bin", {200, file});
  // Five hops, relative and absolute, end at the file.
  for (int k = 1; k <= 5; ++k) {
    TFakeReply hop{302, "moved"};
    hop.Location = k == 5 ? server.Url("/setup.bin") : k % 2 ? "/hop" + std::to_string(k + 1) : server.Url("/hop" + std::to_string(k + 1));
    server.SetReplyFor("/hop" + std::to_string(k), hop);
  }
  Fetch("/hop1");
  EXPECT_TRUE(Saved() == file);
  EXPECT_EQ(server.Requests().size(), 6u);

  // Six are too many: nothing is saved, the old file stays.
  ASSERT_TRUE(WriteFileAtomic(target.toStdString(), "old"));
  TFakeReply first{301, "moved"};
  first.Location = "/hop1";
  server.SetReplyFor("/hop0", first);
  server.ClearRequests();
  Fetch("/hop0");
  EXPECT_EQ(Saved(), "old");
  EXPECT_EQ(server.Requests().size(), 6u);

  // A redirect anywhere but the web is not followed.
  for (const char* elsewhere : {"file:///etc/passwd", "ftp://127.0.0.1/setup.bin", "mailto:a@b.example"}) {
    TFakeReply away{302, "moved"};
    away.Location = elsewhere;
    server.SetReplyFor("/away", away);
    server.ClearRequests();
    Fetch("/away");
    EXPECT_EQ(Saved(), "old") << elsewhere;
    EXPECT_EQ(server.Requests().size(), 1u) << elsewhere;
  }
  EXPECT_EQ(Folder(), QStringList{QStringLiteral("setup.bin")});
}

TEST_F(DownloadTest, ASlowFileThatKeepsComingIsSavedAndItsProgressShown) {
  // 600 KB in pieces far apart enough for the whole (six seconds) to take
  // longer than the no-byte time-out (the default, five seconds), each one
  // far within it.
  HttpTimeoutTestMs = 0;
  ASSERT_EQ(HttpWaitMs(HttpDefaultTimeoutMs), 5000);
  const std::string file = FileBytes(600 * 1000);
  TFakeReply slow{200, file};
  slow.ChunkBytes = 10 * 1000;
  slow.ChunkGapMs = 100;
  server.SetReplyFor("/setup.bin", slow);
  DownloadLink = server.Url("/setup.bin");
  DownloadAdvertised();
  ASSERT_NE(MainForm, nullptr);
  // While it comes: a bar on the main window whose value only grows, and a
  // temporary file beside the target, which does not exist yet.
  std::vector<int> values;
  bool temporarySeen = false, targetEarly = false;
  ASSERT_TRUE(WaitFor([&] {
    if (const auto* bar = MainForm->findChild<QProgressBar*>(QStringLiteral("DownloadProgress"))) {
      if (bar->maximum() > 0 && (values.empty() || values.back() != bar->value())) values.push_back(bar->value());
    }
    if (DownloadRunning()) {
      const QStringList files = Folder();
      temporarySeen = temporarySeen || (files.size() == 1 && files[0] != QStringLiteral("setup.bin"));
      targetEarly = targetEarly || files.contains(QStringLiteral("setup.bin"));
    }
    return !DownloadRunning();
  }));
  EXPECT_TRUE(Saved() == file);
  EXPECT_TRUE(temporarySeen);
  EXPECT_FALSE(targetEarly);
  ASSERT_GE(values.size(), 3u);
  EXPECT_TRUE(std::is_sorted(values.begin(), values.end()));
  EXPECT_LT(values.front(), values.back());
  EXPECT_EQ(MainForm->findChild<QProgressBar*>(QStringLiteral("DownloadProgress")), nullptr);
  EXPECT_EQ(Folder(), QStringList{QStringLiteral("setup.bin")});
}

TEST_F(DownloadTest, AServerThatSendsNothingForTheTimeOutOrTooMuchSavesNothing) {
  ASSERT_TRUE(WriteFileAtomic(target.toStdString(), "old"));
  TFakeReply silent;
  silent.NeverAnswer = true;
  server.SetReplyFor("/silent.bin", silent);
  // The silent server: the no-byte time-out is the only way this ends.
  HttpTimeoutTestMs = 0;
  HttpTimeoutLimitMs = 1000;
  Fetch("/silent.bin");
  EXPECT_EQ(Saved(), "old");
  HttpTimeoutTestMs = 60000;

  HttpMaxDownloadBytes = 1 << 20;
  server.SetReplyFor("/large.bin", {200, FileBytes((1 << 20) + 1)});
  Fetch("/large.bin");
  EXPECT_EQ(Saved(), "old");
  server.SetReplyFor("/gone.bin", {404, "not here"});
  Fetch("/gone.bin");
  EXPECT_EQ(Saved(), "old");
  // No temporary file is left behind, nor a bar.
  EXPECT_EQ(Folder(), QStringList{QStringLiteral("setup.bin")});
  EXPECT_EQ(MainForm->findChild<QProgressBar*>(QStringLiteral("DownloadProgress")), nullptr);
}

TEST_F(DownloadTest, ASavedFileIsNeverRunnableEvenWhereARunnableOneStood) {
  ASSERT_TRUE(WriteFileAtomic(target.toStdString(), "#!/bin/sh\n"));
  ASSERT_TRUE(QFile::setPermissions(target, QFile::permissions(target) | QFileDevice::ExeOwner | QFileDevice::ExeUser));
  server.SetReplyFor("/setup.bin", {200, "#!/bin/sh\necho new\n"});
  Fetch("/setup.bin");
  EXPECT_EQ(Saved(), "#!/bin/sh\necho new\n");
  EXPECT_FALSE(QFile::permissions(target) &
               (QFileDevice::ExeOwner | QFileDevice::ExeUser | QFileDevice::ExeGroup | QFileDevice::ExeOther));
}

// Every download that comes to nothing says so in the Attention box, also
// with the sound off: one the site did not give whole names the file
// offered, one that could not be written says so and names the path chosen.
// Nothing is saved and no temporary stays.
TEST_F(DownloadTest, EveryFailedDownloadSaysWhatFailed) {
  ASSERT_TRUE(WriteFileAtomic(target.toStdString(), "old"));
  HttpMaxDownloadBytes = 1 << 20;
  TFakeReply silent;
  silent.NeverAnswer = true;
  server.SetReplyFor("/silent.bin", silent);
  server.SetReplyFor("/large.bin", {200, FileBytes((1 << 20) + 1)});
  server.SetReplyFor("/gone.bin", {404, "not here"});
  TFakeReply away{302, "moved"};
  away.Location = "file:///etc/passwd";
  server.SetReplyFor("/away.bin", away);
  for (int k = 1; k <= 6; ++k) {
    TFakeReply hop{302, "moved"};
    hop.Location = "/hop" + std::to_string(k + 1) + ".bin";
    server.SetReplyFor("/hop" + std::to_string(k) + ".bin", hop);
  }
  server.SetReplyFor("/hop7.bin", {200, FileBytes(1000)});
  server.SetReplyFor("/file.bin", {200, FileBytes(1000)});
  const std::string unavailable = "\" is temporarily unavailable for download!";
  struct Case {
    const char* what;
    std::string path;
    int breakAt;  // which replacement of the target breaks at step; 0 none
    TWriteStep step;
    std::string line1, line2;
  };
  const Case cases[] = {
      {"no answer", "/silent.bin", 0, TWriteStep::Create, "\"silent.bin" + unavailable, ""},
      {"too large", "/large.bin", 0, TWriteStep::Create, "\"large.bin" + unavailable, ""},
      {"an error page", "/gone.bin", 0, TWriteStep::Create, "\"gone.bin" + unavailable, ""},
      {"a redirect away from the web", "/away.bin", 0, TWriteStep::Create, "\"away.bin" + unavailable, ""},
      {"six redirects", "/hop1.bin", 0, TWriteStep::Create, "\"hop1.bin" + unavailable, ""},
      {"no temporary", "/file.bin", 1, TWriteStep::Create, "Error of disk writing!!", target.toStdString()},
      {"a write fails", "/file.bin", 1, TWriteStep::Write, "Error of disk writing!!", target.toStdString()},
      {"the rename fails", "/file.bin", 1, TWriteStep::Rename, "Error of disk writing!!", target.toStdString()},
  };
  for (const Case& c : cases) {
    boxes.Lines.clear();
    LinkText2.clear();
    TWriteFault fault(target.toStdString(), c.breakAt, c.step);
    // For the silent server the no-byte time-out is the only way it ends:
    // a short real one there, and far above need everywhere else.
    const bool silentServer = c.path == "/silent.bin";
    HttpTimeoutTestMs = silentServer ? 0 : 60000;
    HttpTimeoutLimitMs = silentServer ? 1000 : HttpDefaultTimeoutMs;
    DownloadLink = server.Url(c.path);
    DownloadAdvertised();
    ASSERT_TRUE(WaitFor([] { return !DownloadRunning(); })) << c.what;
    EXPECT_EQ(fault.Broke, c.breakAt != 0) << c.what;
    ASSERT_EQ(boxes.Lines.size(), 1) << c.what;
    EXPECT_EQ(boxes.Lines[0].toStdString(), c.line1) << c.what;
    EXPECT_EQ(LinkText2.toStdString(), c.line2) << c.what;
    EXPECT_EQ(Saved(), "old") << c.what;
    EXPECT_EQ(Folder(), QStringList{QStringLiteral("setup.bin")}) << c.what;
  }
  // A download that goes through says nothing.
  boxes.Lines.clear();
  Fetch("/file.bin");
  EXPECT_TRUE(Saved() == FileBytes(1000));
  EXPECT_EQ(boxes.Lines, QStringList{});
}

// A server that sends without end, faster than the window's loop hands the
// body on (here the loop does nothing at all, as while a slow disk writes):
// the download takes into the process no more than its read buffer, and the
// rest waits in the server. Measured in bytes: what the server sent, less
// what reached the file, less what the kernel still holds in the two
// sockets' queues.
TEST_F(DownloadTest, AServerFasterThanTheDiskFillsNoMoreThanTheReadBuffer) {
  constexpr long long limit = 256LL << 20;  // far past any buffer
  HttpMaxDownloadBytes = 2 * limit;
  TEndlessWebServer endless(limit, 2000);
  DownloadLink = endless.Url("/endless.bin");
  DownloadAdvertised();
  ASSERT_TRUE(DownloadRunning());
  const QString folder = dir.path() + QStringLiteral("/saved/");
  const auto written = [&] {
    const QStringList files = Folder();
    return files.size() == 1 ? QFileInfo(folder + files[0]).size() : 0;
  };
  ASSERT_TRUE(WaitFor([&] { return written() > 0; }));  // the body has begun
  const long long inFile = written();
  const TEndlessWebServer::THeld held = endless.WaitHeld();  // this thread's loop stands still
  const long long inProcess = held.Sent - inFile - held.InKernel;
  // The HTTP client's own thread keeps a buffer of the same size on its
  // side and a socket's read beside it; without the bound the process took
  // in hundreds of MiB.
  EXPECT_LE(inProcess, 3 * HttpDownloadBufferBytes)
      << "sent " << held.Sent << ", in the file " << inFile << ", in the kernel " << held.InKernel;
  EXPECT_LT(held.Sent, limit);
  endless.Reset();
  ASSERT_TRUE(WaitFor([] { return !DownloadRunning(); }));
  EXPECT_EQ(Folder(), QStringList{});
  EXPECT_EQ(boxes.Lines, QStringList{QStringLiteral("\"endless.bin\" is temporarily unavailable for download!")});
}

// What downloads killed mid-way left goes at the next download, whatever
// file they were for: from the folder chosen and from the program folder.
// A download on its way keeps its temporary, and files not ours stay.
TEST_F(DownloadTest, ADownloadRemovesWhatKilledDownloadsLeft) {
  const std::string saved = dir.path().toStdString() + "/saved/";
  ASSERT_TRUE(WriteFileAtomic(saved + "old.exe.k3j9a0qz.new~", std::string(1000, 'x')));
  ASSERT_TRUE(WriteFileAtomic(ExeDir + "Morvastel.apk.0000abcd.new~", std::string(1000, 'x')));
  ASSERT_TRUE(WriteFileAtomic(saved + "notes.new~", "not ours"));
  TFileReplacer live(saved + "live.bin");
  ASSERT_TRUE(live.Ok());
  const QStringList before = Folder();
  server.SetReplyFor("/setup.bin", {200, FileBytes(1000)});
  Fetch("/setup.bin");
  EXPECT_TRUE(Saved() == FileBytes(1000));
  QStringList expected = before;
  expected.removeAll(QStringLiteral("old.exe.k3j9a0qz.new~"));
  expected.append(QStringLiteral("setup.bin"));
  expected.sort();
  EXPECT_EQ(Folder(), expected);
  EXPECT_FALSE(QFile::exists(QString::fromStdString(ExeDir + "Morvastel.apk.0000abcd.new~")));
}

// A name longer than file systems take is offered shortened before its
// extension, and saved under that name.
TEST_F(DownloadTest, AnOverlongNameIsOfferedShortenedAndSaved) {
  const std::string longName = std::string(300, 'a') + ".bin";
  server.SetReplyFor("/" + longName, {200, FileBytes(1000)});
  QString offered;
  AskSaveFilePath = [&](const QString& name, const QString&, const QString&) {
    offered = name;
    target = dir.path() + QStringLiteral("/saved/") + name;
    return target;
  };
  Fetch("/" + longName);
  EXPECT_EQ(offered.toStdString(), std::string(251, 'a') + ".bin");
  EXPECT_TRUE(Saved() == FileBytes(1000));
  EXPECT_EQ(Folder(), QStringList{offered});
}

// An answer that is not the file decides at its status line, whatever its
// body: an error page that drips a byte every two seconds fails at once,
// saying so, and a redirect whose body never ends is followed at once. Each
// time the corner icon, clicked again, starts the next download.
TEST_F(DownloadTest, AnAnswerThatIsNotTheFileDecidesAtItsStatusLine) {
  ASSERT_TRUE(WriteFileAtomic(target.toStdString(), "old"));
  TFakeReply drip{404, std::string(1000, 'x')};
  drip.ChunkBytes = 1;
  drip.ChunkGapMs = 2000;
  server.SetReplyFor("/drip.bin", drip);
  TFakeReply moved{302, "moved"};
  moved.EndlessBody = true;
  moved.Location = "/setup.bin";
  server.SetReplyFor("/moved.bin", moved);
  server.SetReplyFor("/setup.bin", {200, FileBytes(1000)});
  ShowTheCornerIcon();

  ClickTheCornerIcon("/drip.bin");
  ASSERT_TRUE(DownloadRunning());
  ASSERT_TRUE(WaitFor([] { return !DownloadRunning(); }));
  EXPECT_EQ(boxes.Lines, QStringList{QStringLiteral("\"drip.bin\" is temporarily unavailable for download!")});
  EXPECT_EQ(Saved(), "old");
  EXPECT_EQ(Folder(), QStringList{QStringLiteral("setup.bin")});

  boxes.Lines.clear();
  ClickTheCornerIcon("/moved.bin");
  ASSERT_TRUE(DownloadRunning());
  ASSERT_TRUE(WaitFor([] { return !DownloadRunning(); }));
  EXPECT_EQ(boxes.Lines, QStringList{});
  EXPECT_TRUE(Saved() == FileBytes(1000));
  ASSERT_EQ(server.Requests().size(), 3u);
  EXPECT_EQ(server.Requests()[2].Path, "/setup.bin");

  // And once more: the icon is not held by what went before.
  ClickTheCornerIcon("/drip.bin");
  EXPECT_TRUE(DownloadRunning());
  ASSERT_TRUE(WaitFor([] { return !DownloadRunning(); }));
  EXPECT_EQ(boxes.Lines.size(), 1);
  EXPECT_EQ(Folder(), QStringList{QStringLiteral("setup.bin")});
}

// Every reply let go of at its headers (an error page, a redirect whose
// body never ends, a file announced too large) is ended once: Qt never
// warns that a reply was ended twice, however often it happens.
TEST_F(DownloadTest, AReplyLetGoOfAtItsHeadersIsEndedOnce) {
  ASSERT_TRUE(WriteFileAtomic(target.toStdString(), "old"));
  HttpMaxDownloadBytes = 1 << 20;
  server.SetReplyFor("/gone.bin", {404, "not here"});
  TFakeReply moved{302, "moved"};
  moved.EndlessBody = true;
  moved.Location = "/setup.bin";
  server.SetReplyFor("/moved.bin", moved);
  server.SetReplyFor("/setup.bin", {200, FileBytes(1000)});
  server.SetReplyFor("/large.bin", {200, FileBytes((1 << 20) + 1)});
  for (int round = 0; round < 10; ++round) {
    for (const char* path : {"/gone.bin", "/moved.bin", "/large.bin"}) {
      Fetch(path);
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      QCoreApplication::processEvents();
    }
  }
  EXPECT_TRUE(Saved() == FileBytes(1000));
  EXPECT_EQ(NetworkWarnings, QStringList{});
}

// A name that would show other than it is, its letters turned about by a
// control of the writing direction ("evil<U+202E>gpj.exe" shows as
// "evilexe.jpg"), is offered and saved without the control.
TEST_F(DownloadTest, ANameKeepsNoControlOfTheWritingDirection) {
  server.SetReplyFor("/evil%E2%80%AEgpj.exe", {200, FileBytes(1000)});
  QString offered;
  AskSaveFilePath = [&](const QString& name, const QString&, const QString&) {
    offered = name;
    target = dir.path() + QStringLiteral("/saved/") + name;
    return target;
  };
  Fetch("/evil%E2%80%AEgpj.exe");
  EXPECT_EQ(offered, QStringLiteral("evil_gpj.exe"));
  EXPECT_TRUE(Saved() == FileBytes(1000));
  EXPECT_EQ(Folder(), QStringList{QStringLiteral("evil_gpj.exe")});
  for (const char16_t control : {0x061C, 0x200E, 0x200F, 0x202A, 0x202B, 0x202C, 0x202D, 0x202E, 0x2066, 0x2067,
                                 0x2068, 0x2069}) {
    const QString link = QStringLiteral("https://example.org/a") + QChar(control) + QStringLiteral("b.exe");
    EXPECT_EQ(DownloadFileName(link.toStdString()), QStringLiteral("a_b.exe")) << int(control);
  }
  // Letters of writing systems that run from the right stay as they are.
  EXPECT_EQ(DownloadFileName("https://example.org/%D7%A9%D7%9C%D7%95%D7%9D.exe"),
            QString::fromUtf8("\u05E9\u05DC\u05D5\u05DD.exe"));
}

// The bytes as a zlib stream (qCompress's, less its own length in front).
std::string ZlibStream(const std::string& bytes) {
  return qCompress(QByteArray::fromStdString(bytes)).mid(4).toStdString();
}

// A download is saved only when the bytes that came are the file the
// server meant: a 200 answer, no content coding asked for, and one sent all
// the same fails (a gzip body that is not gzip would end as if an empty
// file had come whole), as does a body that ends short of the length said,
// at once or after a part, a chunked body cut off, a length that is not one
// plain decimal number, and a part of the file. Each time the chosen file
// stays as it was and the failure is said.
TEST_F(DownloadTest, OnlyTheBytesTheServerMeantAreSaved) {
  const std::string file = FileBytes(5000);
  struct Case {
    const char* what;
    TFakeReply reply;
    bool saved;
  };
  const auto reply = [](std::string body, std::string headers, long long said = -1, bool noLength = false,
                        size_t chunk = 0) {
    TFakeReply r{200, std::move(body), "application/octet-stream"};
    r.Headers = std::move(headers);
    r.SaidLength = said;
    r.NoLength = noLength;
    r.ChunkBytes = chunk;
    r.ChunkGapMs = chunk ? 20 : 0;
    return r;
  };
  // Its pieces far enough apart for the HTTP client to have read each
  // before the next comes.
  const auto paced = [](TFakeReply r) {
    r.ChunkGapMs = 200;
    return r;
  };
  const auto status = [](int code, TFakeReply r) {
    r.Status = code;
    return r;
  };
  const Case cases[] = {
      {"gzip said, the body not gzip", reply(file, "Content-Encoding: gzip\r\n"), false},
      {"gzip said, no length", reply(file, "Content-Encoding: gzip\r\n", -1, true), false},
      // The HTTP client, had it asked for a coding, saved 0 bytes here as a
      // whole file, and a part of the file at the next.
      {"gzip said, a gzip header alone", reply(std::string("\x1f\x8b\x08\0\0\0\0\0\0\x03", 10), "Content-Encoding: gzip\r\n"),
       false},
      {"gzip said, a zlib stream cut short", reply(ZlibStream(file).substr(0, 300), "Content-Encoding: gzip\r\n"), false},
      {"gzip said, a whole zlib stream not asked for", reply(ZlibStream(file), "Content-Encoding: gzip\r\n"), false},
      {"deflate said", reply(file, "Content-Encoding: deflate\r\n"), false},
      {"br said", reply(file, "Content-Encoding: br\r\n"), false},
      {"a body short of its length", reply(file, "", 5001), false},
      {"closed mid-body", reply(file, "", 10000, false, 1000), false},
      // Cut off after its head has come on its own, in pieces: the HTTP
      // client, told of the close hard on the heels of the head, may take
      // the close for the chunked body's end (it sends the request again
      // and ends the reply as whole), which nothing it hands on shows.
      {"a chunked body cut off", paced(reply("1388\r\n" + file.substr(0, 2000), "Transfer-Encoding: chunked\r\n", -1, true, 1000)),
       false},
      // A transfer coding the HTTP client does not undo (it undoes chunks
      // only) would be saved still packed.
      {"gzip as the transfer coding", reply(ZlibStream(file), "Transfer-Encoding: gzip\r\n", -1, true), false},
      {"gzip and chunks as the transfer coding",
       reply("1388\r\n" + file + "\r\n0\r\n\r\n", "Transfer-Encoding: gzip, chunked\r\n", -1, true), false},
      {"gzip and chunks in two headers",
       reply("1388\r\n" + file + "\r\n0\r\n\r\n", "Transfer-Encoding: gzip\r\nTransfer-Encoding: chunked\r\n", -1, true),
       false},
      // A head that is not whole lines of fields: none of it, the length
      // neither, can be trusted.
      {"a head line without a colon", reply("abcd", "BadLineNoColon\r\n", 100), false},
      {"a header name that is no token", reply("hello12", "Bad Name: x\r\n", 5), false},
      {"a length that is no number", reply(file, "Content-Length: 5000x\r\n", -1, true), false},
      // A length is one plain decimal number, or the body that came is not
      // known to be whole: a negative one, which the HTTP client reads as
      // none said, would take a body cut short by the close for the file,
      // and of two that differ (the client shows them folded, "4, 9") the
      // first would end it early.
      {"a length of -1", reply(file, "Content-Length: -1\r\n", -1, true), false},
      {"a length of -30000", reply(file, "Content-Length: -30000\r\n", -1, true), false},
      {"a length of -5", reply(file, "Content-Length: -5\r\n", -1, true), false},
      {"a length of -1 beside no transfer coding",
       reply(file, "Content-Length: -1\r\nTransfer-Encoding: identity\r\n", -1, true), false},
      {"an empty length beside a content coding", reply(file, "Content-Length:\r\nContent-Encoding: gzip\r\n", -1, true),
       false},
      // An empty length the HTTP client drops: the answer says none, and its
      // body, ended by the close, is the file.
      {"an empty length", reply(file, "Content-Length:\r\n", -1, true), true},
      {"an empty length beside no transfer coding",
       reply(file, "Content-Length:\r\nTransfer-Encoding: identity\r\n", -1, true), true},
      {"a length with a sign", reply(file, "Content-Length: +5000\r\n", -1, true), false},
      {"two lengths that differ", reply(file, "Content-Length: 4\r\nContent-Length: 9\r\n", -1, true), false},
      {"two lengths that differ, the body's first",
       reply(file, "Content-Length: 5000\r\nContent-Length: 9\r\n", -1, true), false},
      {"two lengths that differ in one field", reply(file, "Content-Length: 5000, 9\r\n", -1, true), false},
      // A part of the file is not the file, though no range was asked, nor
      // is any answer but 200.
      {"a part of the file", status(206, reply(file, "Content-Range: bytes 0-4999/15000\r\n")), false},
      {"a 203", status(203, reply(file, "")), false},
      {"a 201", status(201, reply(file, "")), false},
      {"a length beside chunks",
       reply("1388\r\n" + file + "\r\n0\r\n\r\n", "Content-Length: 5000\r\nTransfer-Encoding: chunked\r\n", -1, true),
       false},
      {"the same length twice", reply(file, "Content-Length: 5000\r\nContent-Length: 5000\r\n", -1, true), true},
      {"no length, the body ended by the close", reply(file, "", -1, true), true},
      // An interim answer is passed over for the answer that follows it.
      {"an interim answer before the file",
       status(100, reply("HTTP/1.1 200 OK\r\nContent-Length: 5000\r\n\r\n" + file, "", -1, true)), true},
      {"a good body", reply(file, ""), true},
      {"a good chunked body said in no coding besides",
       reply("1388\r\n" + file + "\r\n0\r\n\r\n", "Transfer-Encoding: identity, chunked\r\n", -1, true), true},
      {"a good body said in no coding", reply(file, "Content-Encoding: identity\r\n"), true},
      {"a good chunked body", reply("1388\r\n" + file + "\r\n0\r\n\r\n", "Transfer-Encoding: chunked\r\n", -1, true),
       true},
  };
  const std::string unavailable = "\"setup.bin\" is temporarily unavailable for download!";
  for (const Case& c : cases) {
    ASSERT_TRUE(WriteFileAtomic(target.toStdString(), "old")) << c.what;
    boxes.Lines.clear();
    server.ClearRequests();
    server.SetReplyFor("/setup.bin", c.reply);
    Fetch("/setup.bin");
    // Asked for the file as it is. The HTTP client may send the request
    // once more on a new connection when the server's close crosses the
    // download's letting go of the reply: what it asks is the same each
    // time, and what reaches the file is decided by the first answer alone.
    ASSERT_FALSE(server.Requests().empty()) << c.what;
    for (const TFakeRequest& asked : server.Requests()) {
      EXPECT_EQ(asked.Path, "/setup.bin") << c.what;
      EXPECT_EQ(asked.Header("Accept-Encoding"), "identity") << c.what;
    }
    EXPECT_TRUE(Saved() == (c.saved ? file : std::string("old"))) << c.what << ": " << Saved().value_or("(none)").size();
    EXPECT_EQ(boxes.Lines, c.saved ? QStringList{} : QStringList{QString::fromStdString(unavailable)}) << c.what;
    EXPECT_EQ(Folder(), QStringList{QStringLiteral("setup.bin")}) << c.what;
  }
}

// A chunked file is saved whole however the network cuts it: the answer
// comes in two writes, cut at every offset of its first two chunk-size
// lines and of the CR LF before and after each, which the HTTP client reads
// apart.
TEST_F(DownloadTest, AChunkedFileCutAtItsSizeLinesIsSavedWhole) {
  const std::string file = FileBytes(15000);
  TFakeReply chunked{200, ChunkedBody(file, 0x1000), "application/octet-stream"};
  chunked.Headers = "Transfer-Encoding: chunked\r\n";
  chunked.NoLength = true;
  chunked.ChunkGapMs = 20;
  for (const size_t cut : SizeLineCuts(0x1000)) {
    ASSERT_TRUE(WriteFileAtomic(target.toStdString(), "old")) << cut;
    boxes.Lines.clear();
    chunked.Cuts = {cut};
    server.SetReplyFor("/setup.bin", chunked);
    Fetch("/setup.bin");
    EXPECT_TRUE(Saved() == file) << "cut at " << cut << ": " << Saved().value_or("(none)").size() << " bytes";
    EXPECT_EQ(boxes.Lines, QStringList{}) << cut;
  }
  EXPECT_EQ(Folder(), QStringList{QStringLiteral("setup.bin")});
}

// The time the window's thread has worked, in nanoseconds.
long long WindowThreadWorkNs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return t.tv_sec * 1000000000LL + t.tv_nsec;
}

// A megabyte of interim answers ("100 Continue") before the file: the file
// is saved whole, and the window's thread does next to nothing for them:
// the work it does while they come (its own time on the processor, not the
// clock's, which a busy machine stretches) stays below two microseconds a
// byte, where it takes a twentieth of one (a third under the sanitizers).
// A download that read each interim answer by searching all that followed
// it worked thirteen a byte on the window's thread, holding it for
// seconds. The longest the window's loop stood still is recorded
// beside the work (the test's properties).
TEST_F(DownloadTest, AMegabyteOfInterimAnswersLeavesTheWindowFree) {
  const std::string file = FileBytes(5000);
  std::string interim;
  while (interim.size() < (1 << 20)) interim += "HTTP/1.1 100 Continue\r\n\r\n";
  TFakeReply answer{100, interim + "HTTP/1.1 200 OK\r\nContent-Length: 5000\r\n\r\n" + file};
  answer.NoLength = true;
  // The server on a thread of its own: the window's thread does the
  // download's work alone.
  std::atomic<int> asked = 0;
  auto* far = new FakeWebServer;
  far->SetReplyFor("/setup.bin", answer);
  far->SetOnRequest([&asked](const TFakeRequest&) { ++asked; });
  QThread serverSide;
  far->moveToThread(&serverSide);
  QObject::connect(&serverSide, &QThread::finished, far, &QObject::deleteLater);
  serverSide.start();
  // The window's loop waits for the end, asleep between events, as the
  // program's does; a timer looks every 10 ms whether it has come and notes
  // the longest time between two of its looks.
  QElapsedTimer clock;
  clock.start();
  qint64 last = 0, longest = 0;
  QEventLoop loop;
  QTimer look;
  look.setInterval(10);
  QObject::connect(&look, &QTimer::timeout, &loop, [&] {
    longest = std::max(longest, clock.elapsed() - last);
    last = clock.elapsed();
    if (!DownloadRunning()) loop.quit();
  });
  DownloadLink = far->Url("/setup.bin");
  DownloadAdvertised();
  ASSERT_TRUE(DownloadRunning());
  const long long workBefore = WindowThreadWorkNs();
  look.start();
  loop.exec();
  const long long work = WindowThreadWorkNs() - workBefore;
  serverSide.quit();
  serverSide.wait();
  EXPECT_TRUE(Saved() == file);
  EXPECT_EQ(boxes.Lines, QStringList{});
  EXPECT_EQ(asked, 1);
  EXPECT_LT(work, static_cast<long long>(interim.size()) * 2000)
      << "the window's thread worked " << work / 1000000 << " ms for " << interim.size() << " bytes";
  RecordProperty("WindowWorkMs", static_cast<int>(work / 1000000));
  RecordProperty("LoopLongestStillMs", static_cast<int>(longest));
}

// A head that trickles, a byte a second, fails at the download's time-out,
// which counts from the request however many bytes of an unfinished head
// come: the head here would take minutes to come whole. The box says so,
// the file stays, and the corner icon then starts a download that works.
TEST_F(DownloadTest, AHeadThatTricklesFailsAtTheTimeOutAndTheNextDownloadWorks) {
  ASSERT_TRUE(WriteFileAtomic(target.toStdString(), "old"));
  TFakeReply trickle{200, FileBytes(1000), "application/octet-stream"};
  trickle.Headers = "X-Padding: " + std::string(300, 'p') + "\r\n";
  trickle.TrickleHead = true;
  trickle.ChunkBytes = 1;
  trickle.ChunkGapMs = 1000;
  server.SetReplyFor("/trickle.bin", trickle);
  server.SetReplyFor("/setup.bin", {200, FileBytes(1000)});
  // A short time-out of its own, three bytes of the trickle: the only way
  // this download can end.
  HttpTimeoutTestMs = 0;
  HttpTimeoutLimitMs = 3000;
  ShowTheCornerIcon();
  for (int round = 0; round < 2; ++round) {
    boxes.Lines.clear();
    ClickTheCornerIcon("/trickle.bin");
    ASSERT_TRUE(DownloadRunning()) << round;
    ASSERT_TRUE(WaitFor([] { return !DownloadRunning(); })) << round;
    EXPECT_EQ(boxes.Lines, QStringList{QStringLiteral("\"trickle.bin\" is temporarily unavailable for download!")})
        << round;
    EXPECT_EQ(Saved(), "old") << round;
    EXPECT_EQ(Folder(), QStringList{QStringLiteral("setup.bin")}) << round;
  }
  boxes.Lines.clear();
  ClickTheCornerIcon("/setup.bin");
  ASSERT_TRUE(DownloadRunning());
  ASSERT_TRUE(WaitFor([] { return !DownloadRunning(); }));
  EXPECT_EQ(boxes.Lines, QStringList{});
  EXPECT_TRUE(Saved() == FileBytes(1000));
}

// The proxy the environment names (http_proxy) while it lives, and no
// other: the variables as they were come back at its end.
class TEnvironmentProxy {
 public:
  explicit TEnvironmentProxy(const std::string& url) {
    for (const char* name : kNames) was_.push_back(qgetenv(name));
    for (const char* name : kNames) qunsetenv(name);
    qputenv("http_proxy", QByteArray::fromStdString(url));
  }
  ~TEnvironmentProxy() {
    for (size_t i = 0; i < std::size(kNames); ++i) {
      if (was_[i].isNull()) qunsetenv(kNames[i]);
      else qputenv(kNames[i], was_[i]);
    }
  }
  TEnvironmentProxy(const TEnvironmentProxy&) = delete;
  TEnvironmentProxy& operator=(const TEnvironmentProxy&) = delete;

 private:
  static constexpr const char* kNames[] = {"http_proxy", "HTTP_PROXY", "no_proxy", "NO_PROXY"};
  std::vector<QByteArray> was_;
};

// Behind a proxy the environment names (http_proxy), the download goes
// through it as every request of the program does: a plain GET of the
// address, which a proxy that forwards only those (and refuses a tunnel)
// serves. The address names a host that only the proxy knows.
TEST_F(DownloadTest, ADownloadGoesThroughTheProxyTheEnvironmentNames) {
  FakeWebProxy proxy(server.Port());
  const std::string file = FileBytes(20000);
  server.SetReplyFor("/setup.bin", {200, file, "application/octet-stream"});
  const std::string link = "http://files.test:8080/setup.bin";
  std::optional<TEnvironmentProxy> named(std::in_place, proxy.Url());
  for (int round = 0; round < 2; ++round) {
    ASSERT_TRUE(WriteFileAtomic(target.toStdString(), "old")) << round;
    boxes.Lines.clear();
    DownloadLink = link;
    DownloadAdvertised();
    ASSERT_TRUE(DownloadRunning()) << round;
    ASSERT_TRUE(WaitFor([] { return !DownloadRunning(); })) << round;
    EXPECT_TRUE(Saved() == file) << round;
    EXPECT_EQ(boxes.Lines, QStringList{}) << round;
  }
  named.reset();
  const std::string asked = "GET " + link + " HTTP/1.1";
  EXPECT_EQ(proxy.RequestLines(), (std::vector<std::string>{asked, asked}));
  ASSERT_EQ(server.Requests().size(), 2u);
  EXPECT_EQ(server.Requests()[1].Path, "/setup.bin");
}

// A certificate of our own, for 127.0.0.1, that no system trusts.
constexpr char kTestKey[] = R"(-----BEGIN PRIVATE KEY-----
MIGHAgEAMBMGByqGSM49AgEGCCqGSM49AwEHBG0wawIBAQQgl9v8LH30deamFAbD
9JoUlvvubnW7337Ya6fNLqdsScqhRANCAARB6F1g5SwuQ5N7IRJs6hpp6FK36IvD
VPHXZ23UMCL2FZtoV4gimpNpxZPftU1QOaDmV1ypgN0vc7ZhoIawXENK
-----END PRIVATE KEY-----
)";
constexpr char kTestCertificate[] = R"(-----BEGIN CERTIFICATE-----
MIIBkTCCATagAwIBAgIUIAl4rr1EJlh+K7l0e4btzrxpuXYwCgYIKoZIzj0EAwIw
FDESMBAGA1UEAwwJMTI3LjAuMC4xMCAXDTI2MTIxNzA1MzExNloYDzIxMjYxMTIz
MDUzMTE2WjAUMRIwEAYDVQQDDAkxMjcuMC4wLjEwWTATBgcqhkjOPQIBBggqhkjO
PQMBBwNCAARB6F1g5SwuQ5N7IRJs6hpp6FK36IvDVPHXZ23UMCL2FZtoV4gimpNp
xZPftU1QOaDmV1ypgN0vc7ZhoIawXENKo2QwYjAdBgNVHQ4EFgQUxiv0mzvjeuwr
qYj3YporVxOyqMMwHwYDVR0jBBgwFoAUxiv0mzvjeuwrqYj3YporVxOyqMMwDwYD
VR0TAQH/BAUwAwEB/zAPBgNVHREECDAGhwR/AAABMAoGCCqGSM49BAMCA0kAMEYC
IQDPw7QwQ+RDMtYc19dMBDgERw7Cfz1RYOy3+9vrQfvQAQIhAMCMuprK4bUFWp0o
/5VY+5uliQx6R4zLRjU+q2nscK9j
-----END CERTIFICATE-----
)";

// An https server of 127.0.0.1 with that certificate, which answers every
// request with the file.
class TTlsFileServer : public QSslServer {
 public:
  explicit TTlsFileServer(std::string file) : file_(std::move(file)) {
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setLocalCertificate(QSslCertificate(QByteArray(kTestCertificate)));
    tls.setPrivateKey(QSslKey(QByteArray(kTestKey), QSsl::Ec));
    setSslConfiguration(tls);
    listen(QHostAddress::LocalHost, 0);
    connect(this, &QSslServer::pendingConnectionAvailable, this, [this] {
      while (QTcpSocket* socket = nextPendingConnection()) {
        connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
          if (!socket->readAll().contains("\r\n\r\n")) return;
          ++requests_;
          socket->write("HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(file_.size()) +
                        "\r\nConnection: close\r\n\r\n" + QByteArray::fromStdString(file_));
          socket->disconnectFromHost();
        });
      }
    });
  }
  std::string Url(const std::string& path) const { return "https://127.0.0.1:" + std::to_string(serverPort()) + path; }
  int Requests() const { return requests_; }

 private:
  const std::string file_;
  int requests_ = 0;
};

// The download's TLS is checked: from a server whose certificate nobody
// trusts nothing is asked or saved, and the box says so; the same server
// once its certificate is trusted gives the file.
TEST_F(DownloadTest, AServerWhoseCertificateNobodyTrustsGivesNothing) {
  ASSERT_TRUE(WriteFileAtomic(target.toStdString(), "old"));
  const std::string file = FileBytes(3000);
  TTlsFileServer tls(file);
  ASSERT_TRUE(tls.isListening());
  DownloadLink = tls.Url("/setup.bin");
  DownloadAdvertised();
  ASSERT_TRUE(WaitFor([] { return !DownloadRunning(); }));
  EXPECT_EQ(Saved(), "old");
  EXPECT_EQ(tls.Requests(), 0);
  EXPECT_EQ(boxes.Lines, QStringList{QStringLiteral("\"setup.bin\" is temporarily unavailable for download!")});

  const QSslConfiguration before = QSslConfiguration::defaultConfiguration();
  QSslConfiguration trusting = before;
  trusting.addCaCertificate(QSslCertificate(QByteArray(kTestCertificate)));
  QSslConfiguration::setDefaultConfiguration(trusting);
  boxes.Lines.clear();
  DownloadAdvertised();
  const bool ended = WaitFor([] { return !DownloadRunning(); });
  QSslConfiguration::setDefaultConfiguration(before);
  ASSERT_TRUE(ended);
  EXPECT_TRUE(Saved() == file);
  EXPECT_EQ(tls.Requests(), 1);
  EXPECT_EQ(boxes.Lines, QStringList{});
}

// The link is asked as its Unicode text says: what an address cannot hold
// as it stands is percent-encoded in UTF-8, whatever its script, and a
// link the site wrote percent-encoded already is asked as written. The
// server answers only the path the link means; any other is a 404.
TEST_F(DownloadTest, ALinkIsAskedAsItsUnicodeTextSays) {
  struct Case {
    const char* what;
    const char* link;  // after the host, as the site page writes it (UTF-8)
    const char* asked;  // the request line's path
  };
  const Case cases[] = {
      {"Han", "/\u6587\u4EF6.zip", "/%E6%96%87%E4%BB%B6.zip"},
      {"Greek", "/\u03B1\u03C1\u03C7\u03B5\u03AF\u03BF.zip", "/%CE%B1%CF%81%CF%87%CE%B5%CE%AF%CE%BF.zip"},
      {"emoji", "/\U0001F600.zip", "/%F0%9F%98%80.zip"},
      {"ideographic space", "/a\u3000b.zip", "/a%E3%80%80b.zip"},
      {"zero width space", "/a\u200Bb.zip", "/a%E2%80%8Bb.zip"},
      {"right-to-left override", "/a\u202Eb.zip", "/a%E2%80%AEb.zip"},
      {"soft hyphen", "/a\u00ADb.zip", "/a%C2%ADb.zip"},
      {"byte order mark", "/a\uFEFFb.zip", "/a%EF%BB%BFb.zip"},
      {"a raw backslash", "/a\\b.zip", "/a%5Cb.zip"},
      {"percent-encoded Han", "/%E6%96%87%E4%BB%B6.zip", "/%E6%96%87%E4%BB%B6.zip"},
      {"percent-encoded slash kept", "/a%2Fb.zip", "/a%2Fb.zip"},
      {"Cyrillic", "/\u0444\u0430\u0439\u043B.zip", "/%D1%84%D0%B0%D0%B9%D0%BB.zip"},
      {"Latin with accents", "/J\u00F6rg.zip", "/J%C3%B6rg.zip"},
      {"Han in the query", "/dl?f=\u6587.zip", "/dl?f=%E6%96%87.zip"},
  };
  server.SetReply({404, "not this"});
  for (const Case& c : cases) {
    ASSERT_TRUE(WriteFileAtomic(target.toStdString(), "old")) << c.what;
    boxes.Lines.clear();
    server.ClearRequests();
    const std::string asked = c.asked;
    server.SetReplyFor(asked.substr(0, asked.find('?')), {200, std::string("file of ") + c.what});
    Fetch(c.link);
    ASSERT_EQ(server.Requests().size(), 1u) << c.what;
    EXPECT_EQ(server.Requests()[0].Path, c.asked) << c.what;
    EXPECT_EQ(Saved(), std::string("file of ") + c.what) << c.what;
    EXPECT_EQ(boxes.Lines, QStringList{}) << c.what;
  }
}

// Every character that is not shown as itself is offered as "_", whichever
// class it is of and however the site writes it in the link (as it stands,
// or percent-encoded), and letters of every alphabet stay.
TEST(DownloadName, EveryCharacterNotShownAsItselfIsReplaced) {
  struct TCase {
    char32_t Char;
    const char* What;
    bool Replaced;
  };
  const TCase cases[] = {
      {0x0001, "C0 control", true},
      {0x001F, "C0 control", true},
      {0x007F, "delete", true},
      {0x0085, "C1 next line", true},
      {0x009F, "C1 control", true},
      {0x00AD, "soft hyphen", true},
      {0x061C, "Arabic letter mark", true},
      {0x180E, "Mongolian vowel separator", true},
      {0x200B, "zero width space", true},
      {0x200D, "zero width joiner", true},
      {0x200E, "left-to-right mark", true},
      {0x202E, "right-to-left override", true},
      {0x2060, "word joiner", true},
      {0x2066, "left-to-right isolate", true},
      {0xFEFF, "byte order mark", true},
      {0xFFF9, "interlinear annotation anchor", true},
      {0x110BD, "Kaithi number sign (beyond 16 bits)", true},
      {0xE0001, "language tag (beyond 16 bits)", true},
      {0xE0041, "tag letter (beyond 16 bits)", true},
      {0x2028, "line separator", true},
      {0x2029, "paragraph separator", true},
      {U'e', "Latin", false},
      {0x00E9, "Latin with accent", false},
      {0x0416, "Cyrillic", false},
      {0x03BB, "Greek", false},
      {0x05E9, "Hebrew", false},
      {0x0639, "Arabic", false},
      {0x0915, "Devanagari", false},
      {0x0E01, "Thai", false},
      {0x4E2D, "Han", false},
      {0xD55C, "Hangul", false},
      {0x10330, "Gothic (beyond 16 bits)", false},
      {0x00A0, "no-break space", false},
      {0x1F600, "emoji", false},
  };
  for (const TCase& c : cases) {
    const QString ch = QStringView(QChar::fromUcs4(c.Char)).toString();
    const QString expected = QStringLiteral("a") + (c.Replaced ? QStringLiteral("_") : ch) + QStringLiteral("b.exe");
    const QString plain = QStringLiteral("https://example.org/a") + ch + QStringLiteral("b.exe");
    const QString encoded = QStringLiteral("https://example.org/a") +
                            QString::fromLatin1(QUrl::toPercentEncoding(ch)) + QStringLiteral("b.exe");
    EXPECT_EQ(DownloadFileName(plain.toStdString()), expected) << c.What << " U+" << std::hex << static_cast<unsigned>(c.Char);
    EXPECT_EQ(DownloadFileName(encoded.toStdString()), expected) << c.What << " U+" << std::hex << static_cast<unsigned>(c.Char);
  }
}

}  // namespace
