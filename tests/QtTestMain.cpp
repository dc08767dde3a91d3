// The main of the test executables that need a QApplication: headless
// (offscreen) even when test discovery runs them outside CTest.
#include <QApplication>
#include <QThreadPool>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  const int result = RUN_ALL_TESTS();
  // Pictures are converted on Qt's global thread pool (the end-of-game
  // form's, for one); the process ends only after that work, so no worker
  // is cut off while the leak checker scans at exit.
  QThreadPool::globalInstance()->waitForDone();
  return result;
}
