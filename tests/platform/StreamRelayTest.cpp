// The relay between a web station and the media player: what the station
// sends reaches the player's connection whole, and a stream's end is the
// connection's end and is told once; a station that fails, or falls silent
// before or after its first bytes, is given up and reported once, and the
// player's connection ends with it. Stations answer as HTTP
// servers and as the older stream protocol's do ("ICY 200 OK", metadata
// between the audio), with bodies ended by the close, by their length or
// by their last chunk, however the network cuts them.
#include <gtest/gtest.h>

#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <memory>
#include <string>
#include <utility>

#include "platform/Http.h"
#include "platform/StreamRelay.h"
#include "tests/support/FakeWebServer.h"
#include "tests/support/PatternBytes.h"

namespace {

// Far longer than anything here takes, where no time-out is tested.
constexpr int kPatienceMs = 60000;

// A station's answer: its status, its bytes and their type.
TFakeReply StationReply(int status, std::string body, std::string type) {
  TFakeReply reply;
  reply.Status = status;
  reply.Body = std::move(body);
  reply.ContentType = std::move(type);
  return reply;
}

// The player's side: a plain HTTP request on the relay's address, and all
// that comes back until the relay closes the connection.
class TPlayerConnection {
 public:
  explicit TPlayerConnection(const QUrl& local) {
    socket_.connectToHost(local.host(), static_cast<quint16>(local.port()));
    socket_.write("GET " + local.path().toLatin1() + " HTTP/1.1\r\nHost: 127.0.0.1\r\nIcy-MetaData: 1\r\n\r\n");
  }
  // The reply's head and body once the relay closed the connection; false
  // when it never did.
  bool WaitForEnd() {
    return QTest::qWaitFor(
        [this] {
          received_ += socket_.readAll();
          return socket_.state() == QAbstractSocket::UnconnectedState;
        },
        kPatienceMs);
  }
  // All that came so far.
  const QByteArray& Received() {
    received_ += socket_.readAll();
    return received_;
  }
  QByteArray Head() const { return received_.left(received_.indexOf("\r\n\r\n") + 4); }
  QByteArray Body() const { return received_.mid(received_.indexOf("\r\n\r\n") + 4); }

 private:
  QTcpSocket socket_;
  QByteArray received_;
};

TEST(StreamRelay, TheStationsBytesReachThePlayerWhole) {
  FakeWebServer station;
  const std::string tune = FileBytes(300 * 1024);
  station.SetReply(StationReply(200, tune, "audio/ogg"));
  QUrl local;
  int failed = 0, ended = 0;
  TStreamRelay relay(QUrl(QString::fromStdString(station.Url("/tune.ogg"))), kPatienceMs,
                     [&local](const QUrl& url) { local = url; }, [&failed] { ++failed; }, [&ended] { ++ended; });
  ASSERT_TRUE(QTest::qWaitFor([&local] { return !local.isEmpty(); }, kPatienceMs));
  EXPECT_EQ(local.host(), QStringLiteral("127.0.0.1"));
  ASSERT_EQ(station.Requests().size(), 1u);
  EXPECT_EQ(station.Requests()[0].Path, "/tune.ogg");

  EXPECT_EQ(ended, 0);  // not before a player has it all
  TPlayerConnection player(local);
  ASSERT_TRUE(player.WaitForEnd());
  EXPECT_TRUE(player.Head().startsWith("HTTP/1.0 200 OK\r\n"));
  EXPECT_TRUE(player.Head().contains("Content-Type: audio/ogg\r\n"));
  EXPECT_EQ(player.Body().toStdString(), tune);
  ASSERT_TRUE(QTest::qWaitFor([&ended] { return ended > 0; }, kPatienceMs));
  // A second player is turned away: the stream was the first one's.
  TPlayerConnection second(local);
  ASSERT_TRUE(second.WaitForEnd());
  EXPECT_TRUE(second.Body().isEmpty());
  EXPECT_EQ(failed, 0);
  EXPECT_EQ(ended, 1);
}

// A station that answers once with its first bytes and then says nothing.
class TStationFallingSilent : public QObject {
 public:
  TStationFallingSilent() {
    server_.listen(QHostAddress::LocalHost, 0);
    connect(&server_, &QTcpServer::newConnection, this, [this] {
      QTcpSocket* socket = server_.nextPendingConnection();
      connect(socket, &QTcpSocket::readyRead, socket, [socket] {
        if (socket->property("answered").toBool()) return;
        socket->setProperty("answered", true);
        socket->write("HTTP/1.0 200 OK\r\nContent-Type: audio/mpeg\r\n\r\n");
        socket->write(QByteArray::fromStdString(FileBytes(TStreamRelay::FirstBytes + 1000)));
      });
    });
  }
  QUrl Url() const { return QUrl(QStringLiteral("http://127.0.0.1:%1/live").arg(server_.serverPort())); }

