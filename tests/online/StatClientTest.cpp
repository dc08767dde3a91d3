// The statistics server's client against the fake web server on 127.0.0.1:
// the exact requests, the replies read, a dead server, and no request at all
// without an address.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <functional>
#include <string>
#include <vector>

#include "base/State.h"
#include "online/StatClient.h"
#include "platform/Http.h"
#include "rules/GameState.h"
#include "support/FakeWebServer.h"
#include "support/TimeoutOnArrival.h"
#include "shell/MainLoop.h"

namespace {

class StatClient : public ::testing::Test {
 protected:
  // Far above need: a busy machine's pauses end no request here.
  void SetUp() override {
    HttpTimeoutTestMs = 60000;
    StatAddr = server.Url("/stat.php");
    NetGame = 0;
    NetRole() = 0;
    GameState() = TGameState{};
  }
  void TearDown() override {
    StatAddr.clear();
    HttpTimeoutTestMs = 0;
    HttpTimeoutLimitMs = HttpDefaultTimeoutMs;
    GameState() = TGameState{};
  }
  // The one request the server saw: a form POST to our path with the
  // program's User-Agent.
  std::string OnlyBody() {
    EXPECT_EQ(server.Requests().size(), 1u);
    if (server.Requests().empty()) return {};
    const TFakeRequest& r = server.Requests().back();
    EXPECT_EQ(r.Method, "POST");
    EXPECT_EQ(r.Path, "/stat.php");
    EXPECT_EQ(r.Header("User-Agent"), HttpUserAgent);
    EXPECT_EQ(r.Header("Content-Type"), FormContentType);
    return r.Body;
  }
  FakeWebServer server;
};

TEST_F(StatClient, WorldTotalsAskForTheGameAndReadTheReply) {
  server.SetReply({200, "<html>$5 6 41 Vasya 7 8 9 10 11 0 0 0 0 0 0 0 3 z*</html>"});
  bool ok = false;
  const TZorStat stat = GetWorldStat(StatAddr, GameId, ok);
  EXPECT_EQ(OnlyBody(), "gid=31");
  EXPECT_TRUE(ok);
  EXPECT_EQ(stat.GID, 31);
  EXPECT_EQ(stat.Stat3, 41);
  EXPECT_EQ(stat.Stat4, "Vasya");
  EXPECT_EQ(stat.StatX[5], 11);
  EXPECT_EQ(stat.StatY, 3);
}

TEST_F(StatClient, AnErrorStatusOrABadNumberFailsTheTotals) {
  server.QueueReply({500, "$5 6 7 x*"});
  server.QueueReply({200, "$5 x 7 x*"});
  bool ok = true;
  TZorStat stat = GetWorldStat(StatAddr, GameId, ok);
  EXPECT_FALSE(ok);
  EXPECT_EQ(stat.Stat1, 0);
  stat = GetWorldStat(StatAddr, GameId, ok);
  EXPECT_FALSE(ok);
  EXPECT_EQ(stat.Stat1, 5);  // read before the bad field
  EXPECT_EQ(stat.GID, 31);
}

// Every sending request: its exact body, and its answer read from the
// status reply.
TEST_F(StatClient, SendingRequestsCarryExactBodiesAndReadTheStatus) {
  LongInt12 r{};
  for (size_t i = 1; i <= 12; ++i) r[i] = static_cast<int32_t>(i * 10);
  r[4] = -4;
  const struct {
    std::function<bool(bool&)> Send;
    const char* Body;
  } cases[] = {
      {[](bool& ok) { return SendStartStat(StatAddr, GameId, 1, 1, ok); }, "gid=31&stat1=1&stat2=1"},
      {[](bool& ok) { return SendStartStat(StatAddr, GameId, 1, 0, ok); }, "gid=31&stat1=1&stat2=0"},
      {[](bool& ok) { return SendLikeStat(StatAddr, GameId, 1, "Petya", ok); }, "gid=31&stat3=1&stat4=Petya"},
      {[](bool& ok) { return SendLikeStat(StatAddr, GameId, 1, "P&x=1 y", ok); }, "gid=31&stat3=1&stat4=P_x_1_y"},
      {[r](bool& ok) { return SendGameStat(StatAddr, GameId, r, ok); },
       "gid=31&R1=10&R2=20&R3=30&R4=-4&R5=50&R6=60&R7=70&R8=80&R9=90&R10=100&R11=110&R12=120"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Body);
    for (const auto& [reply, expected] : {std::pair{"$+ok#", true}, std::pair{"$ok#", false}}) {
      server.ClearRequests();
      server.SetReply({200, reply});
      bool ok = !expected;
      EXPECT_EQ(c.Send(ok), expected);
      EXPECT_EQ(ok, expected);
      EXPECT_EQ(OnlyBody(), c.Body);
    }
    server.ClearRequests();
    server.SetReply({503, "$+ok#"});
    bool ok = true;
    EXPECT_FALSE(c.Send(ok));
    EXPECT_FALSE(ok);
  }
}

TEST_F(StatClient, ADeadServerFailsEveryRequestByItsTimeOut) {
  server.SetNeverAnswer();
  // The server never answers: it ends each wait as the time-out would once
  // it holds the request, so every call ends by its time-out, and the next
  // request is asked only after the last was given up.
  TTimeoutOnArrival timeOut(server);
  const std::function<bool()> calls[] = {
      [] {
        bool ok = true;
        GetWorldStat(StatAddr, GameId, ok);
        return ok;
      },
      [] { return ReportStart(1, 1); },
      [] {
        bool ok = true;
        return SendLikeStat(StatAddr, GameId, 1, "Petya", ok);
      },
      [] {
        bool ok = true;
        return SendGameStat(StatAddr, GameId, LongInt12{}, ok);
      },
  };
  for (size_t i = 0; i < std::size(calls); ++i) {
    SCOPED_TRACE(i);
    EXPECT_FALSE(calls[i]());
    EXPECT_EQ(server.Requests().size(), i + 1);
    EXPECT_EQ(timeOut.Cut.size(), i + 1);
  }
  // Each request waited the statistics server's time-out.
  EXPECT_EQ(timeOut.Cut, std::vector<int>(std::size(calls), HttpReadTimeoutMs));
}

TEST_F(StatClient, WithoutAnAddressNothingIsSent) {
  StatAddr.clear();
  server.SetReply({200, "$+ok#"});
  bool ok = true;
  GetWorldStat(StatAddr, GameId, ok);
  EXPECT_FALSE(ok);
  EXPECT_FALSE(ReportStart(1, 1));
  ok = true;
  EXPECT_FALSE(SendLikeStat(StatAddr, GameId, 1, "Petya", ok));
  EXPECT_FALSE(ok);
  GameState().SessionDeals = 10;
  ReportSeries(SeriesStatValues());
  for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
  EXPECT_TRUE(server.Requests().empty());
}

// A local series that ended 35 below zero, and the host of a network game.
TEST_F(StatClient, TheSeriesValuesAsTheEndOfASeriesSendsThem) {
  server.SetReply({200, "$+ok#"});
  GameState().SessionDeals = 12;
  GameState().DealNumber = 200;
  GameState().SessionScore = -35;
  ReportSeries(SeriesStatValues());
  EXPECT_EQ(OnlyBody(), "gid=31&R1=12&R2=1&R3=0&R4=35&R5=0&R6=0&R7=0&R8=0&R9=0&R10=0&R11=0&R12=0");

  server.ClearRequests();
  NetGame = 1;
  NetRole() = 1;
  ReportSeries(SeriesStatValues());
  EXPECT_EQ(OnlyBody(), "gid=31&R1=0&R2=0&R3=0&R4=0&R5=" + std::to_string(NetSessionGames) +
                            "&R6=0&R7=0&R8=0&R9=0&R10=0&R11=0&R12=0");
  NetGame = 0;
  NetRole() = 0;
}

// The start report runs on a thread of its own while the window's thread
// goes on serving its events (here the fake server's).
TEST_F(StatClient, TheStartReportWorksOffTheWindowThread) {
  server.SetReply({200, "$+ok#"});
  bool result = false;
  QThread* thread = QThread::create([&result] { result = ReportStart(1, 1); });
  thread->start();
  QElapsedTimer clock;
  clock.start();
  while (!thread->isFinished() && clock.elapsed() < 60000) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  ASSERT_TRUE(thread->wait(60000));
  delete thread;
  EXPECT_TRUE(result);
  EXPECT_EQ(OnlyBody(), "gid=31&stat1=1&stat2=1");
}

}  // namespace
