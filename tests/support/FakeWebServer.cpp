#include "tests/support/FakeWebServer.h"

#include <QCoreApplication>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <cctype>
#include <deque>
#include <memory>
#include <stdexcept>

namespace {

// Casts to unsigned char because std::tolower on a negative char is undefined; header names are
// stored and looked up in this lowercase form.
std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Strips only spaces and tabs, the whitespace allowed around a header value.
std::string Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return std::string(s);
}

// Any status not listed still gets a well-formed status line, with the reason "Status".
const char* Reason(int status) {
  switch (status) {
    case 200: return "OK";
    case 206: return "Partial Content";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    default: return "Status";
  }
}

}  // namespace

// Case-insensitive because stored names are lowercased; a missing header and an empty one both
// give "".
std::string TFakeRequest::Header(std::string_view name) const {
  const auto it = Headers.find(Lower(name));
  return it == Headers.end() ? std::string() : it->second;
}

// The comma expression runs EnsureQtApp before the QTcpServer is built; port 0 lets the system
// choose a free port, read back by Port.
FakeWebServer::FakeWebServer() : server_((EnsureQtApp(), new QTcpServer(this))) {
  if (!server_->listen(QHostAddress::LocalHost, 0)) throw std::runtime_error("fake web server cannot listen");
  connect(server_, &QTcpServer::newConnection, this, &FakeWebServer::OnConnection);
}

FakeWebServer::~FakeWebServer() {
  // The sockets go first, silently: nothing may call back into this server
  // while its members are taken apart.
  const auto open = std::move(pending_);
  // A moved-from map is only valid, not surely empty; clear makes it so.
  pending_.clear();
  for (const auto& [socket, data] : open) {
    // Dropping this server's connections first keeps the disconnected lambda, which erases from
    // pending_ and calls deleteLater, from running during abort.
    socket->disconnect(this);
    socket->abort();
    delete socket;
  }
  server_->close();
}

uint16_t FakeWebServer::Port() const { return server_->serverPort(); }

std::string FakeWebServer::Url(std::string_view path) const {
  return "http://127.0.0.1:" + std::to_string(Port()) + std::string(path);
}

void FakeWebServer::SetReply(TFakeReply reply) { default_ = std::move(reply); }
void FakeWebServer::SetReplyFor(const std::string& path, TFakeReply reply) { byPath_[path] = std::move(reply); }
void FakeWebServer::QueueReply(TFakeReply reply) { queue_.push_back(std::move(reply)); }
// Clearing the path map and queue makes ReplyFor fall through to the default for every later
// request.
void FakeWebServer::SetNeverAnswer() {
  default_.NeverAnswer = true;
  byPath_.clear();
  queue_.clear();
}

void FakeWebServer::AnswerTheSilent(const TFakeReply& reply) {
  // The list is taken out first, so each silent socket is answered at most once; QPointer skips
  // sockets already deleted after their client closed.
  const auto silent = std::move(silent_);
  silent_.clear();
  for (const QPointer<QTcpSocket>& socket : silent)
    if (socket) Answer(socket, reply);
}

void FakeWebServer::OnConnection() {
  while (QTcpSocket* socket = server_->nextPendingConnection()) {
    socket->setParent(this);
    // operator[] creates the empty buffer that OnReadable appends to.
    pending_[socket];
    connect(socket, &QTcpSocket::readyRead, this, [this, socket] { OnReadable(socket); });
    connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
      pending_.erase(socket);
      socket->deleteLater();
    });
  }
}

TFakeReply FakeWebServer::ReplyFor(const TFakeRequest& request) {
  // Queued replies are one-shot and beat everything else; path matches ignore the query, so
  // "/a?x=1" uses the reply for "/a".
  if (!queue_.empty()) {
    TFakeReply r = std::move(queue_.front());
    queue_.pop_front();
    return r;
  }
  const std::string path = request.Path.substr(0, request.Path.find('?'));
  const auto it = byPath_.find(path);
  return it != byPath_.end() ? it->second : default_;
}