 private:
  QTcpServer server_;
};

TEST(StreamRelay, AStationThatFailsOrFallsSilentIsGivenUpOnce) {
  // The silence tested: a station quiet for this long is given up.
  constexpr int kSilenceMs = 5000;
  FakeWebServer station;
  station.SetNeverAnswer();  // every path but the one below: a station that never says a word
  station.SetReplyFor("/gone", StationReply(404, "not here", "text/plain"));
  struct TCase {
    QUrl Url;
    bool Offered;  // the first bytes came, and a player took them
  };
  TStationFallingSilent later;
  const TCase cases[] = {{QUrl(QString::fromStdString(station.Url("/gone"))), false},
                         {QUrl(QString::fromStdString(station.Url("/quiet"))), false},
                         {QUrl(QStringLiteral("http://127.0.0.1:1/refused")), false},
                         {later.Url(), true}};
  for (const TCase& c : cases) {
    QUrl local;
    int failed = 0, ended = 0;
    std::unique_ptr<TPlayerConnection> player;
    TStreamRelay relay(c.Url, kSilenceMs, [&](const QUrl& url) {
      local = url;
      player = std::make_unique<TPlayerConnection>(url);
    }, [&failed] { ++failed; }, [&ended] { ++ended; });
    ASSERT_TRUE(QTest::qWaitFor([&failed] { return failed > 0; }, kPatienceMs)) << c.Url.toString().toStdString();
    EXPECT_EQ(!local.isEmpty(), c.Offered) << c.Url.toString().toStdString();
    if (c.Offered) {
      // The player had the first bytes, and then its connection ended.
      ASSERT_TRUE(player->WaitForEnd());
      EXPECT_GE(player->Body().size(), TStreamRelay::FirstBytes);
    }
    QTest::qWait(50);
    EXPECT_EQ(failed, 1) << c.Url.toString().toStdString();
    EXPECT_EQ(ended, 0) << c.Url.toString().toStdString();
  }
}

// A station that answers and then sends a piece of its answer every Gap
// ms, and then closes (or, told to, stays open saying nothing more), unless
// the relay let go of it first. What it says before the pieces is given.
class TPacedStation : public QObject {
 public:
  static constexpr int Gap = 100;

  TPacedStation(QByteArray before, const QByteArray& piece, int count, bool close = true)
      : TPacedStation(std::move(before), QList<QByteArray>(count, piece), close) {}
  TPacedStation(QByteArray before, QList<QByteArray> pieces, bool close = true)
      : before_(std::move(before)), pieces_(std::move(pieces)), close_(close) {
    server_.listen(QHostAddress::LocalHost, 0);
    connect(&server_, &QTcpServer::newConnection, this, [this] {
      QTcpSocket* socket = server_.nextPendingConnection();
      connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
        if (socket->property("answered").toBool()) return;
        socket->setProperty("answered", true);
        socket->write(before_);
        auto* timer = new QTimer(socket);
        connect(timer, &QTimer::timeout, socket, [this, socket, timer] {
          if (sent_ == pieces_.size()) {
            timer->stop();
            finished_ = true;
            if (close_) socket->disconnectFromHost();
            return;
          }
          socket->write(pieces_[sent_]);
          ++sent_;
        });
        timer->start(Gap);
      });
      connect(socket, &QTcpSocket::disconnected, socket, [this] { closed_ = true; });
    });
  }
  QUrl Url() const { return QUrl(QStringLiteral("http://127.0.0.1:%1/live").arg(server_.serverPort())); }
  // The connection ended, and whether the station had sent all it had.
  bool Closed() const { return closed_; }
  bool Finished() const { return finished_; }
  qsizetype Sent() const { return sent_; }

 private:
  QTcpServer server_;
  const QByteArray before_;
  const QList<QByteArray> pieces_;
  const bool close_;
  qsizetype sent_ = 0;
  bool closed_ = false, finished_ = false;
};

