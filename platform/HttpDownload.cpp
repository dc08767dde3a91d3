#include "platform/HttpDownload.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>
#include <algorithm>
#include <initializer_list>
#include <utility>

namespace {

int StatusOf(const QNetworkReply* reply) {
  return reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
}

// Whether every coding a header names (a list, or several headers of the
// name) is one of those allowed.
bool CodingsAllowed(const QNetworkReply* reply, const QByteArray& name, std::initializer_list<QByteArrayView> allowed) {
  for (const QNetworkReply::RawHeaderPair& header : reply->rawHeaderPairs()) {
    if (header.first.compare(name, Qt::CaseInsensitive) != 0) continue;
    for (const QByteArray& part : header.second.split(',')) {
      const QByteArray coding = part.trimmed().toLower();
      if (coding.isEmpty()) continue;
      if (std::find(allowed.begin(), allowed.end(), QByteArrayView(coding)) == allowed.end()) return false;
    }
  }
  return true;
}

// A body sent as the file itself: a head the HTTP client read whole, no
// content coding, and no transfer coding but the chunks it undoes (a
// gzip transfer coding it would hand on still packed), with a length, when
// one is said, that is a number.
bool PlainBody(const QNetworkReply* reply) {
  // The HTTP client takes no field at all of a head it cannot read whole
  // (a line without a colon, a name that is no token), and would then read
  // the body to the close whatever its length said: an answer with no
  // field is taken for such a head.
  if (reply->rawHeaderPairs().isEmpty()) return false;
  if (!CodingsAllowed(reply, "Content-Encoding", {"identity"})) return false;
  if (!CodingsAllowed(reply, "Transfer-Encoding", {"identity", "chunked"})) return false;
  return !reply->hasRawHeader("Content-Length") || reply->header(QNetworkRequest::ContentLengthHeader).isValid();
}

}  // namespace

THttpDownload::THttpDownload(const QString& link, TDownloadHandlers handlers, int idleTimeoutMs)
    : handlers_(std::move(handlers)), manager_(new QNetworkAccessManager(this)) {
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
  QNetworkRequest request(url);
  // Every redirect is looked at here: only web addresses, only so many.
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
  // The file as it is: a coding asked for is undone by the HTTP client,
  // which ends a body it cannot undo as if it were whole and empty.
  request.setRawHeader("Accept-Encoding", "identity");
  reply_ = manager_->get(request);
  reply_->setReadBufferSize(HttpDownloadBufferBytes);
  connect(reply_, &QNetworkReply::metaDataChanged, this, &THttpDownload::Headers);
  connect(reply_, &QNetworkReply::readyRead, this, &THttpDownload::Read);
  connect(reply_, &QNetworkReply::finished, this, &THttpDownload::Finished);
  idle_.start();
}

// The status line decides: a redirect is followed and any other answer
// but the file fails, at once, never after a body that may not end.
void THttpDownload::Headers() {
  idle_.start();
  const int status = StatusOf(reply_);
  if (IsRedirectStatus(status)) return Redirect();
  if (status < 200 || status >= 300 || !PlainBody(reply_)) return Finish(false);
  const QVariant length = reply_->header(QNetworkRequest::ContentLengthHeader);
  total_ = length.isValid() ? length.toLongLong() : -1;
  // A file announced too large is not begun.
  if (total_ > HttpMaxDownloadBytes) Finish(false);
}

void THttpDownload::Read() {
  const int status = StatusOf(reply_);
  if (status < 200 || status >= 300) return;  // decided at its headers
  idle_.start();
  while (!done_ && reply_->bytesAvailable() > 0) {
    const QByteArray piece = reply_->read(std::min<qint64>(reply_->bytesAvailable(), 1 << 20));
    received_ += piece.size();
    if (received_ > HttpMaxDownloadBytes || !handlers_.Write ||
        !handlers_.Write(piece.constData(), static_cast<std::size_t>(piece.size()))) {
      Finish(false);
      return;
    }
  }
  if (handlers_.Progress) handlers_.Progress(received_, total_);
}

void THttpDownload::Redirect() {
  const QByteArray location = reply_->rawHeader("Location");
  const QUrl next = location.isEmpty() ? QUrl() : reply_->url().resolved(QUrl::fromEncoded(location));
  if (++redirects_ > HttpMaxRedirects || !IsWebRedirect(reply_->url(), next)) return Finish(false);
  Drop();
  Ask(next);
}

void THttpDownload::Finished() {
  const int status = StatusOf(reply_);
  // A reply whose headers came with its end.
  if (IsRedirectStatus(status)) return Redirect();
  const bool ok = reply_->error() == QNetworkReply::NoError && status >= 200 && status < 300 && PlainBody(reply_);
  if (ok) Read();
  if (!done_) Finish(ok && (total_ < 0 || received_ == total_));
}

void THttpDownload::Finish(bool ok) {
  if (done_) return;
  done_ = true;
  idle_.stop();
  Drop();
  if (handlers_.Done) handlers_.Done(ok);
}

// A reply let go of is deleted, never aborted: its deletion ends its
// transfer as well, while an abort made in one of its own signals (its
// headers said it was not the file) ends it a second time when the ending
// its transfer had sent on its way meanwhile comes in, which Qt takes for
// an internal fault.
void THttpDownload::Drop() {
  QNetworkReply* reply = std::exchange(reply_, nullptr);
  if (!reply) return;
  reply->disconnect(this);
  reply->deleteLater();
}
