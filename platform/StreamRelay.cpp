#include "platform/StreamRelay.h"

#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <utility>

namespace {

// Lives on the relay's thread: the station's reply, the local server and
// the one player connection it serves.
class TRelayWorker : public QObject {
 public:
  TRelayWorker(QObject* owner, QUrl station, int silenceMs, std::function<void(const QUrl&)> ready,
               std::function<void()> failed)
      : owner_(owner), station_(std::move(station)), silenceMs_(silenceMs), ready_(std::move(ready)),
        failed_(std::move(failed)) {}

  void Start() {
    server_ = new QTcpServer(this);
    if (!server_->listen(QHostAddress::LocalHost, 0)) return Fail();
    connect(server_, &QTcpServer::newConnection, this, [this] { OnPlayer(); });
    auto* manager = new QNetworkAccessManager(this);
    QNetworkRequest request(station_);
    request.setTransferTimeout(silenceMs_);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setMaximumRedirectsAllowed(5);
    reply_ = manager->get(request);
    connect(reply_, &QNetworkReply::readyRead, this, [this] { OnData(); });
    connect(reply_, &QNetworkReply::finished, this, [this] { OnFinished(); });
  }

 private:
  void OnData() {
    if (gaveUp_) return;
    const int status = reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status < 200 || status > 299) return Fail();
    waiting_ += reply_->readAll();
    if (waiting_.size() > TStreamRelay::MaxWaitingBytes) return Fail();
    if (!offered_ && waiting_.size() >= TStreamRelay::FirstBytes) Offer();
    Flush();
  }

  void OnFinished() {
    if (gaveUp_) return;
    if (reply_->error() != QNetworkReply::NoError) return Fail();
    OnData();
    if (gaveUp_) return;
    ended_ = true;
    if (!offered_) {
      if (waiting_.isEmpty()) return Fail();
      Offer();
    }
    Flush();
  }

  void Offer() {
    offered_ = true;
    const QUrl local(QStringLiteral("http://127.0.0.1:%1/stream").arg(server_->serverPort()));
    QMetaObject::invokeMethod(owner_, [ready = ready_, local] { ready(local); }, Qt::QueuedConnection);
  }

  // One player: a second connection, or one after the stream was given up,
  // is closed at once.
  void OnPlayer() {
    while (QTcpSocket* socket = server_->nextPendingConnection()) {
      if (player_ || gaveUp_) {
        socket->abort();
        socket->deleteLater();
        continue;
      }
      player_ = socket;
      connect(socket, &QTcpSocket::readyRead, this, [this] { OnRequest(); });
      connect(socket, &QTcpSocket::bytesWritten, this, [this] { Flush(); });
      // The player let go of the stream: nobody listens any more.
      connect(socket, &QTcpSocket::disconnected, this, [this] {
        gaveUp_ = true;
        if (reply_ && reply_->isRunning()) reply_->abort();
      });
    }
  }

  // The player's request is read to its blank line and answered once.
  void OnRequest() {
    request_ += player_->readAll();
    if (answered_) return;
    if (!request_.contains("\r\n\r\n")) {
      if (request_.size() > 16 * 1024) player_->abort();
      return;
    }
    answered_ = true;
    QByteArray head = "HTTP/1.0 200 OK\r\n";
    const QByteArray type = reply_->header(QNetworkRequest::ContentTypeHeader).toByteArray();
    if (!type.isEmpty() && !type.contains('\r') && !type.contains('\n')) head += "Content-Type: " + type + "\r\n";
    player_->write(head + "\r\n");
    Flush();
  }

  void Flush() {
    if (!player_ || !answered_) return;
    if (!waiting_.isEmpty()) {
      player_->write(waiting_);
      waiting_.clear();
    }
    if (player_->bytesToWrite() > TStreamRelay::MaxWaitingBytes) return Fail();
    if (ended_ && player_->bytesToWrite() == 0) player_->disconnectFromHost();
  }

  // The station failed, went silent or sent more than a player takes: the
  // player's connection ends, and the owner is told once.
  void Fail() {
    if (gaveUp_) return;
    gaveUp_ = true;
    if (reply_ && reply_->isRunning()) reply_->abort();
    if (player_) player_->abort();
    QMetaObject::invokeMethod(owner_, [failed = failed_] { failed(); }, Qt::QueuedConnection);
  }

  QObject* const owner_;
  const QUrl station_;
  const int silenceMs_;
  const std::function<void(const QUrl&)> ready_;
  const std::function<void()> failed_;
  QTcpServer* server_ = nullptr;
  QNetworkReply* reply_ = nullptr;
  QTcpSocket* player_ = nullptr;
  QByteArray waiting_, request_;
  bool offered_ = false, answered_ = false, ended_ = false, gaveUp_ = false;
};

}  // namespace

TStreamRelay::TStreamRelay(const QUrl& station, int silenceMs, std::function<void(const QUrl&)> ready,
                           std::function<void()> failed)
    : thread_(new QThread) {
  thread_->setObjectName(QStringLiteral("StreamRelay"));
  auto* worker = new TRelayWorker(this, station, silenceMs, std::move(ready), std::move(failed));
  worker->moveToThread(thread_);
  // Its sockets go on the thread they live on, as it ends.
  connect(thread_, &QThread::finished, worker, &QObject::deleteLater, Qt::DirectConnection);
  thread_->start();
  QMetaObject::invokeMethod(worker, [worker] { worker->Start(); }, Qt::QueuedConnection);
}

TStreamRelay::~TStreamRelay() {
  thread_->quit();
  thread_->wait();
  delete thread_;
}
