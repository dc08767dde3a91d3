#include "platform/Timer.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <chrono>
#include <thread>

namespace {

void SleepMs(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// The count is read, not waited for. The sleep is a good part of the first
// interval, so a coarse timer's slack (a twentieth of its interval) cannot
// turn a count that went on into one that started afresh; the new interval
// is ten minutes, so no pause of a busy machine between two lines can make
// a count started afresh look like the old one.
TEST(Timer, RepeatedSettingsDoNotRestartTheCount) {
  TTimer timer(nullptr, 10000, true);
  ASSERT_TRUE(timer.Enabled());
  SleepMs(3000);
  const int before = timer.RemainingMs();
  ASSERT_LT(before, 9000);
  timer.SetInterval(10000);  // the same interval
  timer.SetEnabled(true);    // already running
  EXPECT_LE(timer.RemainingMs(), before);
  EXPECT_EQ(timer.Interval(), 10000);

  timer.SetInterval(600000);  // a new interval starts the count afresh
  EXPECT_GT(timer.RemainingMs(), 60000);
  EXPECT_EQ(timer.Interval(), 600000);

  timer.SetEnabled(false);
  EXPECT_FALSE(timer.Enabled());
  EXPECT_EQ(timer.RemainingMs(), -1);
  timer.SetInterval(20);  // a stopped timer stays stopped
  EXPECT_FALSE(timer.Enabled());
  EXPECT_EQ(timer.RemainingMs(), -1);
}

TEST(Timer, TicksCallTheHandler) {
  TTimer timer(nullptr, 5, false);
  int ticks = 0;
  timer.OnTimer = [&] {
    ++ticks;
    if (ticks == 3) timer.SetEnabled(false);
  };
  timer.SetEnabled(true);
  QElapsedTimer clock;
  clock.start();
  while (timer.Enabled() && clock.elapsed() < 60000) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    SleepMs(1);
  }
  EXPECT_EQ(ticks, 3);
  EXPECT_EQ(timer.Ticks(), 3);
}

}  // namespace
