// titleend: the window's longest pause when the title ends. The program
// starts as it always does (main window, start-up windows, the start-up
// at its first paint) in a temporary copy of its folder whose settings
// name the language and the window size, shows the title for a while and
// leaves it as a click on it does; a timer of the window's thread that
// asks to run every millisecond tells its pauses. It prints the time from
// the click until the menu is ready and until it is first painted, and the
// longest pause in the second before the title ends (the machine's own
// noise), in the title's end (from the click to that paint, over all its
// turns of the event loop), and in the two seconds after; with "radio", the
// radio is switched on in the settings, its station an address on
// 127.0.0.1 where nothing answers.
//
//   titleend <program folder> [en|ru|de] [window size 1..5] [radio]
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>

#include "ProgramCopy.h"
#include "shell/MenuHandlers.h"
#include "table/MainForm.h"

namespace {

// Calls then at every paint of the window, as it begins.
class TPaintWatch : public QObject {
 public:
  TPaintWatch(QWidget* window, std::function<void()> then) : then_(std::move(then)) { window->installEventFilter(this); }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) then_();
    return false;
  }

 private:
  std::function<void()> then_;
};

}  // namespace

int main(int argc, char* argv[]) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: titleend <program folder> [en|ru|de] [window size 1..5] [radio]\n");
    return 2;
  }
  const std::string lang = argc > 2 ? argv[2] : "en";
  const int windowSize = argc > 3 ? std::atoi(argv[3]) : 1;
  const bool radio = argc > 4 && std::strcmp(argv[4], "radio") == 0;
  if (windowSize < 1 || windowSize > 5) return 2;

  QTemporaryDir folder;
  UseLargeScreen(folder.path() + QStringLiteral("/screen.json"));
  QApplication app(argc, argv);
  const QString program = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
  if (radio) {
    // A station where nothing answers: the radio starts as it would, and
    // its connection fails beside the window.
    TRadio on;
    on.Name = "Nowhere";
    on.URL = "http://127.0.0.1:9/nowhere";
    on.Country = "Russian Federation";
    on.Resurs = "RRADIO_LOGO_AVTORADIO";
    on.Enabled = true;
    on.Volume = 30;
    WriteFileAtomic(folder.path().toStdString() + "/" + RadioIniName, RadioIniText(on));
  }
  const Byte language = lang == "ru" ? 1 : lang == "de" ? 2 : 0;
  if (!StartProgramCopy(program, folder.path(), language, static_cast<Byte>(windowSize), [] { MusicOn = 0; }))
    return 1;

  TForm1 form;
  FormCreate(form);
  CreateStartUpWindows();
  form.show();
  PumpFor(300);
  if (FirstPaintPending != 0 || TitleMode == 0) {
    std::fprintf(stderr, "the title is not shown\n");
    return 1;
  }

  QElapsedTimer clock;
  clock.start();
  // The title's end: from the click until the first paint after the menu is
  // ready; its turns' longest pause is the longest pause that began in it.
  qint64 lastTick = -1, endsAt = -1, readyAt = -1, paintedAt = -1, before = 0, during = 0, after = 0;
  QTimer ticks;
  ticks.setTimerType(Qt::PreciseTimer);
  QObject::connect(&ticks, &QTimer::timeout, [&] {
    const qint64 now = clock.elapsed();
    if (lastTick >= 0) {
      const qint64 pause = now - lastTick;
      qint64& longest = endsAt < 0 ? before : paintedAt < 0 || lastTick <= paintedAt ? during : after;
      longest = std::max(longest, pause);
    }
    lastTick = now;
  });
  QObject::connect(&form, &TForm1::MenuReady, [&] { readyAt = clock.elapsed(); });
  TPaintWatch painted(&form, [&] {
    if (readyAt >= 0 && paintedAt < 0) paintedAt = clock.elapsed();
  });
  ticks.start(1);
  PumpFor(1000);
  // As a click on the title picture: the handler runs in the window's loop.
  QTimer::singleShot(0, [&] {
    endsAt = clock.elapsed();
    LeaveTitleScreen();
  });
  // Two seconds past the menu's first paint.
  PumpFor(2000);
  if (paintedAt >= 0) PumpFor(static_cast<int>(std::max<qint64>(0, paintedAt + 2000 - clock.elapsed())));
  if (MenuMode == 0 || readyAt < 0 || paintedAt < 0) {
    std::fprintf(stderr, "the menu is not shown\n");
    return 1;
  }
  std::printf("title end (%s, size %d%s): the menu ready in %lld ms, painted in %lld ms; the window's longest pause: "
              "%lld ms before, %lld ms in the title's end, %lld ms in the two seconds after\n",
              lang.c_str(), windowSize, radio ? ", radio on" : "", static_cast<long long>(readyAt - endsAt),
              static_cast<long long>(paintedAt - endsAt), static_cast<long long>(before),
              static_cast<long long>(during), static_cast<long long>(after));
  return 0;
}
