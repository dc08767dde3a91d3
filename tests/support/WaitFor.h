// Serving the event loop until a test's condition holds.
#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <functional>

// Lets the event loop run until done() holds; false when the limit passed
// first. The default limit is far above what a busy machine needs: it only
// ends a test that would otherwise hang.
inline bool WaitFor(const std::function<bool()>& done, int ms = 60000) {
  QElapsedTimer clock;
  clock.start();
  while (!done() && clock.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  return done();
}