void FakeWebServer::OnReadable(QTcpSocket* socket) {
  std::string& data = pending_[socket];
  const QByteArray chunk = socket->readAll();
  data.append(chunk.constData(), static_cast<size_t>(chunk.size()));
  const size_t headEnd = data.find("\r\n\r\n");
  if (headEnd == std::string::npos) return;

  TFakeRequest request;
  const std::string head = data.substr(0, headEnd);
  size_t lineEnd = head.find("\r\n");
  const std::string first = head.substr(0, lineEnd);
  // For "GET /x HTTP/1.1": sp1 = 3, sp2 = 6, so Path = substr(4, 2) = "/x".
  const size_t sp1 = first.find(' ');
  const size_t sp2 = first.find(' ', sp1 + 1);
  request.Method = first.substr(0, sp1);
  request.Path = first.substr(sp1 + 1, sp2 - sp1 - 1);
  // Every line after the first; lines without a colon are skipped, and a repeated name keeps its
  // last value.
  while (lineEnd != std::string::npos) {
    const size_t start = lineEnd + 2;
    lineEnd = head.find("\r\n", start);
    const std::string line = head.substr(start, lineEnd == std::string::npos ? std::string::npos : lineEnd - start);
    const size_t colon = line.find(':');
    if (colon != std::string::npos) request.Headers[Lower(Trim(line.substr(0, colon)))] = Trim(line.substr(colon + 1));
  }
  const std::string lengthText = request.Header("content-length");
  const size_t length = lengthText.empty() ? 0 : std::stoul(lengthText);
  // With a 40-byte head and Content-Length 5, handling waits until 40 + 4 + 5 = 49 bytes have
  // arrived.
  if (data.size() < headEnd + 4 + length) return;  // the body is still coming
  request.Body = data.substr(headEnd + 4, length);
  data.erase(0, headEnd + 4 + length);

  // Every complete request is recorded and reported before its reply is chosen, including those
  // never answered.
  requests_.push_back(request);
  if (onRequest_) onRequest_(request);
  const TFakeReply reply = ReplyFor(request);
  if (reply.NeverAnswer) {
    silent_.push_back(socket);
    return;
  }
  if (reply.DelayMs == 0) {
    Answer(socket, reply);
    return;
  }
  // By a timer that lives and dies with the socket: a client that gave up
  // and closed takes it along. A precise one: a coarse timer may fire early.
  QTimer::singleShot(reply.DelayMs, Qt::PreciseTimer, socket, [socket, reply] { Answer(socket, reply); });
}

