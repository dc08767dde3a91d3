// A file fetched from the web piece by piece, for files far larger than a
// page: the body goes to the caller as it arrives and is never held whole,
// the window keeps working (the request runs on its event loop, without a
// loop of its own), and the caller hears how far it has come.
//
// The request goes through Qt's HTTP client, as every other request of the
// program: it reads the chunks and the interim answers, and speaks through
// the proxy and TLS that every request speaks through. Only http and https
// addresses are asked, the first and every one a redirect names; at most
// HttpMaxRedirects redirects are followed. The request is a plain one (the
// HTTP client's own agent). Its status line decides: a redirect is followed
// and any other answer but 200 fails, at once, whatever body comes with
// them (a part of the file, 206, is no file). It fails when more than
// HttpMaxDownloadBytes arrive, or when no byte arrives for its time-out,
// which counts from the request, from every head that came whole and from
// every byte of the body: a head that trickles fails; a slow body that
// keeps coming never times out. What has arrived and waits for the
// window's loop is held to HttpDownloadBufferBytes.
//
// The body is the file byte for byte, and the head, as the HTTP client
// hands it on, says where it ends. No content coding is asked for, and an
// answer in one all the same, or in a transfer coding other than chunks
// (which the HTTP client undoes, once), fails at its head, as does a head
// the HTTP client could not read whole (it then takes no field of it, its
// length included), a length that is not a plain decimal number (the
// client shows a length said twice as "4, 9", and a negative one as
// written; one it dropped, an empty one, is no length), two lengths that
// differ, or a length beside chunks. A body that ends short of its length,
// or before its answer ended (a chunked body cut off), fails, as far as the
// HTTP client tells: it may take a close that comes hard on the heels of
// the head, from a server that answers at once, for a chunked body's end
// (it sends the request again and ends the reply as whole), and nothing it
// hands on shows that. The link is taken as Unicode text (WebUrlOfText).
#pragma once

#include <QObject>
#include <QTimer>
#include <cstddef>
#include <functional>

#include "platform/Http.h"

class QNetworkAccessManager;
class QNetworkReply;
class QUrl;

// The largest file a download takes; tests lower it.
inline constexpr long long HttpDownloadLimitBytes = 512LL * 1024 * 1024;
inline long long HttpMaxDownloadBytes = HttpDownloadLimitBytes;
// The most of the body the download holds that the window's loop has not
// handed on yet: past it the socket is read no further and the server
// waits, so a server faster than the disk cannot fill the memory.
inline constexpr long long HttpDownloadBufferBytes = 4LL * 1024 * 1024;

struct TDownloadHandlers {
  // Each piece of the body in order; false stops the download as failed.
  std::function<bool(const char* data, std::size_t size)> Write;
  // The bytes so far and the whole size (-1 while the server has not said).
  std::function<void(long long received, long long total)> Progress;
  // Once, at the end: true when the whole body arrived with a 200 status.
  // The download may be deleted from here (deleteLater).
  std::function<void(bool ok)> Done;
};

class THttpDownload : public QObject {
 public:
  // Starts at once; Done is called later, never from here. idleTimeoutMs
  // is capped as every request's time-out is (HttpWaitMs).
  THttpDownload(const QString& link, TDownloadHandlers handlers, int idleTimeoutMs = HttpDefaultTimeoutMs);
  // Stops a download on its way; Done is not called then.
  ~THttpDownload() override;

 private:
  void Ask(const QUrl& url);
  void Headers();
  void Read();
  void Redirect();
  void Finished();
  void Finish(bool ok);
  void Drop();

  TDownloadHandlers handlers_;
  QNetworkAccessManager* manager_;
  QNetworkReply* reply_ = nullptr;
  QTimer idle_;
  int redirects_ = 0;
  long long received_ = 0;
  long long total_ = -1;  // the length said, -1 when none
  bool inBody_ = false;   // the head was judged the file's
  bool done_ = false;
};
