#include "platform/StreamRelay.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QElapsedTimer>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <cstring>
#include <optional>
#include <utility>

#include "platform/Http.h"
#include "platform/HttpWire.h"

namespace {

// What the station says before its body.
struct TStationHead {
  int Status = 0;
  QByteArray ContentType, Location;
  bool Chunked = false;
  qint64 Length = -1;   // the body's length, -1 when not said
  qint64 MetaInt = 0;   // audio bytes between two metadata blocks, 0 for none
  qint64 BytesPerSecond = 0;  // the rate the station says its audio has, 0 when not said
};

// The head without its blank line: a status line "HTTP/1.x NNN ..." or the
// older stream protocol's "ICY NNN ...", then header lines, each ended by
// CR LF or a lone LF. Nothing when the status line is neither.
std::optional<TStationHead> ParseHead(const QByteArray& head) {
  QList<QByteArray> lines = head.split('\n');
  for (QByteArray& line : lines)
    if (line.endsWith('\r')) line.chop(1);
  const QList<QByteArray> status = lines.value(0).simplified().split(' ');
  const QByteArray protocol = status.value(0);
  if (!protocol.startsWith("HTTP/1.") && protocol != "ICY") return std::nullopt;
  const QByteArray code = status.value(1);
  bool ok = false;
  TStationHead result;
  result.Status = code.size() == 3 ? code.toInt(&ok) : 0;
  if (!ok) return std::nullopt;
  for (qsizetype i = 1; i < lines.size(); ++i) {
    const qsizetype colon = lines[i].indexOf(':');
    if (colon <= 0) continue;
    const QByteArray name = lines[i].left(colon).trimmed().toLower();
    const QByteArray value = lines[i].mid(colon + 1).trimmed();
    if (name == "content-type") {
      result.ContentType = value;
    } else if (name == "location") {
      result.Location = value;
    } else if (name == "transfer-encoding") {
      result.Chunked = value.toLower().contains("chunked");
    } else if (name == "content-length") {
      const qint64 n = value.toLongLong(&ok);
      result.Length = ok && n >= 0 ? n : -1;
    } else if (name == "icy-metaint") {
      const qint64 n = value.toLongLong(&ok);
      result.MetaInt = ok && n > 0 ? n : 0;
    } else if (name == "icy-br") {
      // Kilobits a second; some stations give a list ("128,128").
      const qint64 n = value.split(',').value(0).trimmed().toLongLong(&ok);
      result.BytesPerSecond = ok && n > 0 && n <= 100000 ? n * 1000 / 8 : 0;
    }
  }
  return result;
}

// An MPEG audio frame header (layers I to III, MPEG 1, 2 and 2.5): its
// bit rate in bits a second and the frame's length in bytes, or nothing
// when the four bytes at data are no such header.
struct TMpegFrame {
  qint64 BitRate = 0;
  qint64 Length = 0;
  int Kind = 0;  // version, layer and sample rate: alike in every frame of a stream
  bool Mono = false, Mpeg1 = false;
};

std::optional<TMpegFrame> MpegFrameAt(const unsigned char* h) {
  if (h[0] != 0xFF || (h[1] & 0xE0) != 0xE0) return std::nullopt;
  const int version = (h[1] >> 3) & 3;  // 0 MPEG 2.5, 2 MPEG 2, 3 MPEG 1
  const int layer = 4 - ((h[1] >> 1) & 3);  // 1..3; 4 is reserved
  const int rateIndex = h[2] >> 4;
  const int sampleIndex = (h[2] >> 2) & 3;
  if (version == 1 || layer == 4 || rateIndex == 0 || rateIndex == 15 || sampleIndex == 3) return std::nullopt;
  static constexpr int kRates[5][15] = {
      {0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448},  // MPEG 1, layer I
      {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384},     // MPEG 1, layer II
      {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320},      // MPEG 1, layer III
      {0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256},     // MPEG 2 and 2.5, layer I
      {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160},          // MPEG 2 and 2.5, layers II, III
  };
  static constexpr int kSampleRates[3] = {44100, 48000, 32000};
  const bool mpeg1 = version == 3;
  const int table = mpeg1 ? layer - 1 : (layer == 1 ? 3 : 4);
  const qint64 bitRate = kRates[table][rateIndex] * 1000LL;
  const qint64 sampleRate = kSampleRates[sampleIndex] >> (mpeg1 ? 0 : version == 2 ? 1 : 2);
  const qint64 padding = (h[2] >> 1) & 1;
  TMpegFrame frame;
  frame.BitRate = bitRate;
  if (layer == 1)
    frame.Length = (12 * bitRate / sampleRate + padding) * 4;
  else
    frame.Length = (layer == 3 && !mpeg1 ? 72 : 144) * bitRate / sampleRate + padding;
  frame.Kind = (h[1] & 0x1E) << 8 | (h[2] & 0x0C);
  frame.Mono = (h[3] >> 6) == 3;
  frame.Mpeg1 = mpeg1;
  return frame;
}

// Whether the frame at h (whole in the data) is an encoder's tag (Xing,
// Info or VBRI) rather than sound: such a frame is written at whatever bit
// rate holds the tag, often far above the stream's own.
bool IsTagFrame(const unsigned char* h, const TMpegFrame& frame) {
  const auto holds = [&](qint64 at, const char* tag) {
    return at + 4 <= frame.Length && std::memcmp(h + at, tag, 4) == 0;
  };
  // The Xing and Info tags follow the side information, the VBRI tag 32 bytes after the header.
  const qint64 sideInfo = frame.Mpeg1 ? (frame.Mono ? 17 : 32) : (frame.Mono ? 9 : 17);
  return holds(4 + sideInfo, "Xing") || holds(4 + sideInfo, "Info") || holds(36, "VBRI");
}

// The audio of a body whose station puts metadata between it: every
// interval bytes of audio, a length byte and sixteen times that many bytes
// of metadata.
class TMetadataStripper {
 public:
  explicit TMetadataStripper(qint64 interval) : interval_(interval), audioLeft_(interval) {}
  void Take(const QByteArray& body, QByteArray& audio) {
    qsizetype at = 0;
    while (at < body.size()) {
      if (audioLeft_ > 0) {
        const qsizetype n = static_cast<qsizetype>(std::min<qint64>(audioLeft_, body.size() - at));
        audio += body.mid(at, n);
        at += n;
        audioLeft_ -= n;
      } else if (metaLeft_ < 0) {
        metaLeft_ = 16 * static_cast<unsigned char>(body[at++]);
      } else {
        const qsizetype n = static_cast<qsizetype>(std::min<qint64>(metaLeft_, body.size() - at));
        at += n;
        metaLeft_ -= n;
      }
      if (audioLeft_ == 0 && metaLeft_ == 0) {
        metaLeft_ = -1;
        audioLeft_ = interval_;
      }
    }
  }

