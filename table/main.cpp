// Program start. The table and its windows are not built yet: for now the
// program opens a window with its title, in the language of the settings.
#include <QApplication>
#include <QLabel>

#include "base/CanvasRoutines.h"
#include "base/Random.h"
#include "base/Words.h"
#include "platform/Resources.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  SeedRandomFromClock();
  RegisterProgramResources(QString::fromStdString(GetExeDir()));
  QLabel window(QString::fromStdString(LangText(ProductTitle)));
  window.setWindowTitle(QString::fromStdString(LangText(ProductTitle)));
  window.setAlignment(Qt::AlignCenter);
  window.resize(760, 500);
  window.show();
  return app.exec();
}
