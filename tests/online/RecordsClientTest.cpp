/*
 * Tests the records client's four calls against a local fake web server: the exact POST each one
 * sends, how its reply is read, and how a bad status, a silent server or an empty address sets the
 * ok flag. Each test sets a canned reply, calls one client function with server.Url, and checks
 * the one request the server recorded. SetUp raises the test time-out. TearDown puts back both
 * global time-out settings, so a lowered limit does not carry over into the next test.
 */
#include "online/RecordsClient.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/Http.h"
#include "tests/support/FakeWebServer.h"
#include "tests/support/TimeoutOnArrival.h"

namespace {

class RecordsClientTest : public ::testing::Test {
 protected:
  // Far above need: a busy machine's pauses end no request here.
  void SetUp() override {
    EnsureQtApp();
    // A global setting, not a fixture member; TearDown sets it back to 0 and the limit back to its
    // default.
    HttpTimeoutTestMs = 60000;
  }
  void TearDown() override {
    HttpTimeoutTestMs = 0;
    HttpTimeoutLimitMs = HttpDefaultTimeoutMs;
  }

  // Each client call must make exactly one request; the test then reads that request through
  // ExpectPost.
  const TFakeRequest& OnlyRequest() {
    EXPECT_EQ(server.Requests().size(), 1u);
    return server.Requests().back();
  }