 private:
  const qint64 interval_;
  qint64 audioLeft_;
  qint64 metaLeft_ = -1;  // -1: the length byte comes next
};

// Lives on the relay's thread: the station's connection, the local server
// and the one player connection it serves.
class TRelayWorker : public QObject {
 public:
  TRelayWorker(QObject* owner, QUrl station, int silenceMs, std::function<void(const QUrl&)> ready,
               std::function<void()> failed, std::function<void()> ended)
      : owner_(owner), start_(std::move(station)), silenceMs_(silenceMs), ready_(std::move(ready)),
        failed_(std::move(failed)), ended_(std::move(ended)) {}

  void Start() {
    server_ = new QTcpServer(this);
    if (!server_->listen(QHostAddress::LocalHost, 0)) return Fail();
    connect(server_, &QTcpServer::newConnection, this, [this] { OnPlayer(); });
    silence_ = new QTimer(this);
    silence_->setSingleShot(true);
    silence_->setInterval(silenceMs_);
    connect(silence_, &QTimer::timeout, this, [this] { Fail(); });
    startWait_ = new QTimer(this);
    startWait_->setSingleShot(true);
    connect(startWait_, &QTimer::timeout, this, [this] {
      if (!gaveUp_ && !offered_ && !stationEnded_) OfferWhenEnough();
    });
    // From the first request on, across every redirect: a station whose
    // redirects come slowly is as silent as one that says nothing.
    silence_->start();
    Ask(start_);
  }

 private:
  // ---- The station ----------------------------------------------------------

  void Ask(const QUrl& url) {
    if (!IsWebUrl(url)) return Fail();
    url_ = url;
    head_.reset();
    in_.clear();
    headLooked_ = 0;
    sound_ = 0;
    station_ = NewHttpSocket(url, this);
    if (!station_) return Fail();
    // Dropped, a connection tells nothing more (DropStation).
    connect(station_, &QTcpSocket::readyRead, this, [this] { OnStationData(); });
    connect(station_, &QTcpSocket::disconnected, this, [this] { OnStationClosed(); });
    connect(station_, &QAbstractSocket::errorOccurred, this, [this](QAbstractSocket::SocketError error) {
      // A close is an end, which the disconnection tells.
      if (error != QAbstractSocket::RemoteHostClosedError) Fail();
    });
    StartHttpConnection(station_, url, this, [this] { station_->write(HttpGetRequest(url_)); });
  }

