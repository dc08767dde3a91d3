#include "platform/HttpDownload.h"

#include <QTcpSocket>
#include <algorithm>
#include <optional>
#include <utility>

namespace {

// What an answer's head says, read from its bytes as they came.
struct TAnswerHead {
  int Status = 0;
  QByteArray Location;   // the one address a redirect names; empty when none
  bool FileBody = false;  // a 200 whose body is the file as it stands
  bool Chunked = false;
  qint64 Length = -1;     // the one length said; -1 when none
};

bool IsTokenChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
         QByteArrayView("!#$%&'*+-.^_`|~").contains(c);
}

bool IsToken(QByteArrayView name) {
  return !name.isEmpty() && std::all_of(name.begin(), name.end(), IsTokenChar);
}

// A field's value holds no control but the tab.
bool IsFieldValue(QByteArrayView value) {
  return std::none_of(value.begin(), value.end(), [](char c) {
    const auto b = static_cast<unsigned char>(c);
    return (b < 0x20 && b != '\t') || b == 0x7F;
  });
}

QByteArray TrimmedBlanks(QByteArrayView s) {
  while (!s.isEmpty() && (s.front() == ' ' || s.front() == '\t')) s = s.sliced(1);
  while (!s.isEmpty() && (s.back() == ' ' || s.back() == '\t')) s.chop(1);
  return s.toByteArray();
}

// A length as the file's: a plain decimal number (at most 18 digits: any
// file larger is refused long before).
std::optional<qint64> PlainLength(const QByteArray& text) {
  if (text.isEmpty() || text.size() > 18) return std::nullopt;
  if (!std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) return std::nullopt;
  return text.toLongLong();
}

// The head (the status line "HTTP/1.x NNN reason" and its fields, up to
// and with its blank line), or nothing when it is not whole lines of
// "name: value" under such a status line: a line folded onto the one
// before, a name that is no token or ends in a blank, a control in a value.
// The body of a 200 is the file as it stands only when every coding it
// names is identity but chunks, and its length, when said, is one plain
// decimal number, said alike by every Content-Length field and each value
// in it, and not beside chunks.
std::optional<TAnswerHead> ReadAnswerHead(const QByteArray& bytes) {
  QList<QByteArray> lines = bytes.split('\n');
  for (QByteArray& line : lines)
    if (line.endsWith('\r')) line.chop(1);
  const QByteArray& statusLine = lines.value(0);
  const bool version = statusLine.startsWith("HTTP/1.0 ") || statusLine.startsWith("HTTP/1.1 ");
  const QByteArray code = statusLine.mid(9, 3);
  if (!version || code.size() != 3 || !std::all_of(code.begin(), code.end(), [](char c) { return c >= '0' && c <= '9'; }) ||
      (statusLine.size() > 12 && statusLine[12] != ' ') || !IsFieldValue(statusLine))
    return std::nullopt;
  TAnswerHead head;
  head.Status = code.toInt();
  bool plain = true;
  bool located = false;
  const auto codings = [&plain](const QByteArray& value, auto&& each) {
    for (const QByteArray& part : value.split(',')) {
      const QByteArray coding = TrimmedBlanks(part).toLower();
      if (!coding.isEmpty() && !each(coding)) plain = false;
    }
  };
  for (qsizetype i = 1; i < lines.size(); ++i) {
    const QByteArray& line = lines[i];
    if (line.isEmpty()) continue;  // the head's end
    const qsizetype colon = line.indexOf(':');
    if (colon < 0 || !IsToken(QByteArrayView(line).first(colon))) return std::nullopt;
    const QByteArray name = line.left(colon).toLower();
    const QByteArray value = TrimmedBlanks(QByteArrayView(line).sliced(colon + 1));
    if (!IsFieldValue(value)) return std::nullopt;
    if (name == "content-length") {
      for (const QByteArray& part : value.split(',')) {
        const std::optional<qint64> length = PlainLength(TrimmedBlanks(part));
        if (!length || (head.Length >= 0 && *length != head.Length)) plain = false;
        else head.Length = *length;
      }
    } else if (name == "transfer-encoding") {
      codings(value, [&head](const QByteArray& coding) {
        if (coding == "chunked" && !head.Chunked) return head.Chunked = true;
        return coding == "identity";
      });
    } else if (name == "content-encoding") {
      codings(value, [](const QByteArray& coding) { return coding == "identity"; });
    } else if (name == "location") {
      // Two places are no place.
      if (located && value != head.Location) head.Location.clear();
      else head.Location = value;
      located = true;
    }
  }
  head.FileBody = head.Status == 200 && plain && !(head.Chunked && head.Length >= 0);
  return head;
}

bool IsInterimStatus(int status) { return status >= 100 && status < 200 && status != 101; }

}  // namespace

THttpDownload::THttpDownload(const QString& link, TDownloadHandlers handlers, int idleTimeoutMs)
    : handlers_(std::move(handlers)) {
  idle_.setSingleShot(true);
  idle_.setInterval(HttpWaitMs(idleTimeoutMs));
  connect(&idle_, &QTimer::timeout, this, [this] { Finish(false); });
  // Even a refusal is told later, as every ending is.
  if (const auto target = WebUrlOfText(link)) Ask(*target);
  else QTimer::singleShot(0, this, [this] { Finish(false); });
}

