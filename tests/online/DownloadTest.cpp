// The site's download (the left corner icon 2) against a web server on
// 127.0.0.1: a file larger than a page, redirects (how many, and where to),
// a slow file that keeps coming and one that stops, the size limit, the bar
// that shows the progress, the temporary file beside the chosen one, and a
// save that is whole or nothing and never runnable.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProgressBar>
#include <algorithm>

#include "base/FileIO.h"
#include "online/SiteLinks.h"
#include "platform/Forms.h"
#include "platform/Http.h"
#include "platform/HttpDownload.h"
#include "table/ScreensFixture.h"
#include "tests/support/FakeWebServer.h"
#include "tests/support/PatternBytes.h"
#include "tests/support/WaitFor.h"

namespace {

class DownloadTest : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    SoundOn = 0;
    HttpTimeoutLimitMs = 1000;
    target = dir.path() + QStringLiteral("/saved/setup.bin");
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("saved")));
    AskSaveFilePath = [this](const QString&, const QString&, const QString&) { return target; };
  }
  void TearDown() override {
    WaitFor([] { return !DownloadRunning(); });
    AskSaveFilePath = nullptr;
    DownloadLink.clear();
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
  std::optional<std::string> Saved() const { return ReadFileBytes(target.toStdString()); }
  // The files of the target's folder.
  QStringList Folder() const { return QDir(dir.path() + QStringLiteral("/saved")).entryList(QDir::Files | QDir::Hidden); }

  FakeWebServer server;
  QString target;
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
  // 600 KB in pieces far apart enough for the whole to take longer than the
  // request time-out, each one far within it.
  const std::string file = FileBytes(600 * 1000);
  TFakeReply slow{200, file};
  slow.ChunkBytes = 10 * 1000;
  slow.ChunkGapMs = 30;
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
  Fetch("/silent.bin");
  EXPECT_EQ(Saved(), "old");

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

}  // namespace
