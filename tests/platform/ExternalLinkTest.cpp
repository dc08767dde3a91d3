/*
 * Checks which links count as openable and that OpenExternalLink passes only those to the
 * installed opener, returning that opener's answer.
 */
#include "platform/ExternalLink.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

// Installs an opener that records each address it gets and reports success. The destructor
// installs an empty one again, so later tests do not use it.
struct RecordingOpener {
  RecordingOpener() {
    SetExternalLinkOpener([this](const QUrl& url) {
      opened << url.toString();
      return true;
    });
  }
  ~RecordingOpener() { SetExternalLinkOpener({}); }
  QStringList opened;
};

TEST(ExternalLink, OnlyWebAndMailAddressesOpen) {
  struct Case { const char* link; bool openable; };
  const Case cases[] = {
      {"http://example.org/page", true},
      {"https://example.org", true},
      {"HTTPS://Example.org/x?y=1", true},
      {"  https://example.org  ", true},
      {"mailto:someone@example.org", true},
      {"file:///etc/passwd", false},
      {"file:C:/Windows/notepad.exe", false},
      {"/usr/bin/xterm", false},
      {"www.example.org", false},
      {"javascript:alert(1)", false},
      {"ftp://example.org", false},
      {"http://", false},
      {"https:///path-only", false},
      {"mailto:", false},
      {"", false},
      {"https://example.org/\nfile:///x", false},
  };
  RecordingOpener rec;
  for (const Case& c : cases) {
    const QString link = QString::fromUtf8(c.link);
    EXPECT_EQ(IsOpenableLink(link), c.openable) << c.link;
    EXPECT_EQ(OpenExternalLink(link), c.openable) << c.link;
  }
  // Five cases are openable, and only they reach the opener. The first address recorded is the
  // first case, text unchanged.
  EXPECT_EQ(rec.opened.size(), 5);
  EXPECT_EQ(rec.opened.first(), QStringLiteral("http://example.org/page"));
}

TEST(ExternalLink, ARefusingDesktopIsReported) {
  // An opener that returns false makes even an accepted link report failure.
  SetExternalLinkOpener([](const QUrl&) { return false; });
  EXPECT_FALSE(OpenExternalLink(QStringLiteral("https://example.org")));
  SetExternalLinkOpener({});
}

}  // namespace
