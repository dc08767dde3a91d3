// The relay between a web station and the media player: what the station
// sends reaches the player's connection whole; a station that fails, or
// falls silent before or after its first bytes, is given up and reported
// once, and the player's connection ends with it.
#include <gtest/gtest.h>

#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QThread>
#include <memory>
#include <string>
#include <utility>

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
  int failed = 0;
  TStreamRelay relay(QUrl(QString::fromStdString(station.Url("/tune.ogg"))), kPatienceMs,
                     [&local](const QUrl& url) { local = url; }, [&failed] { ++failed; });
  ASSERT_TRUE(QTest::qWaitFor([&local] { return !local.isEmpty(); }, kPatienceMs));
  EXPECT_EQ(local.host(), QStringLiteral("127.0.0.1"));
  ASSERT_EQ(station.Requests().size(), 1u);
  EXPECT_EQ(station.Requests()[0].Path, "/tune.ogg");

  TPlayerConnection player(local);
  ASSERT_TRUE(player.WaitForEnd());
  EXPECT_TRUE(player.Head().startsWith("HTTP/1.0 200 OK\r\n"));
  EXPECT_TRUE(player.Head().contains("Content-Type: audio/ogg\r\n"));
  EXPECT_EQ(player.Body().toStdString(), tune);
  // A second player is turned away: the stream was the first one's.
  TPlayerConnection second(local);
  ASSERT_TRUE(second.WaitForEnd());
  EXPECT_TRUE(second.Body().isEmpty());
  EXPECT_EQ(failed, 0);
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
    int failed = 0;
    std::unique_ptr<TPlayerConnection> player;
    TStreamRelay relay(c.Url, kSilenceMs, [&](const QUrl& url) {
      local = url;
      player = std::make_unique<TPlayerConnection>(url);
    }, [&failed] { ++failed; });
    ASSERT_TRUE(QTest::qWaitFor([&failed] { return failed > 0; }, kPatienceMs)) << c.Url.toString().toStdString();
    EXPECT_EQ(!local.isEmpty(), c.Offered) << c.Url.toString().toStdString();
    if (c.Offered) {
      // The player had the first bytes, and then its connection ended.
      ASSERT_TRUE(player->WaitForEnd());
      EXPECT_GE(player->Body().size(), TStreamRelay::FirstBytes);
    }
    QTest::qWait(50);
    EXPECT_EQ(failed, 1) << c.Url.toString().toStdString();
  }
}

// Nothing is told after the relay is gone, even what was on its way.
TEST(StreamRelay, NothingIsToldOnceTheRelayIsGone) {
  FakeWebServer station;
  station.SetReply(StationReply(200, FileBytes(64 * 1024), "audio/ogg"));
  int told = 0;
  {
    TStreamRelay relay(QUrl(QString::fromStdString(station.Url("/tune.ogg"))), kPatienceMs,
                       [&told](const QUrl&) { ++told; }, [&told] { ++told; });
    ASSERT_TRUE(QTest::qWaitFor([&station] { return !station.Requests().empty(); }, kPatienceMs));
    // The station's bytes go on arriving at the relay's thread, whose news
    // waits for this thread's event loop, which does not run meanwhile.
    QThread::msleep(300);
  }
  QTest::qWait(100);
  EXPECT_EQ(told, 0);
}

}  // namespace