// A trickle is no sound: a station that sends a byte now and then, in its
// head, in its body before the first bytes were offered, or after the
// player had them, is given up once at its silence allowance, long before
// its trickle would end, and the player's connection ends with it.
TEST(StreamRelay, AStationThatTricklesIsGivenUpAsASilentOne) {
  constexpr int kSilenceMs = 1000;  // ten bytes of trickle
  constexpr int kBytes = 400;       // forty seconds of trickle
  struct TCase {
    const char* What;
    QByteArray Before;
    bool Offered;
  };
  const QByteArray head = "ICY 200 OK\r\nContent-Type: audio/mpeg\r\n\r\n";
  const TCase cases[] = {
      {"in the head", "ICY 200 OK\r\nicy-name:", false},
      {"in the body", head, false},
      {"after the first bytes", head + QByteArray::fromStdString(FileBytes(TStreamRelay::FirstBytes + 1000)), true},
  };
  for (const TCase& c : cases) {
    TPacedStation station(c.Before, "a", kBytes);
    int failed = 0, ended = 0;
    std::unique_ptr<TPlayerConnection> player;
    TStreamRelay relay(station.Url(), kSilenceMs,
                       [&](const QUrl& url) { player = std::make_unique<TPlayerConnection>(url); },
                       [&failed] { ++failed; }, [&ended] { ++ended; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return failed + ended > 0 && station.Closed(); }, kPatienceMs)) << c.What;
    // The relay let go of the station, not the station of the relay.
    EXPECT_FALSE(station.Finished()) << c.What << ": " << station.Sent() << " bytes trickled";
    EXPECT_EQ(failed, 1) << c.What;
    EXPECT_EQ(ended, 0) << c.What;
    EXPECT_EQ(player != nullptr, c.Offered) << c.What;
    if (player) {
      ASSERT_TRUE(player->WaitForEnd()) << c.What;
      EXPECT_GE(player->Body().size(), TStreamRelay::FirstBytes) << c.What;
    }
  }
}

// Sound that comes in small pieces, each too little for an allowance but
// together enough, keeps the station to its end.
TEST(StreamRelay, AStationSendingSoundInSmallPiecesIsKept) {
  constexpr int kSilenceMs = 3000;
  const qint64 worth = TStreamRelay::SoundBytesPerAllowance(kSilenceMs);
  const QByteArray first = QByteArray::fromStdString(FileBytes(TStreamRelay::FirstBytes));
  const QByteArray piece(static_cast<qsizetype>(worth / 3), 'p');
  TPacedStation station("HTTP/1.0 200 OK\r\nContent-Type: audio/mpeg\r\n\r\n" + first, piece, 40);
  int failed = 0, ended = 0;
  std::unique_ptr<TPlayerConnection> player;
  TStreamRelay relay(station.Url(), kSilenceMs,
                     [&](const QUrl& url) { player = std::make_unique<TPlayerConnection>(url); },
                     [&failed] { ++failed; }, [&ended] { ++ended; });
  ASSERT_TRUE(QTest::qWaitFor([&] { return failed + ended > 0; }, kPatienceMs));
  EXPECT_EQ(failed, 0);
  EXPECT_EQ(ended, 1);
  EXPECT_TRUE(station.Finished());
  ASSERT_TRUE(player);
  ASSERT_TRUE(player->WaitForEnd());
  EXPECT_EQ(player->Body().size(), first.size() + 40 * piece.size());
}

// MP3 frames of a thin station: MPEG 2, layer III, 8 kbit/s at 16 kHz, mono,
// 36 bytes each.
QByteArray ThinMp3Frames(int count) {
  QByteArray frame("\xFF\xF3\x18\xC4", 4);
  frame.resize(36, '\0');
  return frame.repeated(count);
}

// An encoder's tag frame (Xing, Info or VBRI) of the given size, with the
// header given and the tag where that kind of frame holds it.
QByteArray TagFrame(const char* header, int size, const char* tag, int at) {
  QByteArray frame(size, '\0');
  frame.replace(0, 4, QByteArray(header, 4));
  frame.replace(at, 4, QByteArray(tag, 4));
  return frame;
}