  // Only audio counts against the silence: the head's bytes, however many,
  // play nothing (TakeBody restarts the allowance).
  void OnStationData() {
    if (gaveUp_ || stationEnded_) return;
    in_ += station_->readAll();
    if (!head_) {
      const qsizetype end = HttpHeadEnd(in_, headLooked_);
      if (end < 0) {
        headLooked_ = in_.size();
        if (in_.size() > TStreamRelay::MaxHeadBytes) Fail();
        return;
      }
      head_ = ParseHead(in_.left(end));
      in_.remove(0, end);
      if (!head_) return Fail();
      if (IsRedirectStatus(head_->Status)) return Redirect();
      if (head_->Status < 200 || head_->Status > 299) return Fail();
      bodyLeft_ = head_->Chunked ? -1 : head_->Length;
      dechunker_ = THttpDechunker();
      stripper_.reset();
      if (head_->MetaInt > 0) stripper_.emplace(head_->MetaInt);
    }
    if (!TakeBody()) return;
    if (waiting_.size() > TStreamRelay::MaxWaitingBytes) return Fail();
    if (!offered_) OfferWhenEnough();
    Flush();
  }

  // The player is offered the stream once it has enough to start on: the
  // first bytes, or a few seconds of sound at the stream's rate (as the
  // station says it, or as its MP3 frames do); a stream of no known rate
  // has sent for those seconds since its first audio, at least as thin a
  // stream as still counts as sound.
  void OfferWhenEnough() {
    // Nothing has gone out yet: what waits is all the audio that came.
    const qint64 audio = waiting_.size();
    if (audio == 0) return;
    if (audio >= TStreamRelay::FirstBytes) return Offer();
    qint64 rate = head_ ? head_->BytesPerSecond : 0;
    if (rate == 0 && mpegRate_ == 0 && probed_ < audio && probed_ < kProbeBytes) {
      probed_ = std::min<qint64>(audio, kProbeBytes);
      mpegRate_ = TStreamRelay::MpegBytesPerSecond(waiting_.left(static_cast<qsizetype>(probed_)));
    }
    if (rate == 0) rate = mpegRate_;
    if (rate > 0) {
      if (audio >= TStreamRelay::StartBytes(rate)) Offer();
      return;
    }
    const qint64 waitMs = TStreamRelay::StartSeconds * 1000LL;
    if (!firstAudio_.isValid()) {
      firstAudio_.start();
      startWait_->start(static_cast<int>(waitMs));
      return;
    }
    if (firstAudio_.elapsed() >= waitMs && audio >= TStreamRelay::StartBytes(0)) Offer();
  }

  // The body's bytes in in_ become audio for the player; the end of the
  // body ends the stream. False when the stream was given up or ended.
  bool TakeBody() {
    QByteArray body;
    bool complete = false;
    if (head_->Chunked) {
      if (!dechunker_.Take(in_, body)) {
        Fail();
        return false;
      }
      complete = dechunker_.Done();
    } else if (bodyLeft_ >= 0) {
      const qsizetype n = static_cast<qsizetype>(std::min<qint64>(bodyLeft_, in_.size()));
      body = in_.left(n);
      bodyLeft_ -= n;
      complete = bodyLeft_ == 0;
    } else {
      body = in_;
    }
    // All was taken: the dechunker keeps a line cut between two reads for
    // the next; what is left follows the body's end.
    in_.clear();
    const qsizetype before = waiting_.size();
    if (stripper_)
      stripper_->Take(body, waiting_);
    else
      waiting_ += body;
    HeardSound(waiting_.size() - before);
    if (!complete) return true;
    StationEnded();
    return false;
  }

  // The allowance starts anew once the audio since its last start is enough
  // to play for as long as it lasts; a trickle never gets there.
  void HeardSound(qint64 bytes) {
    sound_ += bytes;
    if (sound_ < TStreamRelay::SoundBytesPerAllowance(silenceMs_)) return;
    sound_ = 0;
    silence_->start();
  }

  void Redirect() {
    const QUrl next = head_->Location.isEmpty() ? QUrl() : url_.resolved(QUrl::fromEncoded(head_->Location));
    if (++redirects_ > HttpMaxRedirects || !IsWebRedirect(url_, next)) return Fail();
    DropStation();
    Ask(next);
  }

  void OnStationClosed() {
    if (gaveUp_ || stationEnded_) return;
    // What came with the close is read first: the body's end, or a
    // redirect, which asks anew.
    const QTcpSocket* closed = station_;
    OnStationData();
    if (gaveUp_ || stationEnded_ || station_ != closed) return;
    if (!head_) return Fail();
    StationEnded();
  }

  // The station's stream is over: the player gets the rest, and then its
  // connection ends too, and the owner is told.
  void StationEnded() {
    stationEnded_ = true;
    silence_->stop();
    DropStation();
    if (!offered_) {
      if (waiting_.isEmpty()) return Fail();
      Offer();
    }
    Flush();
  }

