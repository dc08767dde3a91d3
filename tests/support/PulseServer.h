// A PulseAudio server of a test's (or a benchmark's) own, with one null
// sink whose monitor tells what is heard: no desktop's sound server is
// touched.
#pragma once

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>
#include <cmath>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

// Far longer than anything the server is asked takes; a machine that is
// only busy never reaches it.
inline constexpr int kPulsePatienceMs = 60000;

// A PulseAudio server with one null sink, its socket and files in a
// temporary folder: no desktop's sound server is touched, and every test
// has its own.
class TPulseServer {
 public:
  ~TPulseServer() {
    if (events_.state() != QProcess::NotRunning) {
      events_.kill();
      events_.waitForFinished(kPulsePatienceMs);
    }
    if (daemon_.state() == QProcess::NotRunning) return;
    daemon_.terminate();
    if (!daemon_.waitForFinished(kPulsePatienceMs)) daemon_.kill();
    daemon_.waitForFinished(kPulsePatienceMs);
  }

  // Empty when the server answers; otherwise why it could not be started.
  QString Start() {
    daemonExe_ = QStandardPaths::findExecutable(QStringLiteral("pulseaudio"));
    pactlExe_ = QStandardPaths::findExecutable(QStringLiteral("pactl"));
    if (daemonExe_.isEmpty()) return QStringLiteral("no pulseaudio program (Debian package pulseaudio)");
    if (pactlExe_.isEmpty()) return QStringLiteral("no pactl program (Debian package pulseaudio-utils)");
    if (!dir_.isValid()) return QStringLiteral("no temporary folder");
    const QString run = dir_.path() + QStringLiteral("/run");
    const QString home = dir_.path() + QStringLiteral("/home");
    if (!QDir().mkpath(run) || !QDir().mkpath(home) ||
        !QFile::setPermissions(run, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner))
      return QStringLiteral("cannot make the server's folders");
    socket_ = run + QStringLiteral("/native");
    env_ = QProcessEnvironment::systemEnvironment();
    env_.insert(QStringLiteral("HOME"), home);
    env_.insert(QStringLiteral("XDG_RUNTIME_DIR"), run);
    env_.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
    env_.insert(QStringLiteral("PULSE_RUNTIME_PATH"), run);
    env_.insert(QStringLiteral("PULSE_SERVER"), QStringLiteral("unix:") + socket_);
    daemon_.setProcessEnvironment(env_);
    daemon_.setProcessChannelMode(QProcess::MergedChannels);
    // Not daemonised: the test owns the process and ends it. No default
    // script: only the sink and the socket, no desktop modules. (As root,
    // as CI runs, the server warns and runs all the same.)
    daemon_.start(daemonExe_, {QStringLiteral("--daemonize=no"), QStringLiteral("--exit-idle-time=-1"),
                               QStringLiteral("-n"), QStringLiteral("--use-pid-file=no"),
                               QStringLiteral("--log-target=stderr"),
                               QStringLiteral("--load=module-null-sink sink_name=morv_test"),
                               QStringLiteral("--load=module-native-protocol-unix auth-anonymous=1 socket=") + socket_});
    if (!daemon_.waitForStarted(kPulsePatienceMs)) return QStringLiteral("pulseaudio did not start");
    const bool up = QTest::qWaitFor(
        [this] { return daemon_.state() != QProcess::Running || Pactl({QStringLiteral("info")}).has_value(); },
        kPulsePatienceMs);
    if (!up || daemon_.state() != QProcess::Running)
      return QStringLiteral("pulseaudio ended: ") + QString::fromLocal8Bit(daemon_.readAll()).right(2000);
    return {};
  }

  // What a client of this server needs in its environment.
  QProcessEnvironment ClientEnvironment() const { return env_; }

