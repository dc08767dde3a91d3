#include "platform/Timer.h"

TTimer::TTimer(QObject* parent, int intervalMs, bool enabled)
    : QObject(parent), interval_(std::max(intervalMs, 0)), enabled_(false) {
  timer_.setInterval(interval_);
  connect(&timer_, &QTimer::timeout, this, &TTimer::Tick);
  SetEnabled(enabled);
}

void TTimer::SetInterval(int ms) {
  ms = std::max(ms, 0);
  if (ms == interval_) return;
  interval_ = ms;
  // QTimer restarts a running timer on a new interval: so does this one.
  timer_.setInterval(ms);
}

void TTimer::SetEnabled(bool on) {
  if (on == enabled_) return;
  enabled_ = on;
  if (on)
    timer_.start();
  else
    timer_.stop();
}

void TTimer::Tick() {
  ++ticks_;
  if (OnTimer) OnTimer();
}
