// The radio, the music and a spoken card on a desktop with an audio device:
// a PulseAudio server of the test's own (a null sink, started in user space
// and ended with the test), a station on 127.0.0.1 streaming an Ogg Vorbis
// tune made now, and the program's own sound outputs in a separate process
// (radio_sound_driver), so that the sound system sees a fresh client. What
// plays is what the server counts: a stream (sink input) that is not
// corked. Skipped, saying why, only where no PulseAudio server can be
// started.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <optional>
#include <string>

#include "support/FakeWebServer.h"
#include "support/GeneratedAssets.h"

namespace {

// Far longer than anything here takes; a machine that is only busy never
// reaches it.
constexpr int kPatienceMs = 60000;

// A PulseAudio server with one null sink, its socket and files in a
// temporary folder: no desktop's sound server is touched, and every test
// has its own.
class TPulseServer {
 public:
  ~TPulseServer() {
    if (events_.state() != QProcess::NotRunning) {
      events_.kill();
      events_.waitForFinished(kPatienceMs);
    }
    if (daemon_.state() == QProcess::NotRunning) return;
    daemon_.terminate();
    if (!daemon_.waitForFinished(kPatienceMs)) daemon_.kill();
    daemon_.waitForFinished(kPatienceMs);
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
    if (!daemon_.waitForStarted(kPatienceMs)) return QStringLiteral("pulseaudio did not start");
    const bool up = QTest::qWaitFor(
        [this] { return daemon_.state() != QProcess::Running || Pactl({QStringLiteral("info")}).has_value(); },
        kPatienceMs);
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
    if (!pactl.waitForFinished(kPatienceMs) || pactl.exitStatus() != QProcess::NormalExit || pactl.exitCode() != 0)
      return std::nullopt;
    return QString::fromLocal8Bit(pactl.readAllStandardOutput());
  }

  // The streams on the sink, and those of them that play.
  int Streams() const { return Count(QStringLiteral("Sink Input #")); }
  int Playing() const { return Count(QStringLiteral("Corked: no")); }

  // Every event of the server, as pactl reports them, from now on.
  void Listen() {
    events_.setProcessEnvironment(env_);
    events_.start(pactlExe_, {QStringLiteral("subscribe")});
    ASSERT_TRUE(events_.waitForStarted(kPatienceMs));
  }
  int NewStreams() {
    heard_ += QString::fromLocal8Bit(events_.readAllStandardOutput());
    return static_cast<int>(heard_.count(QStringLiteral("Event 'new' on sink-input")));
  }

 private:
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

// A tune of a minute as a standard MIDI file: arpeggios at a quarter of a
// second a note.
QByteArray MidiTune() {
  QByteArray track;
  const auto delta = [&track](int ticks) {
    QByteArray bytes(1, static_cast<char>(ticks & 0x7F));
    for (ticks >>= 7; ticks > 0; ticks >>= 7) bytes.prepend(static_cast<char>((ticks & 0x7F) | 0x80));
    track += bytes;
  };
  const int notes[] = {60, 64, 67, 72, 67, 64};
  for (int i = 0; i < 240; ++i) {
    const char note = static_cast<char>(notes[i % 6]);
    delta(0);
    track += QByteArray("\x90", 1) + note + char(100);
    delta(240);
    track += QByteArray("\x80", 1) + note + char(0);
  }
  delta(0);
  track += QByteArray("\xFF\x2F\x00", 3);
  const auto be32 = [](qsizetype n) {
    return QByteArray{1, char(n >> 24)} + char(n >> 16) + char(n >> 8) + char(n);
  };
  return QByteArray("MThd", 4) + be32(6) + QByteArray("\x00\x00\x00\x01\x01\xE0", 6) + QByteArray("MTrk", 4) +
         be32(track.size()) + track;
}

// The tune rendered to Ogg Vorbis by FluidSynth, as the build renders the
// program's song.
QByteArray OggTune(const QTemporaryDir& dir) {
  const QString midi = dir.filePath(QStringLiteral("tune.mid"));
  const QString ogg = dir.filePath(QStringLiteral("tune.ogg"));
  QFile file(midi);
  if (!file.open(QIODevice::WriteOnly) || file.write(MidiTune()) < 0) return {};
  file.close();
  QProcess synth;
  synth.start(QStringLiteral(MORV_FLUIDSYNTH), {QStringLiteral("-ni"), QStringLiteral("-F"), ogg,
                                                QStringLiteral("-T"), QStringLiteral("oga"),
                                                QStringLiteral(MORV_SOUND_FONT), midi});
  if (!synth.waitForFinished(kPatienceMs) || synth.exitCode() != 0) return {};
  QFile out(ogg);
  return out.open(QIODevice::ReadOnly) ? out.readAll() : QByteArray();
}

// The program's sound in a process of its own, told what to do line by line.
class TSoundProcess {
 public:
  explicit TSoundProcess(const QProcessEnvironment& env) {
    QProcessEnvironment own = env;
    own.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process_.setProcessEnvironment(own);
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process_.start(QStringLiteral(MORV_RADIO_SOUND_DRIVER), {GeneratedProgramDir()});
  }
  ~TSoundProcess() {
    if (process_.state() == QProcess::NotRunning) return;
    process_.kill();
    process_.waitForFinished(kPatienceMs);
  }
  // Sends a command and waits for its answer; the answer, or "" when none came.
  QString Command(const QString& command) {
    process_.write((command + QLatin1Char('\n')).toUtf8());
    const QString word = QStringLiteral("ok ") + command.section(QLatin1Char(' '), 0, 0);
    QString answer;
    (void)QTest::qWaitFor(
        [&] {
          Read();
          for (; answer.isEmpty() && answered_ < lines_.size(); ++answered_)
            if (lines_[answered_].startsWith(word)) answer = lines_[answered_];
          return !answer.isEmpty() || process_.state() == QProcess::NotRunning;
        },
        kPatienceMs);
    return answer;
  }
  int Failures() {
    Read();
    return static_cast<int>(lines_.count(QStringLiteral("failed")));
  }
  // How the process ended once its input closed: "exit 0" for a clean end.
  std::string Ends() {
    process_.closeWriteChannel();
    if (process_.state() != QProcess::NotRunning && !process_.waitForFinished(kPatienceMs)) return "still running";
    return (process_.exitStatus() == QProcess::NormalExit ? "exit " : "crash ") + std::to_string(process_.exitCode());
  }