THttpDownload::~THttpDownload() {
  done_ = true;
  Drop();
}

void THttpDownload::Ask(const QUrl& url) {
  url_ = url;
  head_.clear();
  inBody_ = false;
  idle_.start();
  socket_ = NewHttpSocket(url, this);
  if (!socket_) {
    QTimer::singleShot(0, this, [this] { Finish(false); });
    return;
  }
  // A server faster than the window's loop waits: past the buffer the
  // socket is not read.
  socket_->setReadBufferSize(HttpDownloadBufferBytes);
  connect(socket_, &QTcpSocket::readyRead, this, &THttpDownload::Read);
  connect(socket_, &QTcpSocket::disconnected, this, &THttpDownload::Closed);
  connect(socket_, &QAbstractSocket::errorOccurred, this, [this](QAbstractSocket::SocketError error) {
    // A close is an end, which the disconnection judges.
    if (error != QAbstractSocket::RemoteHostClosedError) Finish(false);
  });
  // The file as it is: no coding is asked for.
  StartHttpConnection(socket_, url, this,
                      [this] { socket_->write(HttpGetRequest(url_, "Accept-Encoding: identity\r\n")); });
}

void THttpDownload::Read() {
  idle_.start();
  while (!done_ && socket_ && socket_->bytesAvailable() > 0) {
    QByteArray piece = socket_->read(std::min<qint64>(socket_->bytesAvailable(), 1 << 20));
    if (!inBody_) {
      head_ += piece;
      // A redirect asks anew, on a new socket: this one is done with.
      const QTcpSocket* asked = socket_;
      if (!TakeHead() || socket_ != asked) return;
      if (!inBody_) continue;
      piece = std::exchange(head_, QByteArray());
    }
    if (!piece.isEmpty() && !TakeBody(std::move(piece))) return;
  }
  if (!done_ && inBody_ && handlers_.Progress) handlers_.Progress(received_, total_);
}

// The head once it is whole decides: a redirect is followed, an interim
// answer passed over, and any other answer but the file fails at once,
// never after a body that may not end. False when the download ended.
bool THttpDownload::TakeHead() {
  for (;;) {
    const qsizetype end = HttpHeadEnd(head_);
    if (end < 0) {
      if (head_.size() <= HttpMaxHeadBytes) return true;
      Finish(false);
      return false;
    }
    const std::optional<TAnswerHead> head = ReadAnswerHead(head_.left(end));
    head_.remove(0, end);
    if (!head) break;
    if (IsInterimStatus(head->Status)) continue;
    if (IsRedirectStatus(head->Status)) {
      const QUrl next = head->Location.isEmpty() ? QUrl() : url_.resolved(QUrl::fromEncoded(head->Location));
      if (++redirects_ > HttpMaxRedirects || !IsWebRedirect(url_, next)) break;
      Drop();
      Ask(next);
      return true;
    }
    // A file announced too large is not begun.
    if (!head->FileBody || head->Length > HttpMaxDownloadBytes) break;
    inBody_ = true;
    chunked_ = head->Chunked;
    dechunker_ = THttpDechunker();
    total_ = head->Length;
    received_ = 0;
    // An empty file is whole at once.
    if (total_ == 0) {
      Finish(true);
      return false;
    }
    return true;
  }
  Finish(false);
  return false;
}

// The body's next bytes go to the caller, up to the body's end (its length
// or its last chunk), which ends the download. False when it ended.
bool THttpDownload::TakeBody(QByteArray piece) {
  QByteArray data;
  bool complete = false;
  if (chunked_) {
    if (!dechunker_.Take(piece, data)) {
      Finish(false);
      return false;
    }
    complete = dechunker_.Done();
  } else if (total_ >= 0) {
    data = piece.left(static_cast<qsizetype>(std::min<long long>(total_ - received_, piece.size())));
    complete = received_ + data.size() == total_;
  } else {
    data = std::move(piece);
  }
  received_ += data.size();
  if (received_ > HttpMaxDownloadBytes || !handlers_.Write ||
      (!data.isEmpty() && !handlers_.Write(data.constData(), static_cast<std::size_t>(data.size())))) {
    Finish(false);
    return false;
  }
  if (!complete) return true;
  if (handlers_.Progress) handlers_.Progress(received_, total_);
  Finish(true);
  return false;
}

// The server closed: what came with the close is read first. A body that
// runs to the close is whole now; one short of its end is not.
void THttpDownload::Closed() {
  const QTcpSocket* closed = socket_;
  Read();
  if (done_ || socket_ != closed) return;
  Finish(inBody_ && !chunked_ && total_ < 0);
}

void THttpDownload::Finish(bool ok) {
  if (done_) return;
  done_ = true;
  idle_.stop();
  Drop();
  if (handlers_.Done) handlers_.Done(ok);
}

// A socket let go of tells nothing more.
void THttpDownload::Drop() {
  QTcpSocket* socket = std::exchange(socket_, nullptr);
  if (!socket) return;
  socket->disconnect(this);
  socket->abort();
  socket->deleteLater();
}
