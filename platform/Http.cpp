/*
 * Runs each GET or POST synchronously: Send starts the reply and spins a local QEventLoop that
 * quits when the reply finishes, when its single-shot timer fires, or when the reply grows too
 * large. While it waits, each request lists its timer in the mutex-guarded Waiting list, so
 * HttpTimeoutNow and HttpEndAll can fire those timers early from any thread.
 * InstallHttpPageFetcher wires HttpGet and the address checks into the hooks of base/SiteInfo.h.
 */
#include "platform/Http.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QThread>
#include <QTimer>
#include <QTimerEvent>
#include <QUrl>
#include <algorithm>
#include <mutex>
#include <optional>

#include "base/SiteInfo.h"

bool IsWebUrl(const QUrl& url) {
  const QString scheme = url.scheme().toLower();
  return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) &&
         !url.host().isEmpty();
}

std::optional<QUrl> WebUrl(const AnsiText& url) {
  if (url.empty()) return std::nullopt;
  // Strict parsing, unlike the tolerant mode of WebUrlOfText, refuses a text that is not already a
  // well-formed address instead of repairing it.
  QUrl u(QString::fromStdString(AnsiToUtf8(url)), QUrl::StrictMode);
  if (!IsWebUrl(u)) return std::nullopt;
  return u;
}

std::optional<QUrl> WebUrlOfText(const QString& link) {
  if (link.isEmpty()) return std::nullopt;
  QUrl u(link, QUrl::TolerantMode);
  if (!IsWebUrl(u)) return std::nullopt;
  return u;
}

std::optional<TWebTarget> WebTarget(std::string_view url) {
  const auto asked = WebUrl(AnsiText(url));
  if (!asked) return std::nullopt;
  const QString scheme = asked->scheme().toLower();
  return TWebTarget{scheme.toStdString(), asked->host(QUrl::FullyEncoded).toStdString(),
                    asked->port(scheme == QLatin1String("https") ? 443 : 80)};
}

bool IsWebRedirect(const QUrl& from, const QUrl& to) {
  // Only a step down from https to another scheme is refused; http to https and same-scheme
  // redirects pass when the target is a web address.
  const bool down = from.scheme().toLower() == QLatin1String("https") &&
                    to.scheme().toLower() != QLatin1String("https");
  return IsWebUrl(to) && !down;
}