// A stream's rate read from its MPEG audio frames: the first header that a
// second one follows at the frame's length, passing over an encoder's tag
// frame; none from a lone header, a false sync in other bytes, a tag frame
// with no sound frame after it yet, or another kind of stream.
TEST(StreamRelay, AnMp3StreamsRateIsReadFromItsFrames) {
  QByteArray mpeg1(417, '\0');  // MPEG 1, layer III, 128 kbit/s at 44.1 kHz: 417 bytes a frame
  mpeg1.replace(0, 4, QByteArray("\xFF\xFB\x90\x64", 4));
  QByteArray mpeg25(72, '\0');  // MPEG 2.5, layer III, 8 kbit/s at 8 kHz: 72 bytes a frame
  mpeg25.replace(0, 4, QByteArray("\xFF\xE3\x18\xC4", 4));
  QByteArray adts(40, '\0');  // AAC in ADTS frames, whose "layer" is none of MPEG audio's
  adts.replace(0, 4, QByteArray("\xFF\xF1\x50\x80", 4));
  struct TCase {
    const char* What;
    QByteArray Data;
    qint64 BytesPerSecond;
  };
  // MPEG 2.5 at 8 kHz, mono, 32 kbit/s: 288 bytes, the tag after 9 bytes of side information.
  const QByteArray thinTag = TagFrame("\xFF\xE3\x48\xC4", 288, "Info", 13);
  const QByteArray thinXing = TagFrame("\xFF\xE3\x48\xC4", 288, "Xing", 13);
  const QByteArray thinVbri = TagFrame("\xFF\xE3\x48\xC4", 288, "VBRI", 36);
  // MPEG 1 at 44.1 kHz, joint stereo, 160 kbit/s: 522 bytes, the tag after 32 bytes.
  const QByteArray mpeg1Info = TagFrame("\xFF\xFB\xA0\x64", 522, "Info", 36);
  const TCase cases[] = {
      {"thin", ThinMp3Frames(3), 1000},
      {"after an Info frame", thinTag + mpeg25 + mpeg25, 1000},
      {"after a Xing frame", thinXing + mpeg25 + mpeg25, 1000},
      {"after a VBRI frame", thinVbri + mpeg25 + mpeg25, 1000},
      {"MPEG 1 after an Info frame", mpeg1Info + mpeg1 + mpeg1, 16000},
      {"an Info frame, its sound to come", thinTag + mpeg25.left(10), 0},
      {"an Info tag where the sound is", TagFrame("\xFF\xE3\x18\xC4", 72, "Info", 40) + mpeg25, 1000},
      {"after other bytes", "ID3 and a false sync \xFF\xFB " + ThinMp3Frames(2), 1000},
      {"MPEG 1", mpeg1 + mpeg1, 16000},
      {"MPEG 2.5", mpeg25 + mpeg25, 1000},
      {"a lone header", ThinMp3Frames(1), 0},
      {"headers at the wrong distance", ThinMp3Frames(1).left(30) + ThinMp3Frames(1), 0},
      {"ADTS", adts + adts + adts, 0},
      {"no frames", QByteArray(4000, '\xFF'), 0},
  };
  for (const TCase& c : cases) EXPECT_EQ(TStreamRelay::MpegBytesPerSecond(c.Data), c.BytesPerSecond) << c.What;
}