  FakeWebServer server;
};

// Every call of the client is a form POST to the same path with the program's agent; only the body
// tells the calls apart.
void ExpectPost(const TFakeRequest& q, const std::string& body) {
  EXPECT_EQ(q.Method, "POST");
  EXPECT_EQ(q.Path, "/rec.php");
  EXPECT_EQ(q.Header("user-agent"), HttpUserAgent);
  EXPECT_EQ(q.Header("content-type"), FormContentType);
  EXPECT_EQ(q.Body, body);
}

TEST_F(RecordsClientTest, CountAsksByRgid) {
  // A count reply carries its number after "$" and before the closing mark, so this gives 1234.
  server.SetReply({200, "count$1234#"});
  bool ok = false;
  EXPECT_EQ(QueryRecordCount(server.Url("/rec.php"), ok), 1234);
  EXPECT_TRUE(ok);
  ExpectPost(OnlyRequest(), "rgid=31");
}

TEST_F(RecordsClientTest, TopTenAndChatBoardAskByGid) {
  // The list is read from entry 1; one record fills entry 1 and leaves entry 2 with the default
  // "#" nick. GID is taken from the game id that was passed, not from the reply.
  server.SetReply({200, "$1 0 900 Ann 2-010 Beijing W 5.2 # #*"});
  bool ok = false;
  TZorRecordList list = LoadWorldTopTen(server.Url("/rec.php"), GameId, ok);
  EXPECT_TRUE(ok);
  EXPECT_EQ(list[1].Nick, "Ann");
  EXPECT_EQ(list[1].Score, 900);
  EXPECT_EQ(list[1].GID, 31);
  EXPECT_EQ(list[2].Nick, "#");
  ExpectPost(OnlyRequest(), "gid=31");

  server.ClearRequests();
  list = LoadWorldTopTen(server.Url("/rec.php"), ChatGameId, ok);
  EXPECT_TRUE(ok);
  EXPECT_EQ(list[1].GID, 100);
  ExpectPost(OnlyRequest(), "gid=100");
}

TEST_F(RecordsClientTest, OwnRecordsPostNickAndCityIn1251) {
  // Two records fill entries 1 and 2 with places 12 and 40; entry 3 stays at the default.
  server.SetReply({200, "$12 0 300 x 1-001 Moscow M 5.2 # #*$40 0 100 x 1-001 Moscow M 5.2 # #*"});
  bool ok = false;
  // A nick of bytes above 127 must reach the body byte for byte, with no re-encoding.
  const AnsiText nick = "\xC8\xE2\xE0\xED";
  const TZorRecordList list = LoadOwnRecords(server.Url("/rec.php"), nick, "Moscow", ok);
  EXPECT_TRUE(ok);
  EXPECT_EQ(list[1].Place, 12);
  EXPECT_EQ(list[2].Place, 40);
  EXPECT_EQ(list[3].Nick, "#");
  ExpectPost(OnlyRequest(), "gid=31&nick=" + nick + "&city=Moscow");
}

TEST_F(RecordsClientTest, SendPostsTheRecordAndReadsThePlace) {
  // Only the number after the last "$" counts, so the leading markup is passed over and the place
  // is 17.
  server.SetReply({200, "<html>$17#"});
  bool ok = false;
  EXPECT_EQ(SendWorldRecord(server.Url("/rec.php"), "Incognito", "Moscow", "1-001", "M", -40, GameId, "#", "#", ok),
            17);
  EXPECT_TRUE(ok);
  // The body adds a fixed R8 of 5.2 and a star after R10; the negative score keeps its sign.
  ExpectPost(OnlyRequest(), "gid=31&nick=Incognito&city=Moscow&country=1-001&score=-40&R7=M&R8=5.2&R9=#&R10=#*");
}

TEST_F(RecordsClientTest, RepliesWithoutANumberOrAList) {
  server.SetReply({200, "no number"});
  bool ok = true;
  // An unreadable send reply gives -1 and a false ok. A reply with no "$" still gives top ten an
  // ok empty list. A letter as the place fails own records.
  EXPECT_EQ(SendWorldRecord(server.Url("/rec.php"), "Ann", "Rome", "1-024", "W", 1, GameId, "#", "#", ok), -1);
  EXPECT_FALSE(ok);
  ok = true;
  QueryRecordCount(server.Url("/rec.php"), ok);
  EXPECT_FALSE(ok);
  ok = false;
  const TZorRecordList list = LoadWorldTopTen(server.Url("/rec.php"), GameId, ok);
  EXPECT_TRUE(ok);
  EXPECT_EQ(list, EmptyRecordList(31));
  server.SetReply({200, "$Z 0 1 Ann*"});
  LoadOwnRecords(server.Url("/rec.php"), "Ann", "Rome", ok);
  EXPECT_FALSE(ok);
}

TEST_F(RecordsClientTest, AnErrorStatusFailsEveryRequest) {
  // A 500 status fails the call even when the body would parse: lists come back empty and send
  // returns 0, not the -1 of an unreadable reply.
  server.SetReply({500, "$1 0 900 Ann 2-010 Beijing W 5.2 # #*$3#"});
  const AnsiText url = server.Url("/rec.php");
  bool ok = true;
  QueryRecordCount(url, ok);
  EXPECT_FALSE(ok);
  ok = true;
  EXPECT_EQ(LoadWorldTopTen(url, GameId, ok), EmptyRecordList(31));
  EXPECT_FALSE(ok);
  ok = true;
  EXPECT_EQ(LoadOwnRecords(url, "Ann", "Rome", ok), EmptyRecordList(31));
  EXPECT_FALSE(ok);
  ok = true;
  EXPECT_EQ(SendWorldRecord(url, "Ann", "Rome", "1-024", "W", 1, GameId, "#", "#", ok), 0);
  EXPECT_FALSE(ok);
  EXPECT_EQ(server.Requests().size(), 4u);
}

TEST_F(RecordsClientTest, AServerThatNeverAnswersFailsWithinTheTimeOut) {
  server.SetNeverAnswer();
  const AnsiText url = server.Url("/rec.php");
  // The four requests, each of which fails.
  const auto expectEachFails = [&] {
    bool ok = true;
    QueryRecordCount(url, ok);
    EXPECT_FALSE(ok);
    ok = true;
    LoadWorldTopTen(url, GameId, ok);
    EXPECT_FALSE(ok);
    ok = true;
    LoadOwnRecords(url, "Ann", "Rome", ok);
    EXPECT_FALSE(ok);
    ok = true;
    SendWorldRecord(url, "Ann", "Rome", "1-024", "W", 1, GameId, "#", "#", ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(server.Requests().size(), 4u);
  };
  // Each request ends by the time-out: the silent server gives nothing
  // else. It ends each wait as the time-out would once it holds the
  // request, and each request had the limit, shorter than its own.
  TTimeoutOnArrival timeOut(server);
  // A limit of 300 ms, far below the 60000 ms test time-out; each Cut entry of 300 shows that the
  // lower limit decided the wait.
  HttpTimeoutLimitMs = 300;
  expectEachFails();
  EXPECT_EQ(timeOut.Cut, std::vector<int>(4, 300));

  // Within it, not after the requests' own longer ones: good replies that
  // come after the limit's time-out are not taken. The order of events
  // tells, not a clock: the server sends each reply after it ended the
  // request's wait.
  server.ClearRequests();
  for (const char* body : {"count$1234#", "$1 0 900 Ann 2-010 Beijing W 5.2 # #*", "$12 0 300 x 1-001 Moscow M 5.2 # #*",
                           "<html>$17#"}) {
    TFakeReply late{200, body};
    // Each reply goes out 100 ms after the server has already ended the wait, so a client that
    // took it anyway would report success.
    late.DelayMs = 100;
    server.QueueReply(late);
  }
  expectEachFails();
}

// With an empty address no request is made; top ten still returns the default list, here for gid
// 100.
TEST_F(RecordsClientTest, AnEmptyAddressMakesNoRequest) {
  bool ok = true;
  QueryRecordCount("", ok);
  EXPECT_FALSE(ok);
  ok = true;
  EXPECT_EQ(LoadWorldTopTen("", ChatGameId, ok), EmptyRecordList(100));
  EXPECT_FALSE(ok);
  ok = true;
  LoadOwnRecords("", "Ann", "Rome", ok);
  EXPECT_FALSE(ok);
  ok = true;
  EXPECT_EQ(SendWorldRecord("", "Ann", "Rome", "1-024", "W", 1, GameId, "#", "#", ok), 0);
  EXPECT_FALSE(ok);
  EXPECT_TRUE(server.Requests().empty());
}

}  // namespace