  // pactl's output, nothing when it failed.
  std::optional<QString> Pactl(const QStringList& args) const {
    QProcess pactl;
    pactl.setProcessEnvironment(env_);
    pactl.start(pactlExe_, args);
    if (!pactl.waitForFinished(kPulsePatienceMs) || pactl.exitStatus() != QProcess::NormalExit || pactl.exitCode() != 0)
      return std::nullopt;
    return QString::fromLocal8Bit(pactl.readAllStandardOutput());
  }

  // The streams on the sink, and those of them that play.
  int Streams() const { return Count(QStringLiteral("Sink Input #")); }
  int Playing() const { return Count(QStringLiteral("Corked: no")); }

  // What the sink plays, as its monitor records it (mono, 16 bit, 44.1
  // kHz): the first `count` windows of Window samples that hold sound,
  // once they came; fewer when stop() held first.
  static constexpr int Window = 1000;
  std::vector<std::vector<qint16>> SoundWindows(int count, const std::function<bool()>& stop) const {
    std::vector<std::vector<qint16>> windows;
    (void)Record(
        [&](std::vector<qint16>&& w, bool loud) {
          if (loud) windows.push_back(std::move(w));
          return static_cast<int>(windows.size()) >= count;
        },
        stop);
    return windows;
  }

  // Whether the sink's monitor heard sound and then `silent` windows in a
  // row without any (false when the patience ran out first).
  bool SoundThenSilence(int silent) const {
    bool sound = false;
    int quiet = 0;
    return Record(
        [&](std::vector<qint16>&&, bool loud) {
          sound = sound || loud;
          quiet = loud || !sound ? 0 : quiet + 1;
          return quiet >= silent;
        },
        [] { return false; });
  }

  // Every event of the server, as pactl reports them, from now on; false
  // when pactl did not start.
  bool Listen() {
    events_.setProcessEnvironment(env_);
    events_.start(pactlExe_, {QStringLiteral("subscribe")});
    return events_.waitForStarted(kPulsePatienceMs);
  }
  int NewStreams() {
    heard_ += QString::fromLocal8Bit(events_.readAllStandardOutput());
    return static_cast<int>(heard_.count(QStringLiteral("Event 'new' on sink-input")));
  }

 private:
  // Records the sink's monitor window by window, each handed to `take`
  // with whether it holds sound, until `take` says it has enough, stop()
  // holds, the recorder ends or the patience runs out. Whether `take` had
  // enough.
  bool Record(const std::function<bool(std::vector<qint16>&&, bool)>& take, const std::function<bool()>& stop) const {
    QProcess parec;
    parec.setProcessEnvironment(env_);
    parec.start(QStandardPaths::findExecutable(QStringLiteral("parec")),
                {QStringLiteral("--device=morv_test.monitor"), QStringLiteral("--raw"),
                 QStringLiteral("--format=s16le"), QStringLiteral("--rate=44100"), QStringLiteral("--channels=1")});
    QByteArray bytes;
    bool enough = false;
    (void)QTest::qWaitFor(
        [&] {
          bytes += parec.readAllStandardOutput();
          for (; !enough && bytes.size() >= 2 * Window; bytes.remove(0, 2 * Window)) {
            std::vector<qint16> w(Window);
            double energy = 0;
            for (int i = 0; i < Window; ++i) {
              w[i] = qFromLittleEndian<qint16>(bytes.constData() + 2 * i);
              energy += double(w[i]) * w[i];
            }
            enough = take(std::move(w), std::sqrt(energy / Window) > 300);
          }
          return enough || parec.state() == QProcess::NotRunning || stop();
        },
        kPulsePatienceMs);
    parec.kill();
    parec.waitForFinished(kPulsePatienceMs);
    return enough;
  }

  int Count(const QString& what) const {
    const std::optional<QString> list = Pactl({QStringLiteral("list"), QStringLiteral("sink-inputs")});
    return list ? static_cast<int>(list->count(what)) : -1;
  }

  QTemporaryDir dir_;
  QString daemonExe_, pactlExe_, socket_;
  QProcessEnvironment env_;
  QProcess daemon_;
  QProcess events_;
  QString heard_;
};
