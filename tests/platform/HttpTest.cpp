#include "platform/Http.h"

#include <QCoreApplication>
#include <QTimer>
#include <QUrl>
#include <gtest/gtest.h>
#include <vector>

#include "base/Descramble.h"
#include "base/SiteInfo.h"
#include "tests/support/FakeWebServer.h"
#include "tests/support/TimeoutOnArrival.h"

namespace {

class HttpTest : public ::testing::Test {
 protected:
  // Far above need: a busy machine's pauses end no request here; the tests
  // of a time-out have the server end the wait once it holds the request.
  void SetUp() override {
    EnsureQtApp();
    HttpTimeoutTestMs = 60000;
  }
  void TearDown() override {
    HttpTimeoutTestMs = 0;
    HttpTimeoutLimitMs = HttpDefaultTimeoutMs;
    PageFetcher = nullptr;
  }
  FakeWebServer server;
};

TEST_F(HttpTest, GetRecordsTheRequestAndGivesTheBody) {
  server.SetReply({200, std::string("page\0bytes\xE9", 11)});
  const THttpResult r = HttpGet(server.Url("/info.txt?x=1"));
  EXPECT_TRUE(r.Ok);
  EXPECT_EQ(r.Status, 200);
  EXPECT_EQ(r.Body, std::string("page\0bytes\xE9", 11));
  ASSERT_EQ(server.Requests().size(), 1u);
  const TFakeRequest& q = server.Requests()[0];
  EXPECT_EQ(q.Method, "GET");
  EXPECT_EQ(q.Path, "/info.txt?x=1");
  EXPECT_EQ(q.Header("User-Agent"), HttpUserAgent);
  EXPECT_TRUE(q.Body.empty());
}

TEST_F(HttpTest, FormPostEncodesItsFields) {
  server.SetReply({200, "$ok#"});
  const THttpResult r = HttpPostForm(server.Url("/rec"), {{"gid", "31"}, {"nick", "\xC8\xE2\xE0\xED a&b=c"}});
  EXPECT_TRUE(r.Ok);
  ASSERT_EQ(server.Requests().size(), 1u);
  const TFakeRequest& q = server.Requests()[0];
  EXPECT_EQ(q.Method, "POST");
  EXPECT_EQ(q.Header("content-type"), FormContentType);
  EXPECT_EQ(q.Body, "gid=31&nick=%C8%E2%E0%ED+a%26b%3Dc");
  EXPECT_EQ(q.Header("user-agent"), HttpUserAgent);
}

TEST_F(HttpTest, RawPostSendsTheBytesAsTheyAre) {
  const AnsiText body = "gid=31&nick=\xC8\xE2\xE0\xED&city=M*";
  EXPECT_TRUE(HttpPostRaw(server.Url("/rec"), body).Ok);
  EXPECT_TRUE(HttpPostRaw(server.Url("/rec"), "x", "text/plain").Ok);
  ASSERT_EQ(server.Requests().size(), 2u);
  EXPECT_EQ(server.Requests()[0].Body, body);
  EXPECT_EQ(server.Requests()[0].Header("content-type"), FormContentType);
  EXPECT_EQ(server.Requests()[1].Header("content-type"), "text/plain");
}

TEST_F(HttpTest, ErrorStatusAndRedirectFail) {
  server.QueueReply({404, "missing"});
  server.QueueReply({302, ""});
  EXPECT_FALSE(HttpGet(server.Url("/a")).Ok);
  const THttpResult moved = HttpGet(server.Url("/b"));
  EXPECT_FALSE(moved.Ok);
  EXPECT_EQ(moved.Status, 302);
  // The redirect is not followed.
  EXPECT_EQ(server.Requests().size(), 2u);
}

TEST_F(HttpTest, ServerThatNeverAnswersTimesOut) {
  server.SetNeverAnswer();
  {
    // Each wait ends as its time-out would, once the server holds the
    // request: which time-out it was is read from the request itself.
    TTimeoutOnArrival timeOut(server);
    // The request's own time-out holds when it is the shorter one ...
    HttpTimeoutLimitMs = 1000;
    EXPECT_FALSE(HttpGet(server.Url("/slow"), 100).Ok);
    // ... and the limit when that is.
    HttpTimeoutLimitMs = 200;
    EXPECT_FALSE(HttpPostForm(server.Url("/slow"), {{"gid", "31"}}, HttpReadTimeoutMs).Ok);
    EXPECT_EQ(timeOut.Cut, (std::vector<int>{100, 200}));
    EXPECT_EQ(server.Requests().size(), 2u);
  }
  // The real time-out is not given up early: a timer due at 90 ms, started
  // before the request's own, has fired when the request gives up. Both run
  // in this thread's event loop, which fires due timers in the order they
  // fall due, however long a busy machine makes the wait.
  HttpTimeoutTestMs = 0;
  HttpTimeoutLimitMs = 1000;
  EXPECT_EQ(HttpWaitMs(100), 100);
  bool ninetyPassed = false;
  QTimer::singleShot(90, Qt::PreciseTimer, [&ninetyPassed] { ninetyPassed = true; });
  EXPECT_FALSE(HttpGet(server.Url("/slow"), 100).Ok);
  EXPECT_TRUE(ninetyPassed);
  // Nothing waits longer than the default.
  HttpTimeoutLimitMs = 100;
  EXPECT_EQ(HttpWaitMs(HttpReadTimeoutMs), 100);
  HttpTimeoutLimitMs = 60000;
  EXPECT_EQ(HttpWaitMs(60000), HttpDefaultTimeoutMs);
  EXPECT_EQ(HttpWaitMs(0), 1);
}

// A reply that comes after the time-out is not taken: the server sends it
// after it has ended the request's wait as its time-out would, so it comes
// later however busy the machine is.
TEST_F(HttpTest, AReplyAfterTheTimeOutIsNotTaken) {
  TFakeReply late{200, "late"};
  late.DelayMs = 100;
  server.SetReply(late);
  {
    TTimeoutOnArrival timeOut(server);
    // The request's own time-out, shorter than the limit.
    EXPECT_FALSE(HttpGet(server.Url("/own"), 100).Ok);
    // The limit, shorter than the request's own.
    HttpTimeoutLimitMs = 200;
    EXPECT_FALSE(HttpPostForm(server.Url("/limit"), {{"gid", "31"}}, HttpReadTimeoutMs).Ok);
    EXPECT_EQ(timeOut.Cut, (std::vector<int>{100, 200}));
  }
  // The same late reply, within the time-out, is taken.
  HttpTimeoutLimitMs = HttpDefaultTimeoutMs;
  const THttpResult r = HttpGet(server.Url("/within"));
  EXPECT_TRUE(r.Ok);
  EXPECT_EQ(r.Body, "late");
  EXPECT_EQ(server.Requests().size(), 3u);
}

TEST_F(HttpTest, NoRequestWithoutAWebAddress) {
  const char* const urls[] = {"", "file:///etc/passwd", "ftp://127.0.0.1/", "http://", "not an address"};
  for (const char* url : urls) {
    // Fails at once: no event loop runs to wait for anything, so a timer
    // due at once has not fired when the call returns.
    bool loopRan = false;
    QTimer::singleShot(0, [&loopRan] { loopRan = true; });
    EXPECT_FALSE(HttpGet(url).Ok) << url;
    EXPECT_FALSE(HttpPostRaw(url, "x").Ok) << url;
    EXPECT_FALSE(loopRan) << url;
    QCoreApplication::processEvents();
    EXPECT_TRUE(loopRan) << url;
  }
  EXPECT_TRUE(server.Requests().empty());
}

TEST(WebAddress, OnlyHttpAndHttpsWithAHostAreAsked) {
  const std::pair<const char*, bool> cases[] = {
      {"http://example.test/a", true}, {"HTTPS://example.test", true}, {"http://127.0.0.1:8080/x?y", true},
      {"ftp://example.test/a", false}, {"file:///etc/passwd", false},  {"mailto:a@example.test", false},
      {"http:///nohost", false},       {"example.test/a", false},      {"", false},
  };
  for (const auto& [text, web] : cases) {
    EXPECT_EQ(IsWebUrl(QUrl(QString::fromLatin1(text), QUrl::StrictMode)), web) << text;
    EXPECT_EQ(WebUrl(text).has_value(), web) << text;
  }
}

TEST(WebAddress, ARedirectNeverLeavesHttpsForHttp) {
  struct Case {
    const char* from;
    const char* to;
    bool followed;
  };
  const Case cases[] = {
      {"http://a.test/f", "http://b.test/f", true},    {"http://a.test/f", "https://b.test/f", true},
      {"https://a.test/f", "https://b.test/f", true},  {"https://a.test/f", "http://a.test/f", false},
      {"https://a.test/f", "HTTP://b.test/f", false},  {"http://a.test/f", "ftp://b.test/f", false},
      {"https://a.test/f", "file:///tmp/f", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(IsWebRedirect(QUrl(QString::fromLatin1(c.from)), QUrl(QString::fromLatin1(c.to))), c.followed)
        << c.from << " -> " << c.to;
}

TEST_F(HttpTest, ClosedPortGivesFailure) {
  std::string url;
  {
    FakeWebServer gone;  // a port that was open and is closed again
    url = gone.Url("/");
  }
  EXPECT_FALSE(HttpGet(url).Ok);
}

// The site fetches over the real client against the fake server.
class SiteFetchTest : public HttpTest {
 protected:
  void SetUp() override {
    HttpTest::SetUp();
    InstallHttpPageFetcher();
    code = ScrambleText(server.Url("/site/info.txt"), SiteScrambleKey);
  }
  AnsiText code;
};

TEST_F(SiteFetchTest, MarkersOfTheSitePage) {
  server.SetReplyFor("/site/info.txt",
                     {200, "Google_Play_Link_Mor=http://store.example/#\r\n"
                           "DownLoad_Link_Mor=http://dl.example/f.zip#\r\n"
                           "NewsMor5.2=Y#\xD0\x9D\xD0\xBE\xD0\xB2\xD0\xBE\xD1\x81\xD1\x82\xD1\x8C#Text#http://n.example/#\r\n"
                           "DUZuvadPatt=abcd#StatPath=efgh#\r\n"});
  FetchSiteInfo(code);
  EXPECT_EQ(StoreLink, "http://store.example/");
  EXPECT_EQ(DownloadLink, "http://dl.example/f.zip");
  EXPECT_EQ(NewsFound, 1);
  EXPECT_EQ(NewsText[0], "Новость");
  Flag chat = 0;
  EXPECT_EQ(FetchTopTenPath(code, 2, chat), "abcd");
  EXPECT_EQ(chat, 1);
  EXPECT_EQ(FetchStatPath(code), "efgh");
  ASSERT_EQ(server.Requests().size(), 3u);
  EXPECT_EQ(server.Requests()[2].Path, "/site/info.txt");
}

TEST_F(SiteFetchTest, OldAndPauseAnswers) {
  Flag chat = 0;
  server.QueueReply({200, "DUZuvadPause CTGamesPause DUZuvadPatt=abcd#"});
  EXPECT_EQ(FetchTopTenPath(code, 2, chat), "pause");
  EXPECT_EQ(chat, 0);
  server.QueueReply({500, "DUZuvadPatt=abcd#"});
  EXPECT_EQ(FetchTopTenPath(code, 2, chat), "old");
  EXPECT_EQ(chat, 1);
  server.QueueReply({200, "no markers"});
  chat = 0;
  EXPECT_EQ(FetchTopTenPath(code, 2, chat), "old");
  EXPECT_EQ(chat, 1);
}

TEST_F(SiteFetchTest, SilentServerGivesTheFailureDefaultsInTime) {
  // The site answers, but only after every fetch's time-out, which the
  // server ends as soon as it holds the request: each fetch gives its
  // failure default, seen from the order of events, not from a clock.
  TFakeReply late{200, "Google_Play_Link_Mor=http://store.example/#\r\nDUZuvadPatt=abcd#StatPath=efgh#\r\n"};
  late.DelayMs = 100;
  server.SetReply(late);
  Flag chat = 0;
  StoreLink = "kept?";
  {
    TTimeoutOnArrival timeOut(server);
    EXPECT_EQ(FetchTopTenPath(code, 2, chat), "old");
    EXPECT_EQ(chat, 1);
    EXPECT_EQ(FetchStatPath(code), "");
    FetchSiteInfo(code);
    EXPECT_EQ(StoreLink, "");
    EXPECT_EQ(server.Requests().size(), 3u);
    // Each fetch waits the default time-out.
    EXPECT_EQ(timeOut.Cut, std::vector<int>(3, HttpDefaultTimeoutMs));
  }
  // The same page in time gives its markers.
  EXPECT_EQ(FetchStatPath(code), "efgh");
}

TEST_F(SiteFetchTest, ExternalAddressPage) {
  server.SetReply({200, "<html>Your address: 10.1.2.3</html>"});
  EXPECT_EQ(GetExternalIP(server.Url("/ip"), "address:", true), "10.1.2.3");
  server.SetReply({200, "<html>Your address: 10.1.2</html>"});
  EXPECT_EQ(GetExternalIP(server.Url("/ip"), "address:", true), "");
}

}  // namespace