bool IsRedirectStatus(int status) {
  return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

namespace {

enum class TVerb { Get, Post };

// The cap by HttpTimeoutLimitMs comes first, then the clamp to 1 through the default: 3000 gives
// 3000, 20000 gives 5000, and 0 or a negative value gives 1.
int OwnWaitMs(int timeoutMs) { return std::clamp(std::min(timeoutMs, HttpTimeoutLimitMs), 1, HttpDefaultTimeoutMs); }

// The requests waiting now, for HttpTimeoutNow: each one's time-out timer
// (alive while listed), the thread it runs on and its own time-out.
struct TWaiting {
  QTimer* Timer;
  int TimerId;
  Qt::HANDLE Thread;
  int OwnMs;
};
std::mutex WaitingMutex;
std::vector<TWaiting> Waiting;
// The program has ended its requests (HttpEndAll): none waits any more.
bool RequestsEnded = false;

// Lists a request's time-out for as long as the request waits. A request
// listed once the program has ended its requests must not wait at all: it
// came too late to be cut with the others.
class TWaitingEntry {
 public:
  TWaitingEntry(QTimer& timer, int ownMs) : timer_(&timer) {
    const std::lock_guard<std::mutex> hold(WaitingMutex);
    Waiting.push_back({timer_, timer.timerId(), QThread::currentThreadId(), ownMs});
    // The flag is read under the same lock HttpEndAll sets it under, so a request is either listed
    // before the cut and cut with the others, or sees the flag and never waits.
    tooLate_ = RequestsEnded;
  }
  ~TWaitingEntry() {
    const std::lock_guard<std::mutex> hold(WaitingMutex);
    std::erase_if(Waiting, [this](const TWaiting& w) { return w.Timer == timer_; });
  }
  TWaitingEntry(const TWaitingEntry&) = delete;
  TWaitingEntry& operator=(const TWaitingEntry&) = delete;
  bool TooLate() const { return tooLate_; }

 private:
  QTimer* timer_;
  bool tooLate_ = false;
};

// Ends every request waiting now as its time-out would (WaitingMutex held):
// one of this thread at once, one of another thread by that thread's loop.
// Gives the time-out each had of its own, in the order they began.
std::vector<int> CutWaiting() {
  std::vector<int> cut;
  for (const TWaiting& w : Waiting) {
    if (w.TimerId <= 0) continue;  // a request without a running time-out waits on
    cut.push_back(w.OwnMs);
    // The timer's own event: what its time-out does, it does now.
    if (w.Thread == QThread::currentThreadId()) {
      // On this thread the event is sent at once, so the timer emits timeout and the request's
      // loop is told to quit before CutWaiting returns.
      QTimerEvent event(w.TimerId);
      QCoreApplication::sendEvent(w.Timer, &event);
    } else {
      // A timer of another thread gets its event through that thread's loop; Qt takes ownership of
      // the posted event.
      QCoreApplication::postEvent(w.Timer, new QTimerEvent(w.TimerId));
    }
  }
  return cut;
}

THttpResult Send(TVerb verb, const AnsiText& url, const QByteArray& body, std::string_view contentType,
                 int timeoutMs, THttpAgent agent = THttpAgent::Program) {
  THttpResult result;
  const auto target = WebUrl(url);
  // A local event loop needs the application object; without one no
  // request can run.
  if (!target || QCoreApplication::instance() == nullptr) return result;

  QNetworkAccessManager manager;
  // A 3xx reply therefore finishes as it is, and its Ok stays false because only 2xx counts.
  manager.setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
  QNetworkRequest request(*target);
  if (agent == THttpAgent::Program) request.setHeader(QNetworkRequest::UserAgentHeader, QByteArray(HttpUserAgent));
  if (verb == TVerb::Post)
    request.setHeader(QNetworkRequest::ContentTypeHeader,
                      QByteArray(contentType.data(), static_cast<qsizetype>(contentType.size())));

  QNetworkReply* reply = verb == TVerb::Get ? manager.get(request) : manager.post(request, body);
  QEventLoop loop;
  QTimer timer;
  timer.setSingleShot(true);
  timer.setTimerType(Qt::PreciseTimer);
  bool tooLong = false;
  QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
  QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
  // Once the bytes received pass HttpMaxReplyBytes the wait ends early, and the reply is aborted
  // below.
  QObject::connect(reply, &QNetworkReply::downloadProgress, &loop, [&](qint64 received, qint64) {
    if (received > HttpMaxReplyBytes) {
      tooLong = true;
      loop.quit();
    }
  });
  // The timer starts before the entry is listed, so the timerId the entry records is a running
  // timer's.
  timer.start(HttpWaitMs(timeoutMs));
  const TWaitingEntry waiting(timer, OwnWaitMs(timeoutMs));
  // The loop is skipped when the reply has already finished or HttpEndAll came first; a too-late
  // request falls straight through to the abort below.
  if (!reply->isFinished() && !waiting.TooLate()) loop.exec(QEventLoop::ExcludeUserInputEvents);

  // An unfinished reply here means a time-out or a cut ended the wait, and the result keeps its
  // defaults: Ok false, Status 0, empty body.
  if (!reply->isFinished() || tooLong) {
    reply->abort();
    return result;
  }
  result.Status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  // A status that arrives with a network error is kept, but only a 2xx without error has its body
  // read.
  result.Ok = reply->error() == QNetworkReply::NoError && result.Status >= 200 && result.Status < 300;
  if (result.Ok) {
    const QByteArray bytes = reply->readAll();
    result.Body.assign(bytes.constData(), static_cast<size_t>(bytes.size()));
  }
  return result;
}

}  // namespace

int HttpWaitMs(int timeoutMs) { return HttpTimeoutTestMs > 0 ? HttpTimeoutTestMs : OwnWaitMs(timeoutMs); }

std::vector<int> HttpTimeoutNow() {
  const std::lock_guard<std::mutex> hold(WaitingMutex);
  return CutWaiting();
}

void HttpEndAll() {
  const std::lock_guard<std::mutex> hold(WaitingMutex);
  RequestsEnded = true;
  CutWaiting();
}

THttpResult HttpGet(const AnsiText& url, int timeoutMs, THttpAgent agent) {
  return Send(TVerb::Get, url, {}, {}, timeoutMs, agent);
}

THttpResult HttpPostForm(const AnsiText& url, const TFormFields& fields, int timeoutMs) {
  const AnsiText body = FormEncode(fields);
  return Send(TVerb::Post, url, QByteArray(body.data(), static_cast<qsizetype>(body.size())), FormContentType,
              timeoutMs);
}

THttpResult HttpPostRaw(const AnsiText& url, const AnsiText& body, std::string_view contentType, int timeoutMs) {
  return Send(TVerb::Post, url, QByteArray(body.data(), static_cast<qsizetype>(body.size())), contentType,
              timeoutMs);
}

AnsiText FormEncode(const TFormFields& fields) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  const auto encode = [](const AnsiText& text, AnsiText& out) {
    for (const char ch : text) {
      const auto c = static_cast<unsigned char>(ch);
      // Unreserved bytes pass unchanged, and every other byte, 0x80 and above included, becomes
      // %XX: the byte 0xE0 gives %E0, and "a b&c" gives a+b%26c.
      if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
          c == '_' || c == '*') {
        out += static_cast<char>(c);
      } else if (c == ' ') {
        out += '+';
      } else {
        out += '%';
        out += kHex[c >> 4];
        out += kHex[c & 15];
      }
    }
  };
  AnsiText out;
  for (size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) out += '&';
    encode(fields[i].first, out);
    out += '=';
    encode(fields[i].second, out);
  }
  return out;
}

void InstallHttpPageFetcher() {
  PageFetcher = [](const AnsiText& url) -> std::optional<std::string> {
    THttpResult r = HttpGet(url, HttpDefaultTimeoutMs, THttpAgent::Plain);
    if (!r.Ok) return std::nullopt;
    return std::move(r.Body);
  };
  HostAceForm = [](std::string_view host) -> std::optional<std::string> {
    const QByteArray ace = QUrl::toAce(QString::fromUtf8(host.data(), static_cast<qsizetype>(host.size())));
    // An empty ACE result is taken as a failure and becomes nothing.
    if (ace.isEmpty()) return std::nullopt;
    return ace.toStdString();
  };
  WebTargetOf = WebTarget;
}
