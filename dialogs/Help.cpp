/*
 * Maps help topic numbers to pages, picks a language folder under HelpRoot and shows the page in
 * the single help window. OpenHelpWindow is the entry point: it looks up the page with
 * HelpPageOfTopic, picks a language with HelpLanguageFor, then gets or moves the window with
 * EnsureHelpWindow and opens the page with OpenPage. THelpBrowser loads every page, picture and
 * style sheet itself through HelpPathOf, which accepts only resource or local paths under
 * HelpRoot. Clicked links go through LinkClicked, which sends web and mail addresses to
 * OpenExternalLink and opens other pages only when OpenPage accepts them. InstallHelpWindow makes
 * HelpTopicOpener point at OpenHelpWindow.
 */
#include "dialogs/Help.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "base/State.h"
#include "base/UiHooks.h"
#include "base/Words.h"
#include "platform/ExternalLink.h"
#include "platform/Fonts.h"
#include "platform/Forms.h"
#include "platform/QtText.h"
#include "ui/ZorCardsButton.h"

// Topic number, page with an optional anchor after '#', and where the topic is used. A topic not
// listed here gets HelpContentsPage from HelpPageOfTopic.
const std::array<THelpTopic, 16> HelpTopics = {{
    {HelpContentsTopic, HelpContentsPage, "the pop-up menu's Help"},
    {1, "menu.html", "the menu screen; the statistics, end-of-cycle, history, club top ten and network wait windows"},
    {2, "table.html", "a new deal on the table, before \"To Begin\""},
    {5, "deal.html#bidding", "the bidding, from \"To Begin\" on; the bidding dialog"},
    {6, "dialogs.html#speed", "the card-speed dialog"},
    {8, "conventions.html", "the conventions dialog"},
    {10, "scoring.html", "the last trick taken: the deal is scored"},
    {13, "online.html#worldstats", "the world statistics window"},
    {25, "options.html", "the options dialog"},
    {30, "dialogs.html#gameinfo", "the game-information window"},
    {40, "dialogs.html#about", "the about box and the thanks form"},
    {45, "online.html#passport", "the passport dialog and the \"Attention\" box"},
    {50, "dialogs.html#login", "the login dialog"},
    {51, "network.html", "the login dialog's \"?\" button: network play and a router's port"},
    {RadioHelpTopic, "online.html#radio", "the radio dialog"},
    {AdvertsHelpTopic, "online.html", "the advert banners"},
}};

namespace {

// Folder names in the order of LangIndex 0, 1 and 2.
constexpr const char* kLanguages[3] = {"en", "ru", "de"};

// The file path of a page (resource or folder), without an anchor.
QString PagePath(const QString& language, const QString& page) {
  // For language "ru" and page "deal.html#bidding": HelpRoot + "/ru/deal.html".
  return HelpRoot + QLatin1Char('/') + language + QLatin1Char('/') + page.section(QLatin1Char('#'), 0, 0);
}

// The local path an address stands for, when it is one of ours; empty else.
QString HelpPathOf(const QUrl& url) {
  QString path;
  // A resource address becomes a resource path by putting ':' before its path.
  if (url.scheme() == QLatin1String("qrc"))
    path = QLatin1Char(':') + url.path();
  else if (url.isLocalFile())
    path = url.toLocalFile();
  else
    return {};
  // cleanPath folds any ".." away before the root is compared.
  path = QDir::cleanPath(path);
  // With the slash added, a sibling folder whose name only begins with the root's name does not
  // count as inside the root.
  const QString root = QDir::cleanPath(HelpRoot) + QLatin1Char('/');
  return path.startsWith(root) ? path : QString();
}

// A browser that reads pages, pictures and style sheets from the help's
// folder only. Relative names resolve against the page being opened, which
// the browser itself does not yet report while it loads that page.
class THelpBrowser : public QTextBrowser {
 public:
  using QTextBrowser::QTextBrowser;