// A thin station (8 kbit/s, sending at the pace it plays) is offered the
// player once a few seconds of its sound came, long before its first 16
// KiB: its rate as its head says it, as its MP3 frames do, or, said by
// neither, as the bytes come. The player gets what came.
TEST(StreamRelay, AThinStationIsOfferedOnceAFewSecondsOfSoundCame) {
  constexpr qint64 kPiece = 100;  // a tenth of a second of sound, every tenth of a second
  constexpr int kPieces = 40;     // four seconds, and then the station stays open saying nothing
  struct TCase {
    const char* What;
    QByteArray Head;
    QByteArray Audio;
    qint64 AtLeast;  // the audio that came before the offer
  };
  const QByteArray noise = QByteArray::fromStdString(FileBytes(kPiece * kPieces));
  const TCase cases[] = {
      {"icy-br", "ICY 200 OK\r\nicy-br:8\r\ncontent-type:audio/aacp\r\n\r\n", noise,
       TStreamRelay::StartSeconds * 1000},
      {"MP3 frames", "HTTP/1.0 200 OK\r\nContent-Type: audio/mpeg\r\n\r\n",
       ThinMp3Frames(static_cast<int>(kPiece * kPieces / 36 + 1)).left(kPiece * kPieces),
       TStreamRelay::StartSeconds * 1000},
      {"as the bytes come", "HTTP/1.0 200 OK\r\nContent-Type: audio/ogg\r\n\r\n", noise,
       TStreamRelay::StartBytes(0)},
  };
  for (const TCase& c : cases) {
    QList<QByteArray> pieces;
    for (qsizetype at = 0; at < c.Audio.size(); at += kPiece) pieces << c.Audio.mid(at, kPiece);
    TPacedStation station(c.Head, pieces, false);
    qsizetype sentAtOffer = -1;
    int failed = 0;
    std::unique_ptr<TPlayerConnection> player;
    TStreamRelay relay(station.Url(), kPatienceMs, [&](const QUrl& url) {
      sentAtOffer = station.Sent();
      player = std::make_unique<TPlayerConnection>(url);
    }, [&failed] { ++failed; }, [] {});
    ASSERT_TRUE(QTest::qWaitFor([&] { return player || failed > 0; }, kPatienceMs)) << c.What;
    ASSERT_TRUE(player) << c.What;
    // Enough to start on had come, and the station was still sending.
    EXPECT_GE(sentAtOffer * kPiece, c.AtLeast) << c.What;
    EXPECT_LT(sentAtOffer, kPieces) << c.What;
    EXPECT_LT(sentAtOffer * kPiece, TStreamRelay::FirstBytes) << c.What;
    // The player gets what came, as it came.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
          player->Received();
          return player->Body().size() >= sentAtOffer * kPiece;
        },
        kPatienceMs))
        << c.What;
    EXPECT_TRUE(c.Audio.startsWith(player->Body())) << c.What;
    EXPECT_EQ(failed, 0) << c.What;
  }
}

// Nothing is told after the relay is gone, even what was on its way.
TEST(StreamRelay, NothingIsToldOnceTheRelayIsGone) {
  FakeWebServer station;
  station.SetReply(StationReply(200, FileBytes(64 * 1024), "audio/ogg"));
  int told = 0;
  {
    TStreamRelay relay(QUrl(QString::fromStdString(station.Url("/tune.ogg"))), kPatienceMs,
                       [&told](const QUrl&) { ++told; }, [&told] { ++told; }, [&told] { ++told; });
    ASSERT_TRUE(QTest::qWaitFor([&station] { return !station.Requests().empty(); }, kPatienceMs));
    // The station's bytes go on arriving at the relay's thread, whose news
    // waits for this thread's event loop, which does not run meanwhile.
    QThread::msleep(300);
  }
  QTest::qWait(100);
  EXPECT_EQ(told, 0);
}

// A station that answers every request with the same bytes, as they stand,
// and then closes the connection or keeps it open saying nothing more.
class TRawStation : public QObject {
 public:
  TRawStation(QByteArray answer, bool close) : answer_(std::move(answer)), close_(close) {
    server_.listen(QHostAddress::LocalHost, 0);
    connect(&server_, &QTcpServer::newConnection, this, [this] {
      QTcpSocket* socket = server_.nextPendingConnection();
      connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
        request_ += socket->readAll();
        if (socket->property("answered").toBool() || !request_.contains("\r\n\r\n")) return;
        socket->setProperty("answered", true);
        ++requests_;
        socket->write(answer_);
        if (close_) socket->disconnectFromHost();
      });
    });
  }
  QUrl Url(const QString& path = QStringLiteral("/live")) const {
    return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(server_.serverPort()) + path);
  }
  int Requests() const { return requests_; }
  QByteArray Request() const { return request_; }

 private:
  QTcpServer server_;
  const QByteArray answer_;
  const bool close_;
  QByteArray request_;
  int requests_ = 0;
};

// The audio with a metadata block after every `interval` bytes of it: an
// empty block and one with a title, in turn.
QByteArray WithMetadata(const QByteArray& audio, qsizetype interval) {
  QByteArray out;
  for (qsizetype at = 0, block = 0; at < audio.size(); at += interval, ++block) {
    out += audio.mid(at, interval);
    if (audio.mid(at, interval).size() < interval) break;
    if (block % 2 == 0) {
      out += '\0';
    } else {
      QByteArray title = "StreamTitle='Night Owl';";
      title.resize(32, '\0');
      out += char(2) + title;
    }
  }
  return out;
}

