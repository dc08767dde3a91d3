// The program: the application, every window and service installed, then the
// main window and its message loop.
#include <QApplication>

#include "app/Wiring.h"
#include "shell/StartUp.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Morvastel"));
  InstallProgramWiring();
  return RunMainWindow();
}
