/*
 * Builds a plain GET request as bytes, opens a plain or TLS socket to the address, finds where an
 * answer's head ends, and takes a chunked body apart. HttpHeadEnd is called again as more bytes
 * arrive, passing how far it has already looked. THttpDechunker moves through its steps in a fixed
 * order: a size line, that many data bytes, an empty line, and back to a size line. A size of zero
 * leads to trailer lines, which run until an empty line. A line cut off between two reads is kept
 * in line_ until its end arrives.
 */
#include "platform/HttpWire.h"

#include <QSslSocket>
#include <QTcpSocket>
#include <QUrl>
#include <algorithm>

namespace {

bool IsHttps(const QUrl& url) { return url.scheme().toLower() == QLatin1String("https"); }

}  // namespace

qsizetype HttpHeadEnd(const QByteArray& data, qsizetype from) {
  // An end may begin in the last three bytes looked at.
  from = std::max<qsizetype>(0, from - 3);
  const qsizetype crlf = data.indexOf("\r\n\r\n", from);
  const qsizetype lf = data.indexOf("\n\n", from);
  // The earlier of the two endings wins: for "a\n\nb\r\n\r\n" the LF LF at 1 gives 3. For
  // "...OK\r\n\r\n" no LF LF is found, because the bytes read "\n\r\n".
  if (lf >= 0 && (crlf < 0 || lf < crlf)) return lf + 2;
  return crlf >= 0 ? crlf + 4 : -1;
}

QByteArray HttpGetRequest(const QUrl& url, const QByteArray& extraFields) {
  QByteArray target = url.path(QUrl::FullyEncoded).toLatin1();
  // The request line needs a target, so an address with no path asks for "/".
  if (target.isEmpty()) target = "/";
  if (url.hasQuery()) target += '?' + url.query(QUrl::FullyEncoded).toLatin1();
  QByteArray host = url.host(QUrl::FullyEncoded).toLatin1();
  // An IPv6 literal is bracketed so that its colons are not read as the start of a port.
  if (host.contains(':')) host = '[' + host + ']';
  const int defaultPort = IsHttps(url) ? 443 : 80;
  if (url.port(defaultPort) != defaultPort) host += ':' + QByteArray::number(url.port());
  return "GET " + target + " HTTP/1.1\r\nHost: " + host + "\r\nUser-Agent: Mozilla/5.0\r\nAccept: */*\r\n" +
         extraFields + "Connection: close\r\n\r\n";
}

QTcpSocket* NewHttpSocket(const QUrl& url, QObject* parent) {
  if (!IsHttps(url)) return new QTcpSocket(parent);
  return QSslSocket::supportsSsl() ? new QSslSocket(parent) : nullptr;
}

void StartHttpConnection(QTcpSocket* socket, const QUrl& url, QObject* context, std::function<void()> ready) {
  const QString host = url.host(QUrl::FullyEncoded);
  if (IsHttps(url)) {
    // This cast holds only for a socket made by NewHttpSocket for the same https address.
    auto* ssl = static_cast<QSslSocket*>(socket);
    QObject::connect(ssl, &QSslSocket::encrypted, context, std::move(ready));
    ssl->connectToHostEncrypted(host, static_cast<quint16>(url.port(443)));
  } else {
    QObject::connect(socket, &QTcpSocket::connected, context, std::move(ready));
    socket->connectToHost(host, static_cast<quint16>(url.port(80)));
  }
}

bool THttpDechunker::Take(QByteArray& in, QByteArray& out) {
  const QByteArrayView bytes(in);
  qsizetype at = 0;
  while (at < bytes.size() && step_ != Step::Done) {
    if (step_ == Step::Data) {
      const qsizetype n = static_cast<qsizetype>(std::min<qint64>(left_, bytes.size() - at));
      out += bytes.sliced(at, n);
      at += n;
      left_ -= n;
      if (left_ == 0) step_ = Step::DataEnd;
      continue;
    }
    // The other steps read a line, which may have begun in an earlier read.
    const qsizetype end = bytes.indexOf('\n', at);
    const qsizetype stop = end < 0 ? bytes.size() : end;
    // A line longer than kMaxLine fails, even when it came over several reads.
    if (line_.size() + (stop - at) > kMaxLine) return false;
    line_ += bytes.sliced(at, stop - at);
    at = stop;
    // With no newline yet, the piece stays in line_ for the next Take.
    if (end < 0) break;
    ++at;
    const bool ok = TakeLine(line_);
    line_.clear();
    if (!ok) return false;
  }
  // Only the bytes read are removed; after Done, whatever follows stays in in.
  in.remove(0, at);
  return true;
}

bool THttpDechunker::TakeLine(QByteArrayView line) {
  line = line.trimmed();
  if (step_ == Step::Size) {
    bool ok = false;
    const qsizetype extension = line.indexOf(';');
    // Anything after ';' is dropped and the size is read as hex: "1A;x=y" gives 26.
    left_ = (extension < 0 ? line : line.first(extension)).trimmed().toLongLong(&ok, 16);
    if (!ok || left_ < 0) return false;
    step_ = left_ == 0 ? Step::Trailer : Step::Data;
  } else if (step_ == Step::DataEnd) {
    if (!line.isEmpty()) return false;
    step_ = Step::Size;
  } else if (line.isEmpty()) {  // the trailer's end
    step_ = Step::Done;
  }
  return true;
}