void FakeWebServer::Answer(QTcpSocket* socket, const TFakeReply& reply) {
  // reply.Headers goes in verbatim, so each of its lines must carry its own CR LF; SaidLength can
  // announce a length other than the body's.
  std::string out = "HTTP/1.1 " + std::to_string(reply.Status) + " " + Reason(reply.Status) + "\r\n";
  out += "Content-Type: " + reply.ContentType + "\r\n";
  if (reply.Status >= 300 && reply.Status < 400)
    out += "Location: " + (reply.Location.empty() ? "http://127.0.0.1:1/elsewhere" : reply.Location) + "\r\n";
  out += reply.Headers;
  if (!reply.EndlessBody && !reply.NoLength)
    out += "Content-Length: " +
           std::to_string(reply.SaidLength >= 0 ? static_cast<size_t>(reply.SaidLength) : reply.Body.size()) + "\r\n";
  out += "Connection: close\r\n\r\n";
  if (reply.EndlessBody) {
    out += reply.Body;
    socket->write(out.data(), static_cast<qint64>(out.size()));
    // More whenever the last piece has left.
    const auto more = [socket] {
      // Adding a block only when Qt's buffer is empty keeps one 64 KiB block queued at most; this
      // reply never disconnects.
      if (socket->bytesToWrite() == 0) socket->write(QByteArray(64 * 1024, 'x'));
    };
    QObject::connect(socket, &QTcpSocket::bytesWritten, socket, more);
    more();
    return;
  }
  if (reply.ChunkBytes == 0 && reply.Cuts.empty()) {
    out += reply.Body;
    socket->write(out.data(), static_cast<qint64>(out.size()));
    // disconnectFromHost closes only after the pending bytes are written.
    socket->disconnectFromHost();
    return;
  }
  // The pieces, the first of them at once.
  auto pieces = std::make_shared<std::deque<std::string>>();
  // Cuts are ascending body offsets: Cuts {3, 5} on "abcdefg" gives "abc", "de", "fg", with the
  // head joined to the first piece.
  if (!reply.Cuts.empty()) {
    size_t at = 0;
    for (const size_t cut : reply.Cuts) {
      pieces->push_back(reply.Body.substr(at, cut - at));
      at = cut;
    }
    pieces->push_back(reply.Body.substr(at));
    pieces->front().insert(0, out);
  } else {
    // ChunkBytes is nonzero here, since zero with no cuts returned above. With ChunkBytes 4 and a
    // 10-byte body without TrickleHead, the pieces are head, 4, 4, 2; with TrickleHead the head
    // itself is cut into 4-byte pieces.
    const std::string all = reply.TrickleHead ? out + reply.Body : reply.Body;
    if (!reply.TrickleHead) pieces->push_back(out);
    for (size_t at = 0; at < all.size(); at += reply.ChunkBytes) pieces->push_back(all.substr(at, reply.ChunkBytes));
  }
  // Writes the front piece and reports whether any remain; the shared deque lets copies of this
  // lambda consume one sequence.
  const auto next = [socket, pieces] {
    if (!pieces->empty()) {
      socket->write(pieces->front().data(), static_cast<qint64>(pieces->front().size()));
      pieces->pop_front();
    }
    return !pieces->empty();
  };
  if (!next()) {
    socket->disconnectFromHost();
    return;
  }
  // The rest piece by piece, by a timer that lives and dies with the socket.
  auto* timer = new QTimer(socket);
  timer->setInterval(reply.ChunkGapMs);
  QObject::connect(timer, &QTimer::timeout, timer, [socket, timer, next] {
    if (next()) return;
    timer->stop();
    socket->disconnectFromHost();
  });
  timer->start();
}

FakeWebProxy::FakeWebProxy(uint16_t serverPort)
    : server_((EnsureQtApp(), new QTcpServer(this))), serverPort_(serverPort) {
  if (!server_->listen(QHostAddress::LocalHost, 0)) throw std::runtime_error("fake web proxy cannot listen");
  connect(server_, &QTcpServer::newConnection, this, &FakeWebProxy::OnConnection);
}

FakeWebProxy::~FakeWebProxy() {
  // Every connection, the clients' and the servers', silently first.
  for (QTcpSocket* socket : findChildren<QTcpSocket*>()) {
    socket->disconnect();
    socket->abort();
  }
  server_->close();
}

std::string FakeWebProxy::Url() const { return "http://127.0.0.1:" + std::to_string(server_->serverPort()); }

void FakeWebProxy::OnConnection() {
  while (QTcpSocket* client = server_->nextPendingConnection()) {
    client->setParent(this);
    pending_[client];
    connect(client, &QTcpSocket::readyRead, this, [this, client] { OnReadable(client); });
    connect(client, &QTcpSocket::disconnected, this, [this, client] {
      pending_.erase(client);
      client->deleteLater();
    });
  }
}

