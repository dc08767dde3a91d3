// The program as it starts, in a temporary copy of its folder, for the
// tools that look at the running program (morv_screenshots, titleend): the
// settings name the language and the window size; the program folder lies
// inside the temporary one, as the radio keeps its station list and
// settings in the folder above the program's.
#pragma once

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QString>
#include <cstdio>
#include <functional>

#include "app/Wiring.h"
#include "base/FileIO.h"
#include "base/Random.h"
#include "base/State.h"
#include "files/RadioFiles.h"
#include "files/Settings.h"
#include "platform/Fonts.h"
#include "platform/Resources.h"
#include "shell/StartUp.h"

// Runs the event loop for ms milliseconds.
inline void PumpFor(int ms) {
  QElapsedTimer t;
  t.start();
  while (t.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// The offscreen screen is large enough for every window size. Before the
// application is made.
inline void UseLargeScreen(const QString& configFile) {
  const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
  if (!platform.isEmpty() && platform != "offscreen") return;
  QFile config(configFile);
  if (!config.open(QIODevice::WriteOnly)) return;
  config.write(R"({ "screens": [ { "name": "Screen", "x": 0, "y": 0, "width": 1920, "height": 1200,
                    "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1 } ] })");
  config.close();
  qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + configFile.toLocal8Bit());
}

// The program's files copied from program into folder/bin, its settings
// written (the defaults, the language and the window size, and what tune
// sets), its resources registered and its wiring installed. False, said
// on the error stream, when the program's resources are missing.
inline bool StartProgramCopy(const QString& program, const QString& folder, Byte language, Byte windowSize,
                             const std::function<void()>& tune = {}) {
  const QString programDir = folder + QStringLiteral("/bin");
  QDir().mkpath(programDir);
  for (const char* name : {"Morvastel.clb", "Morvastel.net", "Morvastel.sta", "ZorRadio02.rcc", "ZorCalendar01.rcc"})
    QFile::copy(program + QLatin1Char('/') + QLatin1String(name), programDir + QLatin1Char('/') + QLatin1String(name));
  WriteFileAtomic(folder.toStdString() + "/" + StationFileName, ExampleStationFile());
  SeedRandom(20180214);
  ExeDir = programDir.toStdString() + "/";
  SetDefaultOptions();
  LangIndex = language;
  WindowSize = windowSize;
  if (tune) tune();
  SaveOptions();
  if (!RegisterProgramResources(program)) {
    std::fprintf(stderr, "no Morvastel.rcc in %s\n", qPrintable(program));
    return false;
  }
  InstallFontSubstitutes();
  InstallWindowHooks();
  InstallProgramWiring();
  return true;
}