  void DropStation() {
    QTcpSocket* socket = std::exchange(station_, nullptr);
    if (!socket) return;
    socket->disconnect(this);
    socket->abort();
    socket->deleteLater();
  }

  // ---- The player -----------------------------------------------------------

  void Offer() {
    offered_ = true;
    startWait_->stop();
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
        silence_->stop();
        DropStation();
      });
    }
  }

  // The player's request is read to its blank line and answered once; the
  // answer's end is the connection's end, as the station's is.
  void OnRequest() {
    request_ += player_->readAll();
    if (answered_) return;
    if (!request_.contains("\r\n\r\n")) {
      if (request_.size() > 16 * 1024) player_->abort();
      return;
    }
    answered_ = true;
    QByteArray head = "HTTP/1.0 200 OK\r\n";
    const QByteArray type = head_ ? head_->ContentType : QByteArray();
    if (!type.isEmpty() && !type.contains('\r') && !type.contains('\n')) head += "Content-Type: " + type + "\r\n";
    player_->write(head + "Connection: close\r\n\r\n");
    Flush();
  }

  void Flush() {
    if (!player_ || !answered_) return;
    if (!waiting_.isEmpty()) {
      player_->write(waiting_);
      waiting_.clear();
    }
    if (player_->bytesToWrite() > TStreamRelay::MaxWaitingBytes) return Fail();
    if (stationEnded_ && !toldEnded_ && !gaveUp_ && player_->bytesToWrite() == 0) {
      toldEnded_ = true;
      player_->disconnectFromHost();
      QMetaObject::invokeMethod(owner_, [ended = ended_] { ended(); }, Qt::QueuedConnection);
    }
  }

  // The station failed, went silent or sent more than a player takes: the
  // player's connection ends, and the owner is told once.
  void Fail() {
    if (gaveUp_) return;
    gaveUp_ = true;
    if (silence_) silence_->stop();
    DropStation();
    if (player_) player_->abort();
    QMetaObject::invokeMethod(owner_, [failed = failed_] { failed(); }, Qt::QueuedConnection);
  }

  QObject* const owner_;
  const QUrl start_;
  const int silenceMs_;
  const std::function<void(const QUrl&)> ready_;
  const std::function<void()> failed_;
  const std::function<void()> ended_;
  QTcpServer* server_ = nullptr;
  QTimer* silence_ = nullptr;
  // The station: the address asked now, its connection, what came and is
  // not read yet, its head once whole, and how its body is read.
  QUrl url_;
  QTcpSocket* station_ = nullptr;
  QByteArray in_;
  qsizetype headLooked_ = 0;  // of in_, looked at for the head's end and holding none
  std::optional<TStationHead> head_;
  qint64 bodyLeft_ = -1;
  THttpDechunker dechunker_;
  std::optional<TMetadataStripper> stripper_;
  int redirects_ = 0;
  qint64 sound_ = 0;  // audio since the silence allowance last started
  // Until the player is offered the stream: how much of its first audio
  // was looked at for MP3 frames, the rate they gave, when its first audio
  // came, and the wait for a stream of no known rate.
  static constexpr qint64 kProbeBytes = 8 * 1024;
  qint64 probed_ = 0, mpegRate_ = 0;
  QElapsedTimer firstAudio_;
  QTimer* startWait_ = nullptr;
  QTcpSocket* player_ = nullptr;
  QByteArray waiting_, request_;
  bool offered_ = false, answered_ = false, stationEnded_ = false, toldEnded_ = false, gaveUp_ = false;
};

}  // namespace

qint64 TStreamRelay::MpegBytesPerSecond(const QByteArray& data) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(data.constData());
  const qint64 size = data.size();
  for (qint64 at = 0; at + 4 <= size; ++at) {
    const std::optional<TMpegFrame> frame = MpegFrameAt(bytes + at);
    if (!frame || at + frame->Length + 4 > size) continue;
    const std::optional<TMpegFrame> next = MpegFrameAt(bytes + at + frame->Length);
    if (!next || next->Kind != frame->Kind) continue;
    // The frames follow each other from here: the first sound frame of
    // them that the data holds whole gives the rate.
    for (std::optional<TMpegFrame> f = frame; f && f->Kind == frame->Kind && at + f->Length + 4 <= size;
         at += f->Length, f = MpegFrameAt(bytes + at)) {
      if (!IsTagFrame(bytes + at, *f)) return f->BitRate / 8;
    }
    return 0;
  }
  return 0;
}

TStreamRelay::TStreamRelay(const QUrl& station, int silenceMs, std::function<void(const QUrl&)> ready,
                           std::function<void()> failed, std::function<void()> ended)
    : thread_(new QThread) {
  thread_->setObjectName(QStringLiteral("StreamRelay"));
  auto* worker =
      new TRelayWorker(this, station, silenceMs, std::move(ready), std::move(failed), std::move(ended));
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
