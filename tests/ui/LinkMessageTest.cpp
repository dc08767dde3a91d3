/*
 * Tests the modal link message box that ShowLinkMessage shows. ShowLinkMessage returns only once
 * the box closes, so RunBox queues a zero-delay timer that runs inside the box's event loop, finds
 * the visible box among top-level windows, runs the checks and closes it with Esc; a long guard
 * timer rejects a box that stays open. LinkRecorder swaps the external link opener for one that
 * only records URLs. Tests cover layout, widening past fifty characters, hidden empty lines,
 * closing, F1 help and which links open.
 */
#include "ui/LinkMessage.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

#include "platform/ExternalLink.h"
#include "ui/HelpKey.h"
#include "platform/ImageControl.h"

namespace {

// A box that was closed but not yet destroyed is not visible, so it is not returned.
TFormLink* OpenBox() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* box = qobject_cast<TFormLink*>(w); box && box->isVisible()) return box;
  return nullptr;
}

// Shows the box and runs inspect on it once it is up; the box is then closed
// with Esc unless inspect closed it. Returns whether the box was seen.
bool RunBox(const QString& l1, const QString& l2, const QString& link, std::function<void(TFormLink&)> inspect) {
  bool seen = false;
  QTimer::singleShot(0, [&] {
    TFormLink* box = OpenBox();
    if (!box) return;
    seen = true;
    inspect(*box);
    // The checks may have closed the box already, as the Esc and Ok test does, so Esc is sent only
    // while one is still open.
    if (OpenBox()) QTest::keyClick(box, Qt::Key_Escape);
  });
  // A box that does not close cannot hang the run.
  QTimer guard;
  guard.setSingleShot(true);
  QObject::connect(&guard, &QTimer::timeout, [] {
    if (TFormLink* box = OpenBox()) box->reject();
  });
  guard.start(60000);  // far above need: it only ends a test that would hang
  ShowLinkMessage(l1, l2, link);
  return seen;
}

struct LinkRecorder {
  LinkRecorder() {
    SetExternalLinkOpener([this](const QUrl& url) {
      opened << url.toString();
      return true;
    });
  }
  // Restores an empty opener when the recorder goes out of scope.
  ~LinkRecorder() { SetExternalLinkOpener({}); }
  QStringList opened;
};