// The body in chunks of 1000 bytes (sizes in hex, one with an extension),
// its last chunk and a trailer.
QByteArray Chunked(const QByteArray& body) {
  QByteArray out;
  for (qsizetype at = 0; at < body.size(); at += 1000) {
    const QByteArray piece = body.mid(at, 1000);
    out += QByteArray::number(piece.size(), 16) + (at == 0 ? ";name=value" : "") + "\r\n" + piece + "\r\n";
  }
  return out + "0\r\nX-Trailer: yes\r\n\r\n";
}

// Every way a station says it plays: the audio reaches the player whole and
// alone (no metadata, no chunk sizes, nothing after the body's end), the
// player's connection ends with the station's stream, and nothing is
// reported: an end is no failure of the relay's.
TEST(StreamRelay, EveryKindOfAnswerHandsThePlayerTheAudioAlone) {
  const QByteArray audio = QByteArray::fromStdString(FileBytes(100 * 1024));
  struct TCase {
    const char* What;
    QByteArray Answer;
    bool Close;  // the station closes after its answer
    QByteArray Type;
  };
  const TCase cases[] = {
      {"ICY", "ICY 200 OK\r\nicy-notice1:<BR>x<BR>\r\nicy-name:Night Owl\r\ncontent-type:audio/mpeg\r\n\r\n" + audio,
       true, "audio/mpeg"},
      {"ICY, metadata", "ICY 200 OK\r\nicy-name:Night Owl\r\nicy-metaint:1000\r\n\r\n" + WithMetadata(audio, 1000),
       true, ""},
      {"ICY, lines ended by LF", "ICY 200 OK\nContent-Type: audio/aacp\nicy-metaint: 7\n\n" + WithMetadata(audio, 7),
       true, "audio/aacp"},
      {"HTTP/1.0", "HTTP/1.0 200 OK\r\nContent-Type: audio/ogg\r\n\r\n" + audio, true, "audio/ogg"},
      {"a length", "HTTP/1.1 200 OK\r\nContent-Type: audio/ogg\r\nContent-Length: " +
                       QByteArray::number(audio.size()) + "\r\n\r\n" + audio + "after the end",
       false, "audio/ogg"},
      {"chunks", "HTTP/1.1 200 OK\r\nContent-Type: audio/ogg\r\nTransfer-Encoding: chunked\r\n\r\n" +
                     Chunked(audio) + "after the end",
       false, "audio/ogg"},
      {"chunks and metadata",
       "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\nicy-metaint:4096\r\n\r\n" + Chunked(WithMetadata(audio, 4096)),
       false, ""},
  };
  for (const TCase& c : cases) {
    TRawStation station(c.Answer, c.Close);
    QUrl local;
    int failed = 0, ended = 0;
    std::unique_ptr<TPlayerConnection> player;
    TStreamRelay relay(station.Url(), kPatienceMs, [&](const QUrl& url) {
      local = url;
      player = std::make_unique<TPlayerConnection>(url);
    }, [&failed] { ++failed; }, [&ended] { ++ended; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return player || failed > 0; }, kPatienceMs)) << c.What;
    ASSERT_TRUE(player) << c.What;
    ASSERT_TRUE(player->WaitForEnd()) << c.What;
    EXPECT_TRUE(player->Head().startsWith("HTTP/1.0 200 OK\r\n")) << c.What;
    EXPECT_TRUE(player->Head().contains("Connection: close\r\n")) << c.What;
    EXPECT_EQ(player->Head().contains("Content-Type: " + c.Type + "\r\n"), !c.Type.isEmpty()) << c.What;
    EXPECT_TRUE(player->Body() == audio) << c.What << ": " << player->Body().size() << " bytes";
    EXPECT_TRUE(QTest::qWaitFor([&ended] { return ended > 0; }, kPatienceMs)) << c.What;
    EXPECT_EQ(failed, 0) << c.What;
    // The station was asked as an HTTP client asks, for the audio alone.
    EXPECT_TRUE(station.Request().startsWith("GET /live HTTP/1.1\r\n")) << c.What;
    EXPECT_FALSE(station.Request().toLower().contains("icy-metadata")) << c.What;
  }
}

