// HTTP/1.1 as a client speaks it over a socket of its own, where Qt's HTTP
// client will not do: the radio's relay, which takes the older stream
// protocol's answers too ("ICY 200 OK", which Qt's client refuses). The
// request, the connection, where a head ends and a chunked body taken
// apart.
#pragma once

#include <QByteArray>
#include <functional>

class QObject;
class QTcpSocket;
class QUrl;

// The longest head (status line and fields) an answer may have.
inline constexpr qsizetype HttpMaxHeadBytes = 64 * 1024;

// Where a head ends: after its first empty line (CR LF CR LF, or LF LF);
// -1 while it has not ended. from: how much of data was looked at before
// and held no end, so that a head that comes in many reads is looked at
// once, not again with each.
qsizetype HttpHeadEnd(const QByteArray& data, qsizetype from = 0);

// A GET of url as it goes on the wire: the path and query as the address
// holds them (percent-encoded), its host (IDNA) with a port other than the
// scheme's, the HTTP client's own agent, the connection closed after the
// answer; extraFields (each line ended by CR LF) among the fields.
QByteArray HttpGetRequest(const QUrl& url, const QByteArray& extraFields = QByteArray());

// A socket for url, owned by parent: TLS for https, nothing when TLS cannot
// be spoken here. The caller connects to its signals, then starts it.
QTcpSocket* NewHttpSocket(const QUrl& url, QObject* parent);
// Connects socket to the host and port of url; ready is called (in
// context) once the request may go: connected, and for https encrypted.
void StartHttpConnection(QTcpSocket* socket, const QUrl& url, QObject* context, std::function<void()> ready);

// The body of a chunked answer taken apart: the chunks' data in order. A
// line cut between two reads (a chunk's size, the end of its data, the
// trailer) is kept for the next; each byte is looked at once.
class THttpDechunker {
 public:
  // Adds the next bytes; the data found goes to out. False when the body
  // is malformed. What follows the body's end stays in in; all before it
  // is taken.
  bool Take(QByteArray& in, QByteArray& out);
  // The last chunk and the trailer's end have come.
  bool Done() const { return step_ == Step::Done; }

 private:
  static constexpr qsizetype kMaxLine = 4096;
  enum class Step { Size, Data, DataEnd, Trailer, Done };
  bool TakeLine(QByteArrayView line);
  Step step_ = Step::Size;
  qint64 left_ = 0;
  QByteArray line_;  // the start of a line whose end has not come
};
