// Who each web request of the program says it comes from: the records and
// statistics servers hear the program's agent; the plain page fetches (the
// site page and the addresses read from it, the news page, the advert list
// and its pictures, the address pages, the download) go with the HTTP
// client's own, as any web client's would.
#include <gtest/gtest.h>

#include <functional>

#include "base/Descramble.h"
#include "base/SiteInfo.h"
#include "online/AdvertForm.h"
#include "online/AdvertList.h"
#include "online/NewsChatPolling.h"
#include "online/RecordsClient.h"
#include "online/SiteLinks.h"
#include "online/StatClient.h"
#include "platform/Http.h"
#include "table/ScreensFixture.h"
#include "shell/StartUp.h"
#include "tests/support/FakeWebServer.h"
#include "tests/support/WaitFor.h"
#include "tests/support/GeneratedAssets.h"

namespace {

class RequestAgentTest : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    ASSERT_TRUE(UseGeneratedResources());
    ExeDir = dir.path().toStdString() + "/";
    SoundOn = 0;
    // Far above need: a busy machine's pauses end no request here; a test
    // of a time-out sets its own against a server it keeps silent.
    HttpTimeoutTestMs = 60000;
    InstallHttpPageFetcher();
  }
  void TearDown() override {
    WaitFor([] { return !NewsCheckRunning() && !DownloadRunning(); });
    WaitForStartReport();
    PageFetcher = nullptr;
    AskSaveFilePath = nullptr;
    AdvertListCode.clear();
    NewsPageCode.clear();
    DownloadLink.clear();
    HttpTimeoutTestMs = 0;
    HttpTimeoutLimitMs = HttpDefaultTimeoutMs;
    ScreensTest::TearDown();
  }
  FakeWebServer server;
};

TEST_F(RequestAgentTest, OnlyTheRecordsAndStatisticsServersHearTheProgramsAgent) {
  const std::string url = server.Url("/any");
  const std::string page = "SecAdv0000=004##SecAdv001I=" + server.Url("/p.png") + "##SecAdv002I=" + server.Url("/p.png") +
                           "##SecAdv003I=" + server.Url("/p.png") + "##SecAdv004I=" + server.Url("/p.png") +
                           "##ZorNews00001 StatPath=x#";
  server.SetReply({200, page});
  const QString target = dir.path() + QStringLiteral("/file.bin");
  AskSaveFilePath = [target](const QString&, const QString&, const QString&) { return target; };
  bool ok = false;
  LongInt12 r{};
  Flag chat = 1;
  struct TCase {
    const char* Name;
    bool Program;
    std::function<void()> Ask;
  };
  const TCase cases[] = {
      {"top ten", true, [&] { LoadWorldTopTen(url, GameId, ok); }},
      {"record count", true, [&] { QueryRecordCount(url, ok); }},
      {"own records", true, [&] { LoadOwnRecords(url, "Ivan", "Moscow", ok); }},
      {"new record", true, [&] { SendWorldRecord(url, "Ivan", "Moscow", "1-001", "M", 5, GameId, "#", "#", ok); }},
      {"world statistics", true, [&] { GetWorldStat(url, GameId, ok); }},
      {"start report", true, [&] { SendStartStat(url, GameId, 1, 0, ok); }},
      {"like vote", true, [&] { SendLikeStat(url, GameId, 1, "Ivan", ok); }},
      {"series result", true, [&] { SendGameStat(url, GameId, r, ok); }},
      {"site page", false, [&] { FetchSiteInfo(ScrambleText(url, SiteScrambleKey)); }},
      {"top ten address", false, [&] { FetchTopTenPath(ScrambleText(url, SiteScrambleKey), 2, chat); }},
      {"statistics address", false, [&] { FetchStatPath(ScrambleText(url, SiteScrambleKey)); }},
      {"public address page", false, [&] { GetExternalIP(url, "IP:", false); }},
      {"news page",
       false,
       [&] {
         NewsPageCode = ScrambleText(url, PromoScrambleKey);
         bool answered = false;
         CheckNews([&answered](bool) { answered = true; });
         WaitFor([&answered] { return answered; });
       }},
      {"advert list and pictures",
       false,
       [&] {
         AdvertListCode = ScrambleText(url, PromoScrambleKey);
         TFormAdv form;
         form.show();
       }},
      {"download",
       false,
       [&] {
         DownloadLink = url;
         DownloadAdvertised();
         WaitFor([] { return !DownloadRunning(); });
       }},
  };
  for (const TCase& c : cases) {
    server.ClearRequests();
    c.Ask();
    ASSERT_FALSE(server.Requests().empty()) << c.Name;
    for (const TFakeRequest& q : server.Requests()) {
      const std::string agent = q.Header("User-Agent");
      // The program's agent exactly, or nothing that names the program.
      EXPECT_EQ(agent == HttpUserAgent, c.Program) << c.Name << ": " << agent << " " << q.Path;
      EXPECT_EQ(agent.find("Morvastel") != std::string::npos, c.Program) << c.Name << ": " << agent;
    }
  }
}

}  // namespace