// A chunked stream reaches the player whole however the network cuts it:
// the station's answer comes in two writes, cut at every offset of its
// first two chunk-size lines and of the CR LF before and after each, and
// the stream ends where its last chunk says, told as an end.
TEST(StreamRelay, AChunkedStreamCutAtItsSizeLinesReachesThePlayerWhole) {
  const std::string audio = FileBytes(48 * 1024);
  TFakeReply answer = StationReply(200, ChunkedBody(audio, 0x1000), "audio/ogg");
  answer.Headers = "Transfer-Encoding: chunked\r\n";
  answer.NoLength = true;
  answer.ChunkGapMs = 50;
  for (const size_t cut : SizeLineCuts(0x1000)) {
    FakeWebServer station;
    answer.Cuts = {cut};
    station.SetReply(answer);
    int failed = 0, ended = 0;
    std::unique_ptr<TPlayerConnection> player;
    TStreamRelay relay(QUrl(QString::fromStdString(station.Url("/live"))), kPatienceMs,
                       [&player](const QUrl& url) { player = std::make_unique<TPlayerConnection>(url); },
                       [&failed] { ++failed; }, [&ended] { ++ended; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return failed + ended > 0; }, kPatienceMs)) << cut;
    EXPECT_EQ(failed, 0) << cut;
    EXPECT_EQ(ended, 1) << cut;
    EXPECT_TRUE(player) << "cut at " << cut << ": the player was offered nothing";
    if (!player) continue;
    ASSERT_TRUE(player->WaitForEnd()) << cut;
    EXPECT_TRUE(player->Body().toStdString() == audio) << "cut at " << cut << ": " << player->Body().size() << " bytes";
  }
}

// A head whose blank line is cut between two reads, wherever, is read
// whole: a head's end is looked for once in each read's new bytes and in
// the few before them.
TEST(StreamRelay, AHeadCutInItsBlankLineIsReadWhole) {
  const QByteArray audio = QByteArray::fromStdString(FileBytes(20 * 1024));
  for (const QByteArray& head : {QByteArray("HTTP/1.0 200 OK\r\nContent-Type: audio/ogg\r\n\r\n"),
                                QByteArray("ICY 200 OK\ncontent-type:audio/ogg\n\n")}) {
    for (qsizetype cut = head.size() - 4; cut < head.size(); ++cut) {
      TPacedStation station(head.left(cut), QList<QByteArray>{head.mid(cut) + audio});
      std::unique_ptr<TPlayerConnection> player;
      int failed = 0, ended = 0;
      TStreamRelay relay(station.Url(), kPatienceMs,
                         [&player](const QUrl& url) { player = std::make_unique<TPlayerConnection>(url); },
                         [&failed] { ++failed; }, [&ended] { ++ended; });
      ASSERT_TRUE(QTest::qWaitFor([&] { return failed + ended > 0; }, kPatienceMs)) << cut;
      ASSERT_TRUE(player) << head.toStdString() << cut;
      ASSERT_TRUE(player->WaitForEnd()) << cut;
      EXPECT_TRUE(player->Body() == audio) << head.toStdString() << cut << ": " << player->Body().size() << " bytes";
      EXPECT_TRUE(player->Head().contains("Content-Type: audio/ogg\r\n")) << cut;
      EXPECT_EQ(failed, 0) << cut;
      EXPECT_EQ(ended, 1) << cut;
    }
  }
}

