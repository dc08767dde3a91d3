/*
 * Tests the help system: how topic numbers map to pages, how a page falls back to another
 * language, which links the help window follows or passes to the external opener, and how F1 opens
 * a window's topic. The fixture saves and restores LangIndex and HelpRoot around each test. It
 * also records message boxes and external links in vectors, so no dialog or browser appears. Some
 * tests read the HTML files straight from the language folders under HelpRoot, while others go
 * through ShowHelpTopic and the window's LinkClicked.
 */
#include "dialogs/Help.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QShortcut>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <vector>

#include "base/State.h"
#include "base/UiHooks.h"
#include "dialogs/SpeedDialog.h"
#include "platform/ExternalLink.h"
#include "ui/ZorCardsButton.h"

namespace {

// Every help topic a window or a moment of the game names.
constexpr int kTopicsInUse[] = {1, 2, 5, 6, 8, 10, 13, 25, 30, 40, 45, 50, 51};
// Indexed by LangIndex: 0 English, 1 Russian, 2 German.
const QString kLanguages[3] = {QStringLiteral("en"), QStringLiteral("ru"), QStringLiteral("de")};

// An unreadable or absent file gives an empty string, which the tests take as "no page".
QString ReadText(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// Only a name="..." attribute counts as an anchor.
bool HasAnchor(const QString& html, const QString& anchor) {
  return html.contains(QStringLiteral("name=\"%1\"").arg(anchor));
}

// Closing alone does not clear HelpWindow; the posted deferred delete must run before the guarded
// pointer reads null.
void CloseHelp() {
  if (HelpWindow) HelpWindow->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

class HelpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    savedLang_ = LangIndex;
    savedRoot_ = HelpRoot;
    LangIndex = 0;
    InstallHelpWindow();
    // Messages and external links are recorded instead of shown or opened, and the opener reports
    // success.
    MessageBoxHook = [this](TMsgIcon, const UText& text) { messages_.push_back(text); };
    SetExternalLinkOpener([this](const QUrl& url) {
      opened_.push_back(url.toString());
      return true;
    });
  }
  void TearDown() override {
    CloseHelp();
    LangIndex = savedLang_;
    HelpRoot = savedRoot_;
    MessageBoxHook = nullptr;
    SetExternalLinkOpener({});
    HelpTopicOpener = nullptr;
  }

  Byte savedLang_ = 0;
  QString savedRoot_;
  std::vector<UText> messages_;
  QStringList opened_;
};

TEST_F(HelpTest, EveryTopicInUseHasItsPageInEveryLanguage) {
  for (int topic : kTopicsInUse) {
    const QString page = HelpPageOfTopic(topic);
    // A topic in use must resolve to its own page, not the contents fallback; each page is split
    // into "file#anchor".
    EXPECT_NE(page, QString::fromLatin1(HelpContentsPage)) << topic;
    const QString file = page.section(QLatin1Char('#'), 0, 0);
    const QString anchor = page.section(QLatin1Char('#'), 1);
    for (int lang = 0; lang < 3; ++lang) {
      EXPECT_EQ(HelpLanguageFor(file, lang), kLanguages[lang]) << topic;
      const QString html = ReadText(HelpRoot + QLatin1Char('/') + kLanguages[lang] + QLatin1Char('/') + file);
      EXPECT_TRUE(html.contains(QStringLiteral("<h1>"))) << topic << " " << kLanguages[lang].toStdString();
      if (!anchor.isEmpty()) {
        EXPECT_TRUE(HasAnchor(html, anchor)) << file.toStdString() << "#" << anchor.toStdString();
      }
    }
  }
  // A number no window uses opens the contents.
  EXPECT_EQ(HelpPageOfTopic(99), QString::fromLatin1(HelpContentsPage));
  EXPECT_EQ(HelpPageOfTopic(HelpContentsTopic), QString::fromLatin1(HelpContentsPage));
}

// English is the reference list, and every other folder must hold the same file names in the same
// order.
TEST_F(HelpTest, EveryLanguageHasTheSamePagesAndEveryLinkLeadsSomewhere) {
  QStringList english = QDir(HelpRoot + QStringLiteral("/en")).entryList({QStringLiteral("*.html")});
  ASSERT_FALSE(english.isEmpty());
  const QRegularExpression href(QStringLiteral("href=\"([^\"]*)\""));
  for (const QString& language : kLanguages) {
    const QString folder = HelpRoot + QLatin1Char('/') + language;
    EXPECT_EQ(QDir(folder).entryList({QStringLiteral("*.html")}), english) << language.toStdString();
    for (const QString& page : english) {
      const QString html = ReadText(folder + QLatin1Char('/') + page);
      for (auto it = href.globalMatch(html); it.hasNext();) {
        const QString link = it.next().captured(1);
        const std::string where = (language + QLatin1Char('/') + page + QStringLiteral(": ") + link).toStdString();
        // Web and mail links are only checked as openable, never followed.
        if (link.startsWith(QLatin1String("http")) || link.startsWith(QLatin1String("mailto:"))) {
          EXPECT_TRUE(IsOpenableLink(link)) << where;
          continue;
        }
        if (link.endsWith(QLatin1String(".css"))) continue;
        const QString file = link.section(QLatin1Char('#'), 0, 0);
        const QString anchor = link.section(QLatin1Char('#'), 1);
        // A link such as "#speed" has an empty file part and is checked against the page it sits
        // on.
        const QString target = file.isEmpty() ? html : ReadText(folder + QLatin1Char('/') + file);
        EXPECT_FALSE(target.isEmpty()) << where;
        if (!anchor.isEmpty()) {
          EXPECT_TRUE(HasAnchor(target, anchor)) << where;
        }
      }
    }
  }
}

TEST_F(HelpTest, APageMissingInTheLanguageFallsBackToEnglish) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const auto write = [&](const QString& path) {
    QDir(dir.path()).mkpath(QFileInfo(dir.path() + QLatin1Char('/') + path).path());
    QFile f(dir.path() + QLatin1Char('/') + path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<html><body><h1>Page</h1></body></html>");
  };
  // English has index and scoring, Russian has index and conventions, and the table page is in no
  // folder.
  write(QStringLiteral("en/index.html"));
  write(QStringLiteral("ru/index.html"));
  write(QStringLiteral("en/scoring.html"));
  write(QStringLiteral("ru/conventions.html"));
  HelpRoot = dir.path();

  EXPECT_EQ(HelpLanguageFor(QStringLiteral("index.html"), 1), QStringLiteral("ru"));
  // German has no index, so English is used.
  EXPECT_EQ(HelpLanguageFor(QStringLiteral("index.html"), 2), QStringLiteral("en"));
  // Only Russian has the conventions, so even English gets Russian.
  EXPECT_EQ(HelpLanguageFor(QStringLiteral("conventions.html"), 0), QStringLiteral("ru"));
  // No folder has the page, so the result is empty.
  EXPECT_EQ(HelpLanguageFor(QStringLiteral("table.html"), 0), QString());

  // German asks for the scoring: the English page, and no excuse (it is English).
  LangIndex = 2;
  EXPECT_TRUE(ShowHelpTopic(10));
  EXPECT_TRUE(messages_.empty());
  EXPECT_TRUE(HelpWindow->Browser->source().path().endsWith(QLatin1String("/en/scoring.html")));

  // English asks for the conventions, which only Russian has: the excuse first.
  LangIndex = 0;
  // A page in another language than English shows TxtHelpNotTranslated in the current language
  // before opening.
  EXPECT_TRUE(ShowHelpTopic(8));
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_EQ(messages_[0], TxtHelpNotTranslated[0]);
  EXPECT_TRUE(HelpWindow->Browser->source().path().endsWith(QLatin1String("/ru/conventions.html")));

  // Nobody has the table page: nothing opens.
  CloseHelp();
  // Topic 2 is the table page, which no folder has here, so nothing opens.
  EXPECT_FALSE(ShowHelpTopic(2));
  EXPECT_TRUE(HelpWindow.isNull());
}

TEST_F(HelpTest, OnlyWebAndMailLinksLeaveAndOnlyHelpPagesOpen) {
  ASSERT_TRUE(ShowHelpContents());
  THelpWindow* w = HelpWindow;
  ASSERT_NE(w, nullptr);
  const QUrl start = w->Browser->source();
  EXPECT_TRUE(start.path().endsWith(QLatin1String("/en/index.html")));

  // Other schemes, paths leading out of the folder, another resource, a page not in the folder and
  // a stylesheet all leave the page unchanged and reach no opener.
  for (const char* link : {"file:///etc/passwd", "ftp://example.org/x.html", "javascript:alert(1)",
                           "../../../../etc/passwd", "../../other/page.html", "qrc:/other/page.html",
                           "smb://host/share", "missing.html", "help.css"}) {
    w->LinkClicked(QUrl(QString::fromLatin1(link)));
    EXPECT_EQ(w->Browser->source(), start) << link;
  }
  EXPECT_TRUE(opened_.isEmpty());

  // Web and mail links go to the opener in order, and the browser stays where it was.
  w->LinkClicked(QUrl(QStringLiteral("https://example.org/page")));
  w->LinkClicked(QUrl(QStringLiteral("mailto:player@example.org")));
  EXPECT_EQ(opened_, QStringList({QStringLiteral("https://example.org/page"), QStringLiteral("mailto:player@example.org")}));
  EXPECT_EQ(w->Browser->source(), start);

  // A plain page with a fragment opens from the same language folder and enables Back.
  w->LinkClicked(QUrl(QStringLiteral("rules.html#bidding")));
  EXPECT_TRUE(w->Browser->source().path().endsWith(QLatin1String("/en/rules.html")));
  EXPECT_EQ(w->Browser->source().fragment(), QStringLiteral("bidding"));
  EXPECT_TRUE(w->ButtonBack->isEnabled());
  w->ShowContents();
  EXPECT_EQ(w->Browser->source().path(), start.path());
}

TEST_F(HelpTest, ShowHelpTopicOpensTheWindowInTheLanguageAndCloses) {
  LangIndex = 1;
  ASSERT_TRUE(ShowHelpTopic(8));
  ASSERT_FALSE(HelpWindow.isNull());
  EXPECT_TRUE(HelpWindow->isVisible());
  EXPECT_TRUE(HelpWindow->Browser->source().path().endsWith(QLatin1String("/ru/conventions.html")));
  EXPECT_FALSE(HelpWindow->Browser->toPlainText().isEmpty());
  EXPECT_TRUE(HelpWindow->windowTitle().contains(QString::fromUtf8("Помощь")));
  EXPECT_TRUE(messages_.empty());

  // The same window goes to the next topic.
  THelpWindow* first = HelpWindow;
  ASSERT_TRUE(ShowHelpTopic(5));
  EXPECT_EQ(HelpWindow.data(), first);
  EXPECT_EQ(HelpWindow->Browser->source().fragment(), QStringLiteral("bidding"));

  // The Close button leaves a deferred delete, flushed here so the pointer can be checked.
  HelpWindow->ButtonClose->click();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(HelpWindow.isNull());
}

// F1 pressed in the card-speed dialog opens the help on the card speed, in
// the language in force, not the bidding's section.
TEST_F(HelpTest, F1InTheCardSpeedDialogOpensTheCardSpeedSection) {
  // A fresh speed dialog is made for each language, and F1 goes to its button.
  for (Byte lang : {0, 1, 2}) {
    LangIndex = lang;
    TFormSpeed speed;
    speed.show();
    speed.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&speed));
    QTest::keyClick(speed.Button1, Qt::Key_F1);
    ASSERT_FALSE(HelpWindow.isNull()) << static_cast<int>(lang);
    const QUrl shown = HelpWindow->Browser->source();
    EXPECT_TRUE(shown.path().endsWith(QStringLiteral("/%1/dialogs.html").arg(kLanguages[lang])))
        << shown.toString().toStdString();
    EXPECT_EQ(shown.fragment(), QStringLiteral("speed"));
    CloseHelp();
  }
}

TEST_F(HelpTest, F1OpensTheWindowsTopic) {
  QWidget window;
  SetWindowHelpTopic(&window, 2);
  // Setting the topic again keeps a single F1 shortcut that now opens the latest topic.
  SetWindowHelpTopic(&window, 10);  // a window's topic changes as a deal goes on
  EXPECT_EQ(WindowHelpTopic(&window), 10);
  const auto keys = window.findChildren<QShortcut*>();
  ASSERT_EQ(keys.size(), 1);
  EXPECT_EQ(keys[0]->key(), QKeySequence(Qt::Key_F1));
  emit keys[0]->activated();
  ASSERT_FALSE(HelpWindow.isNull());
  EXPECT_TRUE(HelpWindow->Browser->source().path().endsWith(QLatin1String("/en/scoring.html")));

  QWidget plain;
  // A window given no topic falls back to the contents topic.
  EXPECT_EQ(WindowHelpTopic(&plain), HelpContentsTopic);
}

}  // namespace
