// Blocking HTTP requests with a time-out: what the web clients need of an
// HTTP client. A request waits in a local event loop that takes no user
// input, so the window does not react until the reply has come, the request
// has failed or the time-out has passed; timers and sockets keep running.
//
// Only http and https addresses are asked; an empty or other address makes
// no request and fails at once. Redirects are not followed: the program
// talks to no host that its settings do not name.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/SiteInfo.h"
#include "base/Text1251.h"

class QString;
class QUrl;

// The User-Agent the records and statistics servers are told.
inline constexpr const char* HttpUserAgent = "Morvastel/5.2";

// Who a request says it comes from: the program (HttpUserAgent), or, for
// the plain page fetches (the site page, the news page, the advert list and
// its pictures, the address pages, the download), nobody in particular: the
// HTTP client's own agent, as any web client would send.
enum class THttpAgent { Program, Plain };
inline constexpr const char* FormContentType = "application/x-www-form-urlencoded";

// The read time-out that the records and statistics requests set.
inline constexpr int HttpReadTimeoutMs = 3000;
// The time-out of every request that names none of its own.
inline constexpr int HttpDefaultTimeoutMs = 5000;
// No request waits longer than this; tests lower it.
inline int HttpTimeoutLimitMs = HttpDefaultTimeoutMs;
// Tests only: when above 0, every request and download waits this long,
// whatever its own time-out; far above need where a test sees no time-out,
// so that a busy machine's pauses never end a request.
inline int HttpTimeoutTestMs = 0;

// How long a request of the given time-out waits: its own, capped by
// HttpTimeoutLimitMs and by the default (or HttpTimeoutTestMs when set).
int HttpWaitMs(int timeoutMs);

// Tests only: ends at once, as its time-out would, every request waiting
// now (one of this thread before this returns, one of another thread by
// that thread's loop), and gives the time-out each had of its own (its
// HttpWaitMs without HttpTimeoutTestMs), in the order they began. A test of
// a time-out calls it once its server holds the request, HttpTimeoutTestMs
// far above need meanwhile: the time-out then never races the request's
// way to the server, however busy the machine is.
std::vector<int> HttpTimeoutNow();

// The program ends: every request waiting now fails at once, as at its
// time-out (one of this thread before this returns, one of another thread
// by that thread's loop), and every later one fails without waiting: no
// thread that made a request waits for a time-out any more.
void HttpEndAll();

// The largest reply body taken; a longer reply is a failure.
inline constexpr long long HttpMaxReplyBytes = 8 * 1024 * 1024;

struct THttpResult {
  bool Ok = false;   // a reply with a 2xx status arrived in time
  int Status = 0;    // the HTTP status, 0 when no reply came
  std::string Body;  // the reply body as bytes (code page 1251 or UTF-8, as the server sends)
};

// An address the program asks: http or https, with a host.
bool IsWebUrl(const QUrl& url);
// The address of a 1251 text when it is one the program asks.
std::optional<QUrl> WebUrl(const AnsiText& url);
// The address of a link as Unicode text when it is one the program asks:
// every letter of every script is kept, and what an address cannot hold as
// it stands (letters beyond ASCII, blanks, a backslash, format characters,
// a lone "%") is percent-encoded in UTF-8 when it is asked.
std::optional<QUrl> WebUrlOfText(const QString& link);
// Where a request goes for an address (a 1251 text, as WebUrl reads it):
// its scheme in lower case, its host as asked (IDNA) and its port (the
// scheme's when none is written); nothing when no request would be made.
std::optional<TWebTarget> WebTarget(std::string_view url);
// A redirect the program follows: to an address it asks, and never from
// https down to plain http, where anyone on the way could change the file.
bool IsWebRedirect(const QUrl& from, const QUrl& to);
// A status that sends the client to another address (its Location).
bool IsRedirectStatus(int status);
// The most redirects a download or a radio stream follows.
inline constexpr int HttpMaxRedirects = 5;

// GET url.
THttpResult HttpGet(const AnsiText& url, int timeoutMs = HttpDefaultTimeoutMs,
                    THttpAgent agent = THttpAgent::Program);

// POST of form fields: names and values are code page 1251 bytes,
// percent-encoded as application/x-www-form-urlencoded.
using TFormFields = std::vector<std::pair<AnsiText, AnsiText>>;
THttpResult HttpPostForm(const AnsiText& url, const TFormFields& fields, int timeoutMs = HttpDefaultTimeoutMs);

// POST of a body sent byte for byte (code page 1251), with its content type.
THttpResult HttpPostRaw(const AnsiText& url, const AnsiText& body, std::string_view contentType = FormContentType,
                        int timeoutMs = HttpDefaultTimeoutMs);

// The form body of the fields: "name=value" joined by "&", every byte other
// than letters, digits and "-._*" as %XX, a blank as "+".
AnsiText FormEncode(const TFormFields& fields);

// Makes the Qt-free page fetches (PageFetcher of base/SiteInfo.h) use
// HttpGet with the default time-out and the plain agent, and installs the
// readings of an address the Qt-free half needs (HostAceForm, WebTargetOf).
void InstallHttpPageFetcher();