  QVariant loadResource(int type, const QUrl& name) override {
    // A relative name resolves against base_, the page last passed to doSetSource.
    const QString path = HelpPathOf(name.isRelative() ? base_.resolved(name) : name);
    // An empty QVariant gives the browser nothing for a name outside the help folder or a file
    // that cannot be read.
    if (path.isEmpty()) return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll();
  }

 protected:
  void doSetSource(const QUrl& name, QTextDocument::ResourceType type) override {
    // Set before the base call, because the base class loads the page, through loadResource,
    // inside it.
    base_ = name;
    QTextBrowser::doSetSource(name, type);
  }

 private:
  QUrl base_;
};

// Unlike MakeRedButton: greyed when disabled, its own bold font, a pointing-hand cursor and a
// fixed size.
TZorCardsButton* MakeButton(QWidget* parent, const char* name) {
  auto* b = new TZorCardsButton(parent);
  b->setObjectName(QLatin1String(name));
  b->SetColorSB(DRed);
  b->SetHeightSB(D30);
  b->ColorMouse = Qt::yellow;
  b->LightFont = true;
  b->GrayDis = true;
  b->SetFontColor(Qt::white);
  b->setFont(MakeFont(QString::fromStdString(FontLarge), 16, true));
  b->setCursor(Qt::PointingHandCursor);
  b->setFixedSize(130, ButtonPixelHeight(D30));  // the button draws itself only at its own heights
  return b;
}

THelpWindow* EnsureHelpWindow() {
  // A help window opened over a modal dialog must belong to it, or the
  // dialog would keep the player from reading it.
  QWidget* owner = QApplication::activeModalWidget();
  if (!owner) owner = MainForm;
  // setParent with the window's own flags keeps it a separate window under the new owner. It stays
  // hidden until OpenHelpWindow shows it.
  if (HelpWindow && HelpWindow->parentWidget() != owner) {
    HelpWindow->hide();
    HelpWindow->setParent(owner, HelpWindow->windowFlags());
  }
  if (!HelpWindow) HelpWindow = new THelpWindow(owner);
  return HelpWindow;
}

}  // namespace

QString HelpPageOfTopic(int topic) {
  for (const THelpTopic& t : HelpTopics)
    if (t.Topic == topic) return QString::fromLatin1(t.Page);
  return QString::fromLatin1(HelpContentsPage);
}

QString HelpLanguageFor(const QString& page, int langIndex) {
  // A LangIndex outside 0..2 asks for English.
  const int wanted = langIndex >= 0 && langIndex <= 2 ? langIndex : 0;
  // The wanted language, then English, Russian and German. For LangIndex 2 and a page that only
  // the "ru" folder has, the result is "ru".
  for (int lang : {wanted, 0, 1, 2}) {
    const QString language = QString::fromLatin1(kLanguages[lang]);
    if (QFile::exists(PagePath(language, page))) return language;
  }
  // Empty when no language folder has the page.
  return {};
}

QUrl HelpPageUrl(const QString& language, const QString& page) {
  const QString path = PagePath(language, page);
  // A resource path ":/…" becomes a "qrc" address; any other path becomes a file address.
  QUrl url = path.startsWith(QLatin1Char(':')) ? QUrl(QStringLiteral("qrc") + path) : QUrl::fromLocalFile(path);
  // The anchor goes back on as the fragment, which the browser scrolls to.
  if (page.contains(QLatin1Char('#'))) url.setFragment(page.section(QLatin1Char('#'), 1));
  return url;
}

