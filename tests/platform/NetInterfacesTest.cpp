/*
 * Tests that one interface's line names its address, mask, broadcast and three flags, and that
 * listing the interfaces includes loopback and refills LocalIPs.
 */
#include "platform/NetInterfaces.h"

#include <gtest/gtest.h>

#include "base/State.h"

namespace {

TEST(NetInterfaces, LineOfOneInterface) {
  // The three flags give, in order, up or down, broadcasts supported or not, and loopback or
  // network interface.
  EXPECT_EQ(FormatInterfaceLine("127.0.0.1", "255.0.0.0", "0.0.0.0", true, false, true),
            " IP=127.0.0.1, Mask=255.0.0.0, Broadcast=0.0.0.0, Interface UP, Broadcasts NOT supported,"
            " Loopback interface\r\n");
  EXPECT_EQ(FormatInterfaceLine("10.0.0.2", "255.255.255.0", "10.0.0.255", false, true, false),
            " IP=10.0.0.2, Mask=255.255.255.0, Broadcast=10.0.0.255, Interface DOWN, Broadcasts supported,"
            " Network interface\r\n");
}

TEST(NetInterfaces, LoopbackIsListed) {
  // Every entry is marked stale first, so any entry the listing leaves unwritten fails the check
  // below.
  LocalIPs.fill("stale");
  const UText text = ListNetworkInterfaces();
  EXPECT_NE(text.find(" IP=127.0.0.1, Mask=255.0.0.0,"), UText::npos) << text;
  EXPECT_NE(text.find(" Loopback interface\r\n"), UText::npos) << text;
  bool found = false;
  for (const auto& ip : LocalIPs) {
    EXPECT_NE(ip, "stale");
    found = found || ip == "127.0.0.1";
  }
  EXPECT_TRUE(found);
}

}  // namespace