// What is no answer of a station that plays is given up once, and nothing
// is offered the player: an error of either protocol, a status line of
// neither, a head without end, a redirect away from the web, or a body
// whose chunks are no chunks.
TEST(StreamRelay, WhatIsNoStationsAnswerIsGivenUp) {
  struct TCase {
    const char* What;
    QByteArray Answer;
  };
  const TCase cases[] = {
      {"ICY 404", "ICY 404 Resource Not Found\r\n\r\n"},
      {"HTTP 500", "HTTP/1.1 500 Internal Server Error\r\nContent-Length: 5\r\n\r\nerror"},
      {"no protocol", "SOURCE 200 OK\r\n\r\n" + QByteArray(64 * 1024, 'a')},
      {"no status", "ICY OK\r\n\r\n" + QByteArray(64 * 1024, 'a')},
      {"a head without end", "HTTP/1.0 200 OK\r\n" + QByteArray(TStreamRelay::MaxHeadBytes + 10, 'x')},
      {"away from the web", "HTTP/1.1 302 Found\r\nLocation: file:///etc/passwd\r\n\r\n"},
      {"no chunk", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\n" + QByteArray(64 * 1024, 'a')},
  };
  for (const TCase& c : cases) {
    TRawStation station(c.Answer, false);
    bool offered = false;
    int failed = 0;
    TStreamRelay relay(station.Url(), kPatienceMs, [&offered](const QUrl&) { offered = true; },
                       [&failed] { ++failed; }, [] { ADD_FAILURE() << "told of an end"; });
    ASSERT_TRUE(QTest::qWaitFor([&failed] { return failed > 0; }, kPatienceMs)) << c.What;
    QTest::qWait(50);
    EXPECT_EQ(failed, 1) << c.What;
    EXPECT_FALSE(offered) << c.What;
  }
}

// A station's redirect is followed, to a station that answers "ICY 200 OK",
// whether the redirect's connection stays open or closes with it.
TEST(StreamRelay, ARedirectLeadsToTheStation) {
  const QByteArray audio = QByteArray::fromStdString(FileBytes(40 * 1024));
  for (const bool close : {false, true}) {
    TRawStation icy("ICY 200 OK\r\nicy-metaint:512\r\n\r\n" + WithMetadata(audio, 512), true);
    TRawStation moved("HTTP/1.1 302 Found\r\nLocation: " + icy.Url(QStringLiteral("/stream")).toEncoded() +
                          "\r\nContent-Length: 0\r\n\r\n",
                      close);
    std::unique_ptr<TPlayerConnection> player;
    int failed = 0;
    TStreamRelay relay(moved.Url(), kPatienceMs,
                       [&player](const QUrl& url) { player = std::make_unique<TPlayerConnection>(url); },
                       [&failed] { ++failed; }, [] {});
    ASSERT_TRUE(QTest::qWaitFor([&] { return player || failed > 0; }, kPatienceMs)) << close;
    ASSERT_TRUE(player) << close;
    ASSERT_TRUE(player->WaitForEnd()) << close;
    EXPECT_TRUE(player->Body() == audio) << close;
    EXPECT_EQ(moved.Requests(), 1) << close;
    EXPECT_TRUE(icy.Request().startsWith("GET /stream HTTP/1.1\r\n")) << close;
    EXPECT_EQ(failed, 0) << close;
  }
}

// A station that redirects five times, each redirect's head dripping in
// over most of the silence allowance, is given up as a silent one: the
// allowance runs from the first request, and the station at the end of the
// redirects, which would play, is never asked.
TEST(StreamRelay, RedirectsWithDrippingHeadsAreGivenUpAsSilence) {
  constexpr int kSilenceMs = 1000;
  constexpr int kDrips = 6;  // a head comes whole after six gaps, within one allowance
  TRawStation end("ICY 200 OK\r\n\r\n" + QByteArray::fromStdString(FileBytes(40 * 1024)), true);
  std::vector<std::unique_ptr<TPacedStation>> redirects;
  QUrl next = end.Url();
  for (int i = 0; i < HttpMaxRedirects; ++i) {
    const QByteArray head = "HTTP/1.1 302 Found\r\nLocation: " + next.toEncoded() + "\r\nContent-Length: 0\r\n\r\n";
    QList<QByteArray> drips;
    const qsizetype drip = (head.size() + kDrips - 1) / kDrips;
    for (qsizetype at = 0; at < head.size(); at += drip) drips << head.mid(at, drip);
    redirects.push_back(std::make_unique<TPacedStation>(QByteArray(), drips, false));
    next = redirects.back()->Url();
  }
  bool offered = false;
  int failed = 0;
  TStreamRelay relay(next, kSilenceMs, [&offered](const QUrl&) { offered = true; }, [&failed] { ++failed; }, [] {});
  ASSERT_TRUE(QTest::qWaitFor([&] { return failed > 0 || offered; }, kPatienceMs));
  QTest::qWait(50);
  EXPECT_EQ(failed, 1);
  EXPECT_FALSE(offered);
  EXPECT_EQ(end.Requests(), 0);
}

}  // namespace