THelpWindow::THelpWindow(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FormHelp"));
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                 Qt::WindowMinMaxButtonsHint);
  // Closing deletes the window.
  setAttribute(Qt::WA_DeleteOnClose);
  resize(700, 560);

  Browser = new THelpBrowser(this);
  Browser->setObjectName(QStringLiteral("Browser"));
  // Every link goes through LinkClicked; the browser follows none by itself.
  Browser->setOpenLinks(false);
  Browser->setOpenExternalLinks(false);
  connect(Browser, &QTextBrowser::anchorClicked, this, &THelpWindow::LinkClicked);

  ButtonBack = MakeButton(this, "ButtonBack");
  ButtonForward = MakeButton(this, "ButtonForward");
  ButtonContents = MakeButton(this, "ButtonContents");
  ButtonClose = MakeButton(this, "ButtonClose");
  ButtonBack->setEnabled(false);
  ButtonForward->setEnabled(false);
  connect(ButtonBack, &QPushButton::clicked, Browser, &QTextBrowser::backward);
  connect(ButtonForward, &QPushButton::clicked, Browser, &QTextBrowser::forward);
  // Back and forward are enabled only while the browser's history has somewhere to go.
  connect(Browser, &QTextBrowser::backwardAvailable, ButtonBack, &QWidget::setEnabled);
  connect(Browser, &QTextBrowser::forwardAvailable, ButtonForward, &QWidget::setEnabled);
  connect(ButtonContents, &QPushButton::clicked, this, &THelpWindow::ShowContents);
  connect(ButtonClose, &QPushButton::clicked, this, &QDialog::close);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(ButtonBack);
  buttons->addWidget(ButtonForward);
  buttons->addWidget(ButtonContents);
  buttons->addStretch(1);
  buttons->addWidget(ButtonClose);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(6, 6, 6, 6);
  layout->addWidget(Browser, 1);
  layout->addLayout(buttons);
  ApplyLanguage();
}

void THelpWindow::ApplyLanguage() {
  setWindowTitle(Text(ProductTitle) + QStringLiteral(" - ") + Text(TxtHelp));
  ButtonBack->setText(Text(TxtHelpBack));
  ButtonForward->setText(Text(TxtHelpForward));
  ButtonContents->setText(Text(TxtHelpContents));
  ButtonClose->setText(Text(TxtClose));
}

bool THelpWindow::OpenPage(const QUrl& url) {
  const QString path = HelpPathOf(url);
  // Only an existing .html file under HelpRoot is opened; false leaves the page shown as it was.
  if (path.isEmpty() || !path.endsWith(QLatin1String(".html")) || !QFile::exists(path)) return false;
  Browser->setSource(url);
  return true;
}

void THelpWindow::LinkClicked(const QUrl& url) {
  const QString scheme = url.scheme().toLower();
  // Web and mail addresses open outside, in whatever the platform uses for them.
  if (scheme == QLatin1String("http") || scheme == QLatin1String("https") || scheme == QLatin1String("mailto")) {
    OpenExternalLink(url.toString());
    return;
  }
  // Relative links resolve against the page shown; absolute ones must lie in
  // the help's folder already. Anything else is not ours to open.
  if (scheme.isEmpty() || scheme == QLatin1String("qrc") || scheme == QLatin1String("file"))
    OpenPage(Browser->source().resolved(url));
}

void THelpWindow::ShowContents() {
  // The language of the page shown: its folder's name.
  QString language = QFileInfo(HelpPathOf(Browser->source())).dir().dirName();
  if (language.isEmpty()) language = HelpLanguageFor(QString::fromLatin1(HelpContentsPage), LangIndex);
  OpenPage(HelpPageUrl(language, QString::fromLatin1(HelpContentsPage)));
}

bool OpenHelpWindow(int topic) {
  const QString page = HelpPageOfTopic(topic);
  const QString language = HelpLanguageFor(page, LangIndex);
  // False when no language folder has the page: no window is made or shown.
  if (language.isEmpty()) return false;
  // The message says the page is not in English: true only when neither the
  // player's language nor English has it.
  const QString wanted = QString::fromLatin1(kLanguages[LangIndex <= 2 ? LangIndex : 0]);
  if (language != wanted && language != QLatin1String("en"))
    ShowMessageBox(TMsgIcon::Info, LangText(TxtHelpNotTranslated));
  THelpWindow* window = EnsureHelpWindow();
  window->ApplyLanguage();
  // False when the page cannot be opened; the window stays made but is not shown.
  if (!window->OpenPage(HelpPageUrl(language, page))) return false;
  window->show();
  window->raise();
  window->activateWindow();
  return true;
}

// From here on, help requests through HelpTopicOpener reach OpenHelpWindow.
void InstallHelpWindow() { HelpTopicOpener = &OpenHelpWindow; }
