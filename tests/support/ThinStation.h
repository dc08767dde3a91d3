// A thin internet radio station of a test's (or a benchmark's) own on
// 127.0.0.1: a tone made into MP3 at 8 kbit/s by LAME, sent at the pace it
// plays from the first request on, with no head start, as a live station
// sends it, to one listener. On a thread of its own, so that it keeps its
// pace while the thread that made it waits.
#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QtEndian>
#include <atomic>
#include <cmath>
#include <memory>

// The tone of 441 Hz, seconds long, as MP3 at 8 kbit/s (MPEG 2.5, 8 kHz,
// mono: a thousand bytes a second); empty when LAME failed. At a constant
// rate LAME writes no tag frame (it would not fit an 8 kbit/s frame); at an
// average rate (tagged) it begins the stream with a Xing frame of 32 kbit/s,
// as an encoder's Xing, Info or VBRI frame is written at whatever rate
// holds it.
inline QByteArray ThinMp3Tone(const QString& lame, int seconds, bool tagged = false) {
  constexpr int kRate = 44100;
  QByteArray pcm(2 * kRate * seconds, '\0');
  for (int i = 0; i < kRate * seconds; ++i)
    qToLittleEndian(static_cast<qint16>(std::lround(12000 * std::sin(2 * M_PI * (i % 100) / 100.0))),
                    pcm.data() + 2 * i);
  QTemporaryDir dir;
  const QString raw = dir.filePath(QStringLiteral("tone.raw"));
  const QString mp3 = dir.filePath(QStringLiteral("tone.mp3"));
  QFile file(raw);
  if (!file.open(QIODevice::WriteOnly) || file.write(pcm) != pcm.size()) return {};
  file.close();
  QProcess encoder;
  encoder.start(lame, {QStringLiteral("--silent"), QStringLiteral("-r"), QStringLiteral("-s"), QStringLiteral("44.1"),
                       QStringLiteral("--bitwidth"), QStringLiteral("16"), QStringLiteral("--signed"),
                       QStringLiteral("--little-endian"), QStringLiteral("-m"), QStringLiteral("m"),
                       tagged ? QStringLiteral("--abr") : QStringLiteral("-b"), QStringLiteral("8"),
                       QStringLiteral("--resample"), QStringLiteral("8"),
                       raw, mp3});
  if (!encoder.waitForFinished(60000) || encoder.exitStatus() != QProcess::NormalExit || encoder.exitCode() != 0)
    return {};
  QFile out(mp3);
  return out.open(QIODevice::ReadOnly) ? out.readAll() : QByteArray();
}

// A station on 127.0.0.1 that answers each request (read to its blank line)
// on a thread of its own with Answer. A derived station calls Stop() first
// in its destructor: the thread must end before what Answer uses.
class TThreadedStation {
 public:
  TThreadedStation() {
    server_.listen(QHostAddress::LocalHost, 0);
    port_ = server_.serverPort();
    QObject::connect(&server_, &QTcpServer::newConnection, &server_, [this] {
      while (QTcpSocket* socket = server_.nextPendingConnection()) Serve(socket);
    });
    server_.moveToThread(&thread_);
    thread_.start();
  }
  virtual ~TThreadedStation() { Stop(); }
  QString Url(const QString& path) const { return QStringLiteral("http://127.0.0.1:%1").arg(port_) + path; }

 protected:
  virtual void Answer(QTcpSocket* socket) = 0;
  void Stop() {
    if (!thread_.isRunning()) return;
    QMetaObject::invokeMethod(&server_, [this] {
      for (QTcpSocket* socket : server_.findChildren<QTcpSocket*>()) delete socket;
      server_.close();
      server_.moveToThread(QCoreApplication::instance()->thread());
    }, Qt::BlockingQueuedConnection);
    thread_.quit();
    thread_.wait();
  }

 private:
  void Serve(QTcpSocket* socket) {
    auto request = std::make_shared<QByteArray>();
    QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, request] {
      if (request->contains("\r\n\r\n")) return;
      *request += socket->readAll();
      if (request->contains("\r\n\r\n")) Answer(socket);
    });
    QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
  }

  QThread thread_;
  QTcpServer server_;
  quint16 port_ = 0;
};

class TThinStation : public TThreadedStation {
 public:
  static constexpr qint64 BytesPerSecond = 1000;

  // Answers "ICY 200 OK" and then audio, up to limit bytes of it; then the
  // connection stays open, saying nothing more. clock, when given, times
  // the first audio byte sent.
  TThinStation(QByteArray audio, qint64 limit, const QElapsedTimer* clock = nullptr)
      : audio_(std::move(audio)), limit_(std::min<qint64>(limit, audio_.size())), clock_(clock) {}
  ~TThinStation() override { Stop(); }
  QString Url() const { return TThreadedStation::Url(QStringLiteral("/thin")); }
  // Audio bytes sent so far, and when the first went (ms on the clock; -1
  // before).
  qint64 Sent() const { return sent_; }
  qint64 FirstAudioMs() const { return firstAudioMs_; }

 private:
  void Answer(QTcpSocket* socket) override {
    socket->write("ICY 200 OK\r\nicy-name:Morvastel thin tone\r\ncontent-type:audio/mpeg\r\n\r\n");
    auto pace = std::make_shared<QElapsedTimer>();
    pace->start();
    auto* timer = new QTimer(socket);
    QObject::connect(timer, &QTimer::timeout, socket, [this, socket, pace, timer] {
      const qint64 due = std::min(limit_, (pace->elapsed() + 20) * BytesPerSecond / 1000);
      if (due <= sent_) return;
      if (sent_ == 0 && clock_) firstAudioMs_ = clock_->elapsed();
      socket->write(audio_.mid(sent_, due - sent_));
      sent_ = due;
      if (sent_ == limit_) timer->stop();
    });
    timer->start(20);
  }

  const QByteArray audio_;
  const qint64 limit_;
  const QElapsedTimer* const clock_;
  std::atomic<qint64> sent_{0}, firstAudioMs_{-1};
};
