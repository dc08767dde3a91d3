// A timer that ticks at its interval while it is enabled, as the program's
// loops expect: setting the interval it already has, or enabling it while
// it runs, changes nothing (the count to the next tick goes on); a new
// interval on a running timer starts the count afresh; disabling stops it.
// Ticks arrive through the event loop, never inside one of the timer's own
// ticks.
#pragma once

#include <QObject>
#include <QTimer>
#include <functional>

class TTimer : public QObject {
  Q_OBJECT

 public:
  explicit TTimer(QObject* parent = nullptr, int intervalMs = 1000, bool enabled = false);

  int Interval() const { return interval_; }
  void SetInterval(int ms);
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool on);

  // The handler of every tick.
  std::function<void()> OnTimer;

  // Ticks counted so far, and the time to the next tick (-1 when stopped).
  int Ticks() const { return ticks_; }
  int RemainingMs() const { return timer_.remainingTime(); }

 private:
  void Tick();

  QTimer timer_;
  int interval_;
  bool enabled_;
  int ticks_ = 0;
};
