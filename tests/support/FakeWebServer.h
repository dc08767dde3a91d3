// A web server for tests, on 127.0.0.1 and a port the system picks. It
// records every request (method, path, headers, body bytes) and answers
// with canned replies, or never answers, so a client's time-out can be seen.
//
// It runs on the thread's event loop: the blocking requests of the program
// wait in a local event loop, which serves the server too.
//
//   FakeWebServer server;   // makes the application object when needed
//   server.SetReply({200, "StatPath=abc#"});
//   HttpGet(server.Url("/site.txt"));
//   server.Requests()[0].Path == "/site.txt"
#pragma once

#include <QObject>
#include <QPointer>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class QTcpServer;
class QTcpSocket;

struct TFakeRequest {
  std::string Method;                         // "GET", "POST"
  std::string Path;                           // as sent, query included
  std::map<std::string, std::string> Headers;  // names in lower case
  std::string Body;                           // the bytes as sent

  // The value of a header (name in any case), empty when absent.
  std::string Header(std::string_view name) const;
};

struct TFakeReply {
  int Status = 200;
  std::string Body;
  std::string ContentType = "text/plain; charset=utf-8";
  bool NeverAnswer = false;  // keep the connection open and say nothing
  std::string Location;      // a redirect's target; empty: an address nobody serves
  // The reply in pieces of ChunkBytes, one every ChunkGapMs; 0: at once.
  // The head goes at once, unless TrickleHead: then it too goes piece by
  // piece, the body after it.
  size_t ChunkBytes = 0;
  int ChunkGapMs = 0;
  bool TrickleHead = false;
  // The body cut at these offsets (ascending) into writes ChunkGapMs
  // apart, the head with the first: where a client's reads end.
  std::vector<size_t> Cuts{};
  // After Body, a body that never ends: no length said, and more bytes
  // whenever the client has taken what was sent.
  bool EndlessBody = false;
  // The reply only this long after the request: a reply that comes after a
  // client's time-out. The server's timer runs in the client's event loop,
  // so which of the two comes first does not depend on the machine's speed.
  int DelayMs = 0;
  // Header lines of its own, each ending in "\r\n" ("Content-Encoding: gzip\r\n").
  std::string Headers{};
  // The length the headers say, when not the body's own (a body that ends
  // short of it); NoLength: none said, the body as it is (its own chunks,
  // say, under "Transfer-Encoding: chunked" in Headers).
  long long SaidLength = -1;
  bool NoLength = false;
};

class FakeWebServer : public QObject {
 public:
  FakeWebServer();
  ~FakeWebServer() override;

  uint16_t Port() const;
  // "http://127.0.0.1:<port>" + path.
  std::string Url(std::string_view path = "/") const;

  // The reply to every request that no queued or per-path reply takes.
  void SetReply(TFakeReply reply);
  // The reply to requests of one path (query left out).
  void SetReplyFor(const std::string& path, TFakeReply reply);
  // Replies used once each, in order, before the others.
  void QueueReply(TFakeReply reply);
  // Shorthand: no request is ever answered.
  void SetNeverAnswer();
  // Answers now every request that was left unanswered: the test's own end
  // of requests that it kept waiting.
  void AnswerTheSilent(const TFakeReply& reply);

  const std::vector<TFakeRequest>& Requests() const { return requests_; }
  void ClearRequests() { requests_.clear(); }

  // Called with each request once the server holds it, before it is
  // answered: where a test learns that a request has arrived (and may end
  // the client's wait then, see TimeoutOnArrival.h).
  void SetOnRequest(std::function<void(const TFakeRequest&)> hook) { onRequest_ = std::move(hook); }

 private:
  void OnConnection();
  void OnReadable(QTcpSocket* socket);
  static void Answer(QTcpSocket* socket, const TFakeReply& reply);
  TFakeReply ReplyFor(const TFakeRequest& request);

  QTcpServer* server_;
  std::map<QTcpSocket*, std::string> pending_;
  std::vector<TFakeRequest> requests_;
  TFakeReply default_;
  std::map<std::string, TFakeReply> byPath_;
  std::deque<TFakeReply> queue_;
  std::vector<QPointer<QTcpSocket>> silent_;  // requests left unanswered
  std::function<void(const TFakeRequest&)> onRequest_;
};

// A web proxy for tests, on 127.0.0.1 and a port the system picks, in
// front of one server of 127.0.0.1 (its port given): it forwards a plain
// request for an absolute http address (as a client asks through a proxy),
// whatever host the address names, to that server and hands its answer
// back as it comes; a tunnel (CONNECT) it refuses with 403. It records
// every request line it was sent.
class FakeWebProxy : public QObject {
 public:
  explicit FakeWebProxy(uint16_t serverPort);
  ~FakeWebProxy() override;

  // "http://127.0.0.1:<port>", as http_proxy names it.
  std::string Url() const;
  const std::vector<std::string>& RequestLines() const { return lines_; }

 private:
  void OnConnection();
  void OnReadable(QTcpSocket* client);

  QTcpServer* server_;
  const uint16_t serverPort_;
  std::map<QTcpSocket*, std::string> pending_;  // a client's head until it is whole
  std::vector<std::string> lines_;
};

// The body in chunks of chunk bytes (sizes in hexadecimal), its last chunk
// and the end of an empty trailer: a chunked body as a server sends it.
std::string ChunkedBody(const std::string& body, size_t chunk);
// Every offset in the chunked body of the first two chunk-size lines with
// their CR LF, and of the CR LF before the second: where a cut leaves a
// size line, or its end, for the next read.
std::vector<size_t> SizeLineCuts(size_t chunk);

// Creates the application object the event loops need, once per test
// program, when none exists yet. The server calls it itself; a test that
// runs a request before making a server calls it first.
void EnsureQtApp();