// The default box is 400 by 90: lines at x 59 spaced 16 apart, the 48 square image at (5, 5), the
// button 390 = 400 - 10 wide. Afterwards LinkText1 and LinkTarget keep the first line and the
// link.
TEST(LinkMessage, ShowsTheLinesAndTheLink) {
  const bool seen = RunBox(QStringLiteral("First"), QStringLiteral("Second"), QStringLiteral("https://example.org"),
                           [](TFormLink& box) {
    EXPECT_EQ(box.windowTitle(), QStringLiteral("Attention"));
    EXPECT_TRUE(box.isModal());
    EXPECT_EQ(box.size(), QSize(400, 90));
    EXPECT_EQ(box.Label1->text(), QStringLiteral("First"));
    EXPECT_EQ(box.Label2->text(), QStringLiteral("Second"));
    EXPECT_EQ(box.Label3->text(), QStringLiteral("https://example.org"));
    EXPECT_EQ(box.Label1->pos(), QPoint(59, 5));
    EXPECT_EQ(box.Label2->pos(), QPoint(59, 21));
    EXPECT_EQ(box.Label3->pos(), QPoint(59, 37));
    EXPECT_TRUE(box.Label3->font().underline());
    EXPECT_EQ(box.Label3->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(box.Button1->geometry(), QRect(5, 58, 390, 27));
    EXPECT_EQ(box.Button1->text(), QStringLiteral("Ok"));
    EXPECT_EQ(box.Image1->geometry(), QRect(5, 5, 48, 48));
  });
  EXPECT_TRUE(seen);
  EXPECT_EQ(LinkText1, QStringLiteral("First"));
  EXPECT_EQ(LinkTarget, QStringLiteral("https://example.org"));
  EXPECT_EQ(OpenBox(), nullptr);
}

TEST(LinkMessage, FiftyCharactersKeepTheWidthFiftyOneWiden) {
  // Fifty characters keep width 400, fifty-one in any one field widen to 620, and the button
  // always stays 10 narrower than the box. The link case is 20 + 50 = 70 characters.
  const QString fifty(50, QLatin1Char('x')), fiftyOne(51, QChar(0x0416));  // Cyrillic counts by character
  struct Case { QString l1, l2, link; int width; };
  const Case cases[] = {
      {fifty, fifty, fifty, 400},
      {fiftyOne, QString(), QString(), 620},
      {QString(), fiftyOne, QString(), 620},
      {QString(), QString(), QStringLiteral("https://example.org/") + fifty, 620},
  };
  for (const Case& c : cases) {
    int width = 0, button = 0;
    EXPECT_TRUE(RunBox(c.l1, c.l2, c.link, [&](TFormLink& box) {
      width = box.width();
      button = box.Button1->width();
    }));
    EXPECT_EQ(width, c.width);
    EXPECT_EQ(button, c.width - 10);
  }
}

// Empty strings hide their labels while the image and button stay shown.
TEST(LinkMessage, EmptyLinesAreHidden) {
  EXPECT_TRUE(RunBox(QString(), QString(), QString(), [](TFormLink& box) {
    EXPECT_FALSE(box.Label1->isVisible());
    EXPECT_FALSE(box.Label2->isVisible());
    EXPECT_FALSE(box.Label3->isVisible());
    EXPECT_TRUE(box.Image1->isVisible());
    EXPECT_TRUE(box.Button1->isVisible());
  }));
  EXPECT_TRUE(RunBox(QString(), QStringLiteral("Only the second"), QString(), [](TFormLink& box) {
    EXPECT_FALSE(box.Label1->isVisible());
    EXPECT_TRUE(box.Label2->isVisible());
    EXPECT_FALSE(box.Label3->isVisible());
  }));
}

TEST(LinkMessage, EscAndOkClose) {
  bool closedByEsc = false;
  EXPECT_TRUE(RunBox(QStringLiteral("Esc"), QString(), QString(), [&](TFormLink& box) {
    QTest::keyClick(&box, Qt::Key_Escape);
    closedByEsc = OpenBox() == nullptr;
  }));
  EXPECT_TRUE(closedByEsc);
  bool closedByOk = false;
  EXPECT_TRUE(RunBox(QStringLiteral("Ok"), QString(), QString(), [&](TFormLink& box) {
    QTest::mouseClick(box.Button1, Qt::LeftButton);
    closedByOk = OpenBox() == nullptr;
  }));
  EXPECT_TRUE(closedByOk);
}

// The window must be active for F1 to reach it; the recorder is cleared after the box closes, and
// exactly one topic, 45, is expected.
TEST(LinkMessage, F1OpensTheHelpAtItsTopic) {
  std::vector<int> topics;
  HelpTopicOpener = [&topics](int topic) {
    topics.push_back(topic);
    return true;
  };
  EXPECT_TRUE(RunBox(QStringLiteral("Help"), QString(), QString(), [](TFormLink& box) {
    box.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&box));
    QTest::keyClick(box.windowHandle(), Qt::Key_F1);
  }));
  HelpTopicOpener = nullptr;
  EXPECT_EQ(topics, std::vector<int>{45});
}

// A mailto link is handed to the opener and the box stays open; a file URL is shown as plain,
// non-underlined text and clicking it does nothing; markup is shown as plain text and not opened
// either.
TEST(LinkMessage, ClickingTheLinkOpensOnlyWebAndMail) {
  LinkRecorder rec;
  bool stayedOpen = false;
  EXPECT_TRUE(RunBox(QStringLiteral("News"), QString(), QStringLiteral("mailto:team@example.org"), [&](TFormLink& box) {
    QTest::mouseClick(box.Label3, Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
    stayedOpen = OpenBox() != nullptr;
  }));
  EXPECT_TRUE(stayedOpen);
  EXPECT_EQ(rec.opened, QStringList{QStringLiteral("mailto:team@example.org")});

  EXPECT_TRUE(RunBox(QStringLiteral("Look"), QString(), QStringLiteral("file:///etc/passwd"), [](TFormLink& box) {
    EXPECT_TRUE(box.Label3->isVisible());  // shown ...
    EXPECT_EQ(box.Label3->text(), QStringLiteral("file:///etc/passwd"));
    EXPECT_FALSE(box.Label3->font().underline());  // ... as plain text
    QTest::mouseClick(box.Label3, Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
  }));
  EXPECT_EQ(rec.opened.size(), 1);  // ... and never opened

  EXPECT_TRUE(RunBox(QStringLiteral("Markup"), QString(), QStringLiteral("<b>bold</b>"), [](TFormLink& box) {
    EXPECT_EQ(box.Label3->textFormat(), Qt::PlainText);
    QTest::mouseClick(box.Label3, Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
  }));
  EXPECT_EQ(rec.opened.size(), 1);
}

}  // namespace