void FakeWebProxy::OnReadable(QTcpSocket* client) {
  const auto it = pending_.find(client);
  if (it == pending_.end()) return;  // forwarded already: the client says nothing more
  std::string& data = it->second;
  const QByteArray chunk = client->readAll();
  data.append(chunk.constData(), static_cast<size_t>(chunk.size()));
  const size_t headEnd = data.find("\r\n\r\n");
  if (headEnd == std::string::npos) return;
  const std::string head = data.substr(0, headEnd + 2);
  // Erasing here makes later readyRead calls return early; only the head is forwarded, and bytes
  // after the blank line are not.
  pending_.erase(it);
  const std::string line = head.substr(0, head.find("\r\n"));
  lines_.push_back(line);
  const size_t sp1 = line.find(' ');
  const size_t sp2 = line.find(' ', sp1 + 1);
  const std::string method = line.substr(0, sp1);
  const QUrl target(QString::fromStdString(line.substr(sp1 + 1, sp2 - sp1 - 1)));
  if (method == "CONNECT" || target.scheme() != QLatin1String("http")) {
    client->write("HTTP/1.1 403 Forbidden\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
    client->disconnectFromHost();
    return;
  }
  // The request as the server takes it: its path, and the client's fields
  // but the one that speaks to the proxy.
  std::string forwarded = method + " " + target.path(QUrl::FullyEncoded).toStdString() +
                          (target.hasQuery() ? "?" + target.query(QUrl::FullyEncoded).toStdString() : "") +
                          line.substr(sp2) + "\r\n";
  // The head keeps the last field's CR LF, so every field has an end to find; Proxy-Connection is
  // matched in any case.
  for (size_t at = head.find("\r\n") + 2; at < head.size();) {
    const size_t end = head.find("\r\n", at);
    const std::string field = head.substr(at, end - at);
    if (Lower(field.substr(0, field.find(':'))) != "proxy-connection") forwarded += field + "\r\n";
    at = end + 2;
  }
  forwarded += "\r\n";
  auto* upstream = new QTcpSocket(this);
  connect(upstream, &QTcpSocket::connected, upstream,
          [upstream, forwarded] { upstream->write(forwarded.data(), static_cast<qint64>(forwarded.size())); });
  // Using the client as context removes these relays once the client is deleted.
  connect(upstream, &QTcpSocket::readyRead, client, [upstream, client] { client->write(upstream->readAll()); });
  // Bytes still buffered at the upstream close are relayed before the client is closed.
  connect(upstream, &QTcpSocket::disconnected, client, [upstream, client] {
    client->write(upstream->readAll());
    client->disconnectFromHost();
    upstream->deleteLater();
  });
  connect(client, &QTcpSocket::disconnected, upstream, [upstream] { upstream->abort(); });
  upstream->connectToHost(QHostAddress::LocalHost, serverPort_);
}

std::string ChunkedBody(const std::string& body, size_t chunk) {
  static constexpr char hex[] = "0123456789abcdef";
  std::string out;
  // Body "abcde" with chunk 2 gives "2\r\nab\r\n2\r\ncd\r\n1\r\ne\r\n0\r\n\r\n"; an empty body
  // gives only the final "0\r\n\r\n".
  for (size_t at = 0; at < body.size(); at += chunk) {
    const size_t n = std::min(chunk, body.size() - at);
    std::string size;
    for (size_t v = n; v > 0; v /= 16) size.insert(size.begin(), hex[v % 16]);
    out += size + "\r\n" + body.substr(at, n) + "\r\n";
  }
  return out + "0\r\n\r\n";
}

std::vector<size_t> SizeLineCuts(size_t chunk) {
  std::string size;
  // Counts the hex digits of chunk: 65536 is 0x10000, five digits, so line = 7.
  for (size_t v = chunk; v > 0; v /= 16) size += 'x';
  const size_t line = size.size() + 2;  // the size and its CR LF
  std::vector<size_t> cuts;
  for (size_t at = 1; at <= line; ++at) cuts.push_back(at);  // in the first size line, and after it
  // The CR LF that ends the first chunk's data, the second size line and its CR LF.
  const size_t second = line + chunk;
  // For chunk 65536: cuts 1..7, then second = 7 + 65536 = 65543 through 65552, which assumes the
  // first chunk is full-sized.
  for (size_t at = second; at <= second + 2 + line; ++at) cuts.push_back(at);
  return cuts;
}

void EnsureQtApp() {
  if (QCoreApplication::instance() != nullptr) return;
  // argc and argv are static because QCoreApplication keeps referring to them; the one application
  // lives until the process exits.
  static int argc = 1;
  static char name[] = "morv_tests";
  static char* argv[] = {name, nullptr};
  static QCoreApplication app(argc, argv);
}
