/*
 * Checks a link's text before anything opens it, then hands the strictly parsed address either to
 * the replaceable opener or to the desktop. The opener is held in a function-local static, so
 * setting it and reading it always refer to the same object.
 */
#include "platform/ExternalLink.h"

#include <QDesktopServices>

namespace {

std::function<bool(const QUrl&)>& Opener() {
  static std::function<bool(const QUrl&)> opener;
  return opener;
}

}  // namespace

bool IsOpenableLink(const QString& link) {
  const QString text = link.trimmed();
  if (text.isEmpty()) return false;
  // A link with any control character in it, tab and newline included, is refused before it is
  // parsed.
  for (const QChar c : text)
    if (c.unicode() < 0x20 || c.unicode() == 0x7F) return false;
  const QUrl url(text, QUrl::StrictMode);
  if (!url.isValid()) return false;
  const QString scheme = url.scheme().toLower();
  if (scheme == QLatin1String("http") || scheme == QLatin1String("https")) return !url.host().isEmpty();
  // A mailto address that carries a host part is refused; only the recipient path may be set.
  if (scheme == QLatin1String("mailto")) return !url.path().isEmpty() && url.host().isEmpty();
  return false;
}

bool OpenExternalLink(const QString& link) {
  if (!IsOpenableLink(link)) return false;
  const QUrl url(link.trimmed(), QUrl::StrictMode);
  if (Opener()) return Opener()(url);
  return QDesktopServices::openUrl(url);
}

void SetExternalLinkOpener(std::function<bool(const QUrl&)> opener) { Opener() = std::move(opener); }