 private:
  void Read() {
    partial_ += QString::fromUtf8(process_.readAllStandardOutput());
    for (qsizetype end; (end = partial_.indexOf(QLatin1Char('\n'))) >= 0; partial_.remove(0, end + 1))
      lines_ << partial_.left(end);
  }
  QProcess process_;
  QString partial_;
  QStringList lines_;
  qsizetype answered_ = 0;  // the lines before it are read as answers already
};

TEST(RadioSound, TheRadioTheMusicAndAVoicePlayOnASoundDevice) {
  TPulseServer pulse;
  const QString why = pulse.Start();
  if (!why.isEmpty()) GTEST_SKIP() << "no PulseAudio server could be started here: " << why.toStdString();
  const auto playing = [&pulse](int streams) {
    return QTest::qWaitFor([&] { return pulse.Playing() == streams && pulse.Streams() == streams; }, kPatienceMs);
  };
  pulse.Listen();
  QTemporaryDir dir;
  const QByteArray tune = OggTune(dir);
  ASSERT_FALSE(tune.isEmpty()) << "FluidSynth made no Ogg tune";
  FakeWebServer station;
  TFakeReply tuneReply;
  tuneReply.Body = tune.toStdString();
  tuneReply.ContentType = "audio/ogg";
  station.SetReplyFor("/tune.ogg", tuneReply);

  TSoundProcess sound(pulse.ClientEnvironment());
  // The menu's song plays, and stops.
  EXPECT_EQ(sound.Command(QStringLiteral("music")), QStringLiteral("ok music 1"));
  EXPECT_TRUE(playing(1));
  EXPECT_EQ(sound.Command(QStringLiteral("quiet")), QStringLiteral("ok quiet 0"));
  EXPECT_TRUE(playing(0));

  // A spoken card opens a stream of its own, which ends with the card.
  const int before = pulse.NewStreams();
  EXPECT_EQ(sound.Command(QStringLiteral("say")), QStringLiteral("ok say 1"));
  EXPECT_TRUE(QTest::qWaitFor([&] { return pulse.NewStreams() == before + 1; }, kPatienceMs));
  EXPECT_TRUE(playing(0));

  // The radio plays the station, and switched off it is silent.
  ASSERT_EQ(sound.Command(QStringLiteral("radio ") + QString::fromStdString(station.Url("/tune.ogg"))),
            QStringLiteral("ok radio 1"));
  EXPECT_TRUE(playing(1));
  ASSERT_EQ(station.Requests().size(), 1u);
  EXPECT_EQ(station.Requests()[0].Path, "/tune.ogg");
  EXPECT_EQ(sound.Command(QStringLiteral("off")), QStringLiteral("ok off"));
  EXPECT_TRUE(playing(0));
  EXPECT_EQ(sound.Failures(), 0);

  // Switched on again it plays again: a new stream of the same station.
  EXPECT_EQ(sound.Command(QStringLiteral("radio ") + QString::fromStdString(station.Url("/tune.ogg"))),
            QStringLiteral("ok radio 2"));
  EXPECT_TRUE(playing(1));
  // Music switched on beside it plays too.
  EXPECT_EQ(sound.Command(QStringLiteral("music")), QStringLiteral("ok music 1"));
  EXPECT_TRUE(playing(2));
  EXPECT_EQ(sound.Command(QStringLiteral("quiet")), QStringLiteral("ok quiet 0"));
  EXPECT_EQ(sound.Command(QStringLiteral("off")), QStringLiteral("ok off"));
  EXPECT_TRUE(playing(0));

  // A station out of reach: the radio says it cannot play, and nothing plays.
  EXPECT_EQ(sound.Command(QStringLiteral("radio http://127.0.0.1:1/none")), QStringLiteral("ok radio 3"));
  EXPECT_TRUE(QTest::qWaitFor([&] { return sound.Failures() == 1; }, kPatienceMs));
  EXPECT_EQ(pulse.Streams(), 0);

  EXPECT_EQ(sound.Command(QStringLiteral("quit")), QStringLiteral("ok quit"));
  EXPECT_EQ(sound.Ends(), "exit 0");
  EXPECT_EQ(sound.Failures(), 1);
}

}  // namespace
