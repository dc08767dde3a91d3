#include "platform/HttpDownload.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>
#include <algorithm>
#include <optional>
#include <utility>

namespace {

int StatusOf(const QNetworkReply* reply) {
  return reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
}

// The elements of a field's list, trimmed, over every field of the name:
// the HTTP client folds a field said twice into one ("4, 9").
QList<QByteArray> FieldList(const QNetworkReply* reply, QByteArrayView name) {
  QList<QByteArray> out;
  for (const QNetworkReply::RawHeaderPair& field : reply->rawHeaderPairs()) {
    if (QByteArrayView(field.first).compare(name, Qt::CaseInsensitive) != 0) continue;
    for (const QByteArray& part : field.second.split(',')) out << part.trimmed();
  }
  return out;
}

// A length as the file's: a plain decimal number (at most 18 digits: any
// file larger is refused long before).
std::optional<qint64> PlainLength(const QByteArray& text) {
  if (text.isEmpty() || text.size() > 18) return std::nullopt;
  if (!std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) return std::nullopt;
  return text.toLongLong();
}

// What a head says of its body.
struct TBodyHead {
  bool FileBody = false;  // the body is the file as it stands
  qint64 Length = -1;     // its one length; -1 when none is said
};

// The body is the file as it stands only under a head the HTTP client read
// whole, in no content coding and no transfer coding but chunks, once
// (which the client undoes: a gzip transfer coding, or chunks twice, it
// would hand on still packed), with a length, when one is said, that is
// one plain decimal number, said alike by every field and each value in
// it, and not beside chunks.
TBodyHead JudgeHead(const QNetworkReply* reply) {
  // The HTTP client takes no field at all of a head it cannot read whole
  // (a line without a colon, a name that is no token), and would then read
  // the body to the close whatever its length said: an answer with no
  // field is taken for such a head.
  if (reply->rawHeaderPairs().isEmpty()) return {};
  for (const QByteArray& coding : FieldList(reply, "Content-Encoding"))
    if (!coding.isEmpty() && coding.toLower() != "identity") return {};
  bool chunked = false;
  for (const QByteArray& field : FieldList(reply, "Transfer-Encoding")) {
    const QByteArray coding = field.toLower();
    if (coding.isEmpty() || coding == "identity") continue;
    if (coding != "chunked" || chunked) return {};
    chunked = true;
  }
  TBodyHead head;
  for (const QByteArray& said : FieldList(reply, "Content-Length")) {
    const std::optional<qint64> length = PlainLength(said);
    if (!length || (head.Length >= 0 && *length != head.Length)) return {};
    head.Length = *length;
  }
  if (chunked && head.Length >= 0) return {};
  head.FileBody = true;
  return head;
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
  inBody_ = false;
  reply_ = manager_->get(request);
  // A server faster than the window's loop waits: past the buffer the
  // HTTP client reads the connection no further.
  reply_->setReadBufferSize(HttpDownloadBufferBytes);
  connect(reply_, &QNetworkReply::metaDataChanged, this, &THttpDownload::Headers);
  connect(reply_, &QNetworkReply::readyRead, this, &THttpDownload::Read);
  connect(reply_, &QNetworkReply::finished, this, &THttpDownload::Finished);
  idle_.start();
}

// The head, once whole, decides: a redirect is followed and any other
// answer but the file fails, at once, never after a body that may not end.
void THttpDownload::Headers() {
  if (inBody_) return;
  idle_.start();
  const int status = StatusOf(reply_);
  if (IsRedirectStatus(status)) return Redirect();
  const TBodyHead head = JudgeHead(reply_);
  // A file announced too large is not begun.
  if (status != 200 || !head.FileBody || head.Length > HttpMaxDownloadBytes) return Finish(false);
  inBody_ = true;
  total_ = head.Length;
  received_ = 0;
}

void THttpDownload::Read() {
  if (!inBody_) return;  // not the file's bytes: its head decides first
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
  if (!done_ && handlers_.Progress) handlers_.Progress(received_, total_);
}

void THttpDownload::Redirect() {
  const QByteArray location = reply_->rawHeader("Location");
  const QUrl next = location.isEmpty() ? QUrl() : reply_->url().resolved(QUrl::fromEncoded(location));
  if (++redirects_ > HttpMaxRedirects || !IsWebRedirect(reply_->url(), next)) return Finish(false);
  Drop();
  Ask(next);
}

// The answer ended: whole only when the HTTP client saw it end as its head
// said (its length, its last chunk, or the close where it said neither).
void THttpDownload::Finished() {
  const QNetworkReply* ended = reply_;
  // A head that came with its end is judged first.
  if (!inBody_) Headers();
  if (done_ || reply_ != ended) return;
  const bool ok = reply_->error() == QNetworkReply::NoError;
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
// head said it was not the file) ends it a second time when the ending
// its transfer had sent on its way meanwhile comes in, which Qt takes for
// an internal fault.
void THttpDownload::Drop() {
  QNetworkReply* reply = std::exchange(reply_, nullptr);
  if (!reply) return;
  reply->disconnect(this);
  reply->deleteLater();
}
