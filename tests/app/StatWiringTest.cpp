// The statistics server as the program's start wires it into the main
// window: the world statistics opener, the start report and the series
// results, which go nowhere while no server address is set.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include "app/Wiring.h"
#include "base/State.h"
#include "platform/Http.h"
#include "support/FakeWebServer.h"
#include "shell/MainLoop.h"
#include "table/OpenersAndHooks.h"

namespace {

TEST(StatWiring, ReportsGoOnlyToANamedServer) {
  const auto savedMakers = StartUpWindowMakers;
  InstallProgramWiring();
  StartUpWindowMakers = savedMakers;
  EXPECT_TRUE(WindowOpeners.WorldStats);
  ASSERT_TRUE(SendStartStatHook);
  ASSERT_TRUE(OnSendGameStat);

  FakeWebServer server;
  server.SetReply({200, "$+ok#"});
  // Far above need, while the test runs: a busy machine's pauses end no
  // request here.
  struct TFarTimeOut {
    TFarTimeOut() { HttpTimeoutTestMs = 60000; }
    ~TFarTimeOut() { HttpTimeoutTestMs = 0; }
  } farTimeOut;
  TGameStatValues r{};
  r[1] = 7;
  StatAddr.clear();
  OnSendGameStat(r);
  for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
  EXPECT_TRUE(server.Requests().empty());

  StatAddr = server.Url("/s");
  OnSendGameStat(r);
  EXPECT_TRUE(SendStartStatHook(1, 0));
  ASSERT_EQ(server.Requests().size(), 2u);
  EXPECT_EQ(server.Requests()[0].Body, "gid=31&R1=7&R2=0&R3=0&R4=0&R5=0&R6=0&R7=0&R8=0&R9=0&R10=0&R11=0&R12=0");
  EXPECT_EQ(server.Requests()[1].Body, "gid=31&stat1=1&stat2=0");
  StatAddr.clear();
  WindowOpeners = TWindowOpeners{};
  SendStartStatHook = nullptr;
  OnSendGameStat = nullptr;
  OnShowEndGameForm = nullptr;
  FillOptionsFormHook = nullptr;
  SelectWindowSizeHook = nullptr;
  MusicBoxOffHook = nullptr;
}

}  // namespace
