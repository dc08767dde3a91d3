// The radio, the music and a spoken card on a desktop with an audio device:
// a PulseAudio server of the test's own (a null sink, started in user space
// and ended with the test), a station on 127.0.0.1 streaming an Ogg Vorbis
// tune made now, and the program's own sound outputs in a separate process
// (radio_sound_driver), so that the sound system sees a fresh client. What
// plays is what the server counts: a stream (sink input) that is not
// corked; and what is heard is what the sink's monitor records. Then the
// radio as the player meets it, by its icon and its dialog, against
// stations of the test's own: one that ends its stream, a thin one (MP3 at
// 8 kbit/s), one that stalls, one that trickles a byte now and then (after its tone, or in its head),
// and two that answer with the older stream protocol's "ICY 200 OK" (one
// with its metadata between the audio). Skipped, saying why, only where no
// PulseAudio server can be started.
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QtEndian>
#include <atomic>
#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "support/FakeWebServer.h"
#include "support/PulseServer.h"
#include "support/ThinStation.h"
#include "support/GeneratedAssets.h"

namespace {

// Far longer than anything here takes; a machine that is only busy never
// reaches it.
constexpr int kPatienceMs = 60000;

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
  // What the "Attention" boxes said, each as "LINE1 | LINE2".
  QStringList Told() {
    Read();
    QStringList told;
    for (const QString& line : lines_)
      if (line.startsWith(QStringLiteral("told "))) told << line.mid(5);
    return told;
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
  ASSERT_TRUE(pulse.Listen());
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

// ---- Stations of the test's own ------------------------------------------------------------

// A tone of 441 Hz (a period of exactly 100 samples) as a station sends it:
// 16-bit mono PCM at 44.1 kHz in a WAV stream of no stated end.
constexpr int kRate = 44100;
constexpr int kTonePeriod = 100;

QByteArray WavHead() {
  QByteArray head(44, '\0');
  char* h = head.data();
  const auto le32 = [](char* at, quint32 v) { qToLittleEndian(v, at); };
  const auto le16 = [](char* at, quint16 v) { qToLittleEndian(v, at); };
  std::memcpy(h, "RIFF", 4);
  le32(h + 4, 0xFFFFFFFFu);
  std::memcpy(h + 8, "WAVEfmt ", 8);
  le32(h + 16, 16);
  le16(h + 20, 1);  // PCM
  le16(h + 22, 1);  // mono
  le32(h + 24, kRate);
  le32(h + 28, kRate * 2);
  le16(h + 32, 2);
  le16(h + 34, 16);
  std::memcpy(h + 36, "data", 4);
  le32(h + 40, 0xFFFFFFFFu);
  return head;
}

// Samples from..from+count of the tone, as bytes.
QByteArray ToneBytes(qint64 from, qint64 count) {
  QByteArray bytes(static_cast<qsizetype>(2 * count), '\0');
  for (qint64 i = 0; i < count; ++i) {
    const double phase = 2 * M_PI * static_cast<double>((from + i) % kTonePeriod) / kTonePeriod;
    qToLittleEndian(static_cast<qint16>(std::lround(12000 * std::sin(phase))), bytes.data() + 2 * i);
  }
  return bytes;
}

// How much of a window's sound is the tone: 1 for the pure tone, near 0 for
// noise (the power of the tone's frequency over the whole power).
double ToneShare(const std::vector<qint16>& w) {
  double re = 0, im = 0, energy = 0;
  for (size_t i = 0; i < w.size(); ++i) {
    const double phase = 2 * M_PI * static_cast<double>(i % kTonePeriod) / kTonePeriod;
    re += w[i] * std::cos(phase);
    im += w[i] * std::sin(phase);
    energy += double(w[i]) * w[i];
  }
  return energy == 0 ? 0 : 2 * (re * re + im * im) / (static_cast<double>(w.size()) * energy);
}

// A station on 127.0.0.1 streaming the tone, on a thread of its own so that
// it keeps its pace while the test waits on another program. Kinds:
//   Ends      an HTTP/1.0 answer, the stream's head and 1.5 s of tone, and
//             the connection closed (no length said)
//   Stalls    the same with 4 s of tone, and then nothing, the connection
//             left open
//   Trickles  an HTTP/1.0 answer and the tone at the pace it plays, a
//             second ahead, until Trickle() is called; then a byte every 2 s
//   TricklesHead  a status line, and then a byte of a header every 2 s,
//             the head never ending
//   Icy       "ICY 200 OK" with icy- headers, then the tone without end at
//             the pace it plays, a second ahead
//   IcyMeta   the same, saying icy-metaint: after every 8000 bytes of
//             audio a metadata block (an empty one, of its length byte
//             alone, and one with a title, in turn: each an odd count of
//             bytes, so that a player given them as audio hears noise)
class TToneStation : public TThreadedStation {
 public:
  enum class TKind { Ends, Stalls, Trickles, TricklesHead, Icy, IcyMeta };
  static constexpr qint64 MetaInterval = 8000;

  explicit TToneStation(TKind kind) : kind_(kind) {}
  ~TToneStation() override { Stop(); }
  QString Url() const { return TThreadedStation::Url(QStringLiteral("/tone")); }
  // A Trickles station sends no more tone, only a byte every 2 s.
  void Trickle() { trickle_ = true; }

 private:
  void Answer(QTcpSocket* socket) override {
    if (kind_ == TKind::Ends || kind_ == TKind::Stalls) {
      socket->write("HTTP/1.0 200 OK\r\nContent-Type: audio/wav\r\n\r\n" + WavHead() +
                    ToneBytes(0, kind_ == TKind::Ends ? kRate * 3 / 2 : kRate * 4));
      if (kind_ == TKind::Ends) socket->disconnectFromHost();
      return;
    }
    if (kind_ == TKind::TricklesHead) {
      socket->write("ICY 200 OK\r\nicy-name:");
      auto* timer = new QTimer(socket);
      QObject::connect(timer, &QTimer::timeout, socket, [socket] { socket->write("a", 1); });
      timer->start(2000);
      return;
    }
    QByteArray head = kind_ == TKind::Trickles
                          ? QByteArray("HTTP/1.0 200 OK\r\nContent-Type: audio/wav\r\n")
                          : QByteArray("ICY 200 OK\r\nicy-notice1:<BR>This stream needs a player<BR>\r\n"
                                       "icy-name:Morvastel tone\r\nicy-genre:Test\r\nicy-pub:0\r\nicy-br:705\r\n"
                                       "content-type:audio/wav\r\n");
    if (kind_ == TKind::IcyMeta) head += "icy-metaint:" + QByteArray::number(MetaInterval) + "\r\n";
    socket->write(head + "\r\n");
    // The stream's state: samples sent, audio bytes since the last
    // metadata, blocks sent, and the clock of its pace.
    struct TPace {
      qint64 samples = 0, sinceMeta = 0, blocks = 0, trickledAt = -1;
      QElapsedTimer clock;
      QByteArray audio;
    };
    auto pace = std::make_shared<TPace>();
    pace->clock.start();
    pace->audio = WavHead();
    auto* timer = new QTimer(socket);
    QObject::connect(timer, &QTimer::timeout, socket, [this, socket, pace] {
      if (trickle_) {
        if (pace->trickledAt < 0 || pace->clock.elapsed() - pace->trickledAt >= 2000) {
          pace->trickledAt = pace->clock.elapsed();
          socket->write("a", 1);
        }
        return;
      }
      const qint64 due = (pace->clock.elapsed() + 1000) * kRate / 1000;
      if (due > pace->samples) {
        pace->audio += ToneBytes(pace->samples, due - pace->samples);
        pace->samples = due;
      }
      QByteArray out;
      while (!pace->audio.isEmpty()) {
        const qint64 room = kind_ == TKind::IcyMeta ? MetaInterval - pace->sinceMeta : pace->audio.size();
        const qsizetype n = static_cast<qsizetype>(std::min<qint64>(room, pace->audio.size()));
        out += pace->audio.left(n);
        pace->audio.remove(0, n);
        pace->sinceMeta += n;
        if (kind_ != TKind::IcyMeta || pace->sinceMeta < MetaInterval) continue;
        pace->sinceMeta = 0;
        if (pace->blocks++ % 2 == 0) {
          out += '\0';
        } else {
          QByteArray title = "StreamTitle='Morvastel tone';";
          title.resize(32, '\0');
          out += char(2) + title;
        }
      }
      socket->write(out);
    });
    timer->start(20);
  }

  const TKind kind_;
  std::atomic<bool> trickle_{false};
};

// The radio with its icon and its dialog, in a program of its own on a
// PulseAudio server of the test's own.
class RadioStationSound : public ::testing::Test {
 protected:
  void SetUp() override {
    const QString why = pulse.Start();
    if (!why.isEmpty()) GTEST_SKIP() << "no PulseAudio server could be started here: " << why.toStdString();
    ASSERT_TRUE(pulse.Listen());
    sound = std::make_unique<TSoundProcess>(pulse.ClientEnvironment());
    ASSERT_EQ(Do(QStringLiteral("window ") + dir.path()), "ok window 1");
  }
  void TearDown() override {
    if (!sound) return;
    EXPECT_EQ(Do(QStringLiteral("quit")), "ok quit");
    EXPECT_EQ(sound->Ends(), "exit 0");
  }
  // A command to the program, and its answer.
  std::string Do(const QString& command) { return sound->Command(command).toStdString(); }
  // Waits until the sink holds this many streams of ours.
  bool Streams(int count) {
    return QTest::qWaitFor([&] { return pulse.Streams() == count; }, kPatienceMs);
  }
  // All the player was told so far, once it was told at least `count`
  // things.
  std::vector<std::string> Told(qsizetype count = 1) {
    (void)QTest::qWaitFor([&] { return sound->Told().size() >= count; }, kPatienceMs);
    std::vector<std::string> told;
    for (const QString& line : sound->Told()) told.push_back(line.toStdString());
    return told;
  }
  static std::string NoConnect(const std::string& station) { return "No Connect | Zor Internet-Radio: " + station; }

  TPulseServer pulse;
  QTemporaryDir dir;
  std::unique_ptr<TSoundProcess> sound;
};

// A station that sends its stream and closes the connection: what came is
// played, and then the stream is over: said once as a station out of
// reach, the radio off on its icon, and no stream left on the sink.
TEST_F(RadioStationSound, AStationThatEndsItsStreamIsSaidAndLetGoOf) {
  TToneStation station(TToneStation::TKind::Ends);
  ASSERT_EQ(Do(QStringLiteral("station ") + station.Url() + QStringLiteral(" Short Wave")), "ok station");
  const int before = pulse.NewStreams();
  EXPECT_EQ(Do(QStringLiteral("icon")), "ok icon 1");
  // It played: a stream of ours came to the sink.
  EXPECT_TRUE(QTest::qWaitFor([&] { return pulse.NewStreams() > before; }, kPatienceMs));
  EXPECT_EQ(Told(), std::vector<std::string>{NoConnect("Short Wave")});
  EXPECT_EQ(Do(QStringLiteral("state")), "ok state off off none");
  EXPECT_TRUE(Streams(0));
  EXPECT_EQ(sound->Failures(), 1);

  // Switched on again it plays the station again, and says so again once.
  EXPECT_EQ(Do(QStringLiteral("icon")), "ok icon 1");
  EXPECT_EQ(Told(2), std::vector<std::string>(2, NoConnect("Short Wave")));
  EXPECT_EQ(Do(QStringLiteral("state")), "ok state off off none");
  EXPECT_TRUE(Streams(0));
  EXPECT_EQ(sound->Failures(), 2);
}

// A thin station (8 kbit/s MP3, sent at the pace it plays) is heard once a
// few seconds of its sound came: it sends seven seconds of it, far less
// than the first 16 KiB a player was once made to wait for, and then says
// nothing. So does one whose stream begins with an encoder's tag frame,
// written at four times the rate of its sound: taken for the stream's
// rate, it would hold the stream back for eight seconds of that sound,
// which never come. Switched off, nothing was said and no stream stays.
TEST_F(RadioStationSound, AThinStationIsHeardOnceAFewSecondsOfItsSoundCame) {
  for (const bool tagged : {false, true}) {
    SCOPED_TRACE(tagged ? "a tag frame first" : "sound frames only");
    const QByteArray tone = ThinMp3Tone(QStringLiteral(MORV_LAME), 20, tagged);
    ASSERT_GT(tone.size(), 15000) << "LAME made no MP3 tone";
    ASSERT_EQ(tone.startsWith("\xFF\xE3\x48"), tagged) << "a 32 kbit/s frame first only when tagged";
    const qint64 limit = 7 * TThinStation::BytesPerSecond;
    TThinStation station(tone, limit);
    ASSERT_EQ(Do(QStringLiteral("station ") + station.Url() + QStringLiteral(" Thin Air")), "ok station");
    const int before = pulse.NewStreams();
    EXPECT_EQ(Do(QStringLiteral("icon")), "ok icon 1");
    ASSERT_TRUE(QTest::qWaitFor([&] { return pulse.NewStreams() > before || sound->Failures() > 0; }, kPatienceMs));
    // Not before two seconds of its sound had come.
    EXPECT_GE(station.Sent(), 2 * TThinStation::BytesPerSecond);
    // A second of its sound is heard.
    const std::vector<std::vector<qint16>> windows = pulse.SoundWindows(44, [&] { return sound->Failures() > 0; });
    EXPECT_EQ(windows.size(), 44u) << "told " << sound->Told().join(QStringLiteral("; ")).toStdString();
    EXPECT_LE(station.Sent(), limit);
    EXPECT_EQ(Do(QStringLiteral("state")), "ok state on on none");
    EXPECT_EQ(Do(QStringLiteral("icon")), "ok icon 0");
    EXPECT_TRUE(Streams(0));
    EXPECT_EQ(sound->Failures(), 0);
    EXPECT_TRUE(sound->Told().isEmpty());
  }
}

// A thin station that sends three and a half seconds of its sound and then
// nothing, its connection left open (its silence allowed for an hour): the
// player has its stream offered but not enough to know it, and waits
// inside its opening for more. The window answers all the while, and
// switched off the radio is off at once, nothing said, no stream left.
TEST_F(RadioStationSound, TheWindowAnswersWhileThePlayerOpensAThinStation) {
  const QByteArray tone = ThinMp3Tone(QStringLiteral(MORV_LAME), 10);
  ASSERT_GT(tone.size(), 5000) << "LAME made no MP3 tone";
  const qint64 limit = 7 * TThinStation::BytesPerSecond / 2;
  TThinStation station(tone, limit);
  ASSERT_EQ(Do(QStringLiteral("silence 3600000")), "ok silence");
  ASSERT_EQ(Do(QStringLiteral("station ") + station.Url() + QStringLiteral(" Thin Air")), "ok station");
  EXPECT_EQ(Do(QStringLiteral("icon")), "ok icon 1");
  // Offered at two seconds of its sound; the rest came well after.
  ASSERT_TRUE(QTest::qWaitFor([&] { return station.Sent() == limit; }, kPatienceMs));
  EXPECT_EQ(Do(QStringLiteral("state")), "ok state on on none");
  EXPECT_EQ(Do(QStringLiteral("icon")), "ok icon 0");
  EXPECT_EQ(Do(QStringLiteral("state")), "ok state off off none");
  EXPECT_TRUE(Streams(0));
  EXPECT_EQ(sound->Failures(), 0);
  EXPECT_TRUE(sound->Told().isEmpty());
}

// A station that stalls after its first seconds, switched on in the radio
// dialog: given up at its silence, said once, shown off in the dialog and
// on the icon, and its stream gone from the sink.
TEST_F(RadioStationSound, AStationThatStallsIsSaidAndShownOffEverywhere) {
  TToneStation station(TToneStation::TKind::Stalls);
  ASSERT_EQ(Do(QStringLiteral("silence 4000")), "ok silence");
  ASSERT_EQ(Do(QStringLiteral("dialog")), "ok dialog 1");
  ASSERT_EQ(Do(QStringLiteral("station ") + station.Url() + QStringLiteral(" Still Air")), "ok station");
  const int before = pulse.NewStreams();
  EXPECT_EQ(Do(QStringLiteral("onoff")), "ok onoff 1");
  EXPECT_EQ(Do(QStringLiteral("state")), "ok state on on on");
  EXPECT_TRUE(QTest::qWaitFor([&] { return pulse.NewStreams() > before; }, kPatienceMs));
  EXPECT_EQ(Told(), std::vector<std::string>{NoConnect("Still Air")});
  EXPECT_EQ(Do(QStringLiteral("state")), "ok state off off off");
  EXPECT_TRUE(Streams(0));
  EXPECT_EQ(Do(QStringLiteral("close")), "ok close");
  EXPECT_EQ(sound->Told().size(), 1);
}

// A station that trickles a byte every two seconds, after its first
// seconds of tone or in its head, is given up as one that stalls: said
// once, the radio off on its icon, and no stream of it left on the sink.
TEST_F(RadioStationSound, AStationThatTricklesIsSaidAndLetGoOf) {
  ASSERT_EQ(Do(QStringLiteral("silence 4000")), "ok silence");
  {
    TToneStation station(TToneStation::TKind::Trickles);
    ASSERT_EQ(Do(QStringLiteral("station ") + station.Url() + QStringLiteral(" Slow Drip")), "ok station");
    const int before = pulse.NewStreams();
    EXPECT_EQ(Do(QStringLiteral("icon")), "ok icon 1");
    // Its tone plays: a stream of ours came to the sink. Then it trickles.
    EXPECT_TRUE(QTest::qWaitFor([&] { return pulse.NewStreams() > before; }, kPatienceMs));
    station.Trickle();
    EXPECT_EQ(Told(), std::vector<std::string>{NoConnect("Slow Drip")});
    EXPECT_EQ(Do(QStringLiteral("state")), "ok state off off none");
    EXPECT_TRUE(Streams(0));
    EXPECT_EQ(sound->Failures(), 1);
  }
  {
    TToneStation station(TToneStation::TKind::TricklesHead);
    ASSERT_EQ(Do(QStringLiteral("station ") + station.Url() + QStringLiteral(" Slow Drip")), "ok station");
    const int before = pulse.NewStreams();
    EXPECT_EQ(Do(QStringLiteral("icon")), "ok icon 1");
    EXPECT_EQ(Told(2), std::vector<std::string>(2, NoConnect("Slow Drip")));
    EXPECT_EQ(Do(QStringLiteral("state")), "ok state off off none");
    // It never sent a sound: no stream of it came to the sink.
    EXPECT_EQ(pulse.NewStreams(), before);
    EXPECT_TRUE(Streams(0));
    EXPECT_EQ(sound->Failures(), 2);
  }
}

// A station that stalls after its first seconds, switched off on the icon
// once the player has played all that came and waits for more: the radio
// goes off at once, not at the station's allowed silence (an hour here),
// its stream is gone from the sink, and nothing is said.
TEST_F(RadioStationSound, AStalledStationIsSwitchedOffAtOnce) {
  TToneStation station(TToneStation::TKind::Stalls);
  ASSERT_EQ(Do(QStringLiteral("silence 3600000")), "ok silence");
  ASSERT_EQ(Do(QStringLiteral("station ") + station.Url() + QStringLiteral(" Still Air")), "ok station");
  EXPECT_EQ(Do(QStringLiteral("icon")), "ok icon 1");
  // The tone, then a second of silence: the player has none of it left.
  ASSERT_TRUE(pulse.SoundThenSilence(44));
  EXPECT_EQ(Do(QStringLiteral("icon")), "ok icon 0");
  EXPECT_EQ(Do(QStringLiteral("state")), "ok state off off none");
  EXPECT_TRUE(Streams(0));
  EXPECT_EQ(sound->Failures(), 0);
  EXPECT_TRUE(sound->Told().isEmpty());
}

// Stations that answer "ICY 200 OK" play, the one that puts metadata
// between its audio as cleanly as the other: the sink's monitor hears the
// tone, not noise. Switched off, nothing is said and no stream stays.
TEST_F(RadioStationSound, StationsAnsweringIcyPlayTheirAudioClean) {
  for (const TToneStation::TKind kind : {TToneStation::TKind::Icy, TToneStation::TKind::IcyMeta}) {
    const char* what = kind == TToneStation::TKind::Icy ? "without metadata" : "with metadata";
    TToneStation station(kind);
    ASSERT_EQ(Do(QStringLiteral("station ") + station.Url() + QStringLiteral(" Old Timer")), "ok station");
    EXPECT_EQ(Do(QStringLiteral("icon")), "ok icon 1") << what;
    // A hundred windows of sound: over two seconds of it.
    const std::vector<std::vector<qint16>> windows =
        pulse.SoundWindows(100, [&] { return sound->Failures() > 0; });
    ASSERT_EQ(windows.size(), 100u) << what << ": told " << sound->Told().join(QStringLiteral("; ")).toStdString();
    int clean = 0;
    for (const std::vector<qint16>& w : windows) clean += ToneShare(w) > 0.9;
    // A window across a pause of the sound (a busy machine's) is not clean;
    // audio mixed with metadata leaves half of them noise.
    EXPECT_GE(clean, 80) << what;
    EXPECT_EQ(pulse.Playing(), 1) << what;
    EXPECT_EQ(Do(QStringLiteral("state")), "ok state on on none") << what;
    EXPECT_EQ(Do(QStringLiteral("icon")), "ok icon 0") << what;
    EXPECT_TRUE(Streams(0)) << what;
  }
  EXPECT_EQ(sound->Failures(), 0);
  EXPECT_TRUE(sound->Told().isEmpty());
}

}  // namespace
