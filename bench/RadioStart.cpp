// radiostart: the radio's first switch-on in a fresh process, on a
// PulseAudio server of its own (a null sink) and a thin station on
// 127.0.0.1 (MP3 at 8 kbit/s, sent at the pace it plays), two seconds
// after the radio was readied as the program readies it at its first
// paint. It prints how long the readying and the switch-on's call took,
// the window thread's longest pause from the switch-on until a second
// after the sound was heard (and in the two seconds before the switch-on,
// for the machine's own noise), and the time
// from the station's first sound byte to sound at the sink (as the sink's
// monitor records it). One switch-on a run: the first is the one measured.
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTimer>
#include <QtEndian>
#include <cmath>
#include <cstdio>

#include "base/State.h"
#include "online/RadioPlayer.h"
#include "tests/support/PulseServer.h"
#include "tests/support/ThinStation.h"

namespace {

QString LoadAverage() {
  QFile file(QStringLiteral("/proc/loadavg"));
  return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()).section(QLatin1Char(' '), 0, 2)
                                        : QStringLiteral("?");
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  TPulseServer pulse;
  const QString why = pulse.Start();
  if (!why.isEmpty()) {
    std::fprintf(stderr, "no PulseAudio server: %s\n", qPrintable(why));
    return 2;
  }
  // This process is the server's client from now on.
  const QProcessEnvironment env = pulse.ClientEnvironment();
  for (const QString& name : {QStringLiteral("HOME"), QStringLiteral("XDG_RUNTIME_DIR"),
                              QStringLiteral("XDG_CONFIG_HOME"), QStringLiteral("PULSE_RUNTIME_PATH"),
                              QStringLiteral("PULSE_SERVER")})
    qputenv(name.toLatin1().constData(), env.value(name).toLocal8Bit());
  const QByteArray tone = ThinMp3Tone(QStringLiteral(MORV_LAME), 30);
  if (tone.isEmpty()) {
    std::fprintf(stderr, "LAME made no MP3\n");
    return 2;
  }
  const QString loadBefore = LoadAverage();

  QElapsedTimer clock;
  clock.start();
  TThinStation station(tone, tone.size(), &clock);
  QProcess parec;
  parec.setProcessEnvironment(env);
  parec.start(QStandardPaths::findExecutable(QStringLiteral("parec")),
              {QStringLiteral("--device=morv_test.monitor"), QStringLiteral("--raw"), QStringLiteral("--format=s16le"),
               QStringLiteral("--rate=44100"), QStringLiteral("--channels=1"), QStringLiteral("--latency-msec=10")});
  if (!parec.waitForStarted(kPulsePatienceMs)) return 2;

  // The window thread's pauses: the gaps between the ticks of a timer that
  // asks to run every millisecond.
  qint64 switchOnAt = -1, callMs = -1, heardAt = -1, lastTick = -1, longestPause = 0, pauseBefore = 0;
  QTimer ticks;
  ticks.setTimerType(Qt::PreciseTimer);
  QObject::connect(&ticks, &QTimer::timeout, [&] {
    const qint64 now = clock.elapsed();
    if (lastTick >= 0) (switchOnAt >= 0 ? longestPause : pauseBefore) = std::max(switchOnAt >= 0 ? longestPause : pauseBefore, now - lastTick);
    lastTick = now;
  });
  ticks.start(1);
  // As the program readies the radio at its first paint, once it is usable.
  const qint64 prepareAt = clock.elapsed();
  PrepareRadio();
  const qint64 prepareMs = clock.elapsed() - prepareAt;

  Radio.URL = station.Url().toStdString();
  Radio.Volume = 80;
  Radio.Enabled = true;
  bool failed = false;
  RadioStreamFailed = [&] {
    failed = true;
    app.quit();
  };
  QTimer::singleShot(2000, [&] {
    switchOnAt = clock.elapsed();
    lastTick = switchOnAt;
    StartRadio();
    callMs = clock.elapsed() - switchOnAt;
    longestPause = std::max(longestPause, callMs);
  });

  // The monitor, window by window of 10 ms: the first that holds sound.
  QByteArray recorded;
  QObject::connect(&parec, &QProcess::readyReadStandardOutput, [&] {
    recorded += parec.readAllStandardOutput();
    constexpr int kWindow = 441;
    for (; heardAt < 0 && recorded.size() >= 2 * kWindow; recorded.remove(0, 2 * kWindow)) {
      double energy = 0;
      for (int i = 0; i < kWindow; ++i) {
        const double v = qFromLittleEndian<qint16>(recorded.constData() + 2 * i);
        energy += v * v;
      }
      if (switchOnAt < 0 || std::sqrt(energy / kWindow) <= 300) continue;
      heardAt = clock.elapsed();
      QTimer::singleShot(1000, &app, &QCoreApplication::quit);
    }
    if (heardAt >= 0) recorded.clear();
  });
  QTimer::singleShot(kPulsePatienceMs, &app, &QCoreApplication::quit);
  app.exec();
  ticks.stop();
  RadioOutput().Free();
  parec.kill();
  parec.waitForFinished(kPulsePatienceMs);

  if (heardAt < 0) {
    std::printf("no sound heard%s (load %s)\n", failed ? ": the radio reported a failure" : "", qPrintable(loadBefore));
    return 1;
  }
  std::printf("readied at start %lld ms; switch-on call %lld ms, longest pause %lld ms (%lld ms in the 2 s before "
              "it), first sound byte to sound at the sink %lld ms (first byte %lld ms after the switch-on; load %s "
              "to %s)\n",
              static_cast<long long>(prepareMs), static_cast<long long>(callMs), static_cast<long long>(longestPause),
              static_cast<long long>(pauseBefore),
              static_cast<long long>(heardAt - station.FirstAudioMs()),
              static_cast<long long>(station.FirstAudioMs() - switchOnAt), qPrintable(loadBefore),
              qPrintable(LoadAverage()));
  return 0;
}
