#include "platform/HttpDownload.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>
#include <algorithm>
#include <utility>

namespace {

int StatusOf(const QNetworkReply* reply) {
  return reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
}

// A body sent as the file itself, in no content coding.
bool PlainBody(const QNetworkReply* reply) {
  const QByteArray coding = reply->rawHeader("Content-Encoding").trimmed().toLower();
  return coding.isEmpty() || coding == "identity";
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
