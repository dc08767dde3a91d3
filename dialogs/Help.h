// The program's own help: pages in English, Russian and German compiled into
// the program, shown in a small window of our own at the topic a window or a
// moment of the game names (F1, the pop-up menu's "Help").
//
// The window shows our pages only: a link inside the help opens here, an
// http, https or mailto link goes to the desktop through OpenExternalLink,
// and anything else (another file, another scheme) does nothing. Nothing is
// ever loaded from outside the help's own folder.
#pragma once

#include <QDialog>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <array>

#include "ui/HelpKey.h"

class QTextBrowser;
class TZorCardsButton;

// One topic number and the page (with an optional "#anchor") that answers it.
struct THelpTopic {
  int Topic;
  const char* Page;
  const char* Where;  // who opens the help at this topic
};

inline constexpr const char* HelpContentsPage = "index.html";

// Every topic number the windows and the course of a deal set.
extern const std::array<THelpTopic, 16> HelpTopics;

// Where the pages lie: <HelpRoot>/<en|ru|de>/<page>. The compiled-in pages by
// default; tests point it at a folder.
inline QString HelpRoot = QStringLiteral(":/help");

// The page of a topic ("rules.html#bidding"); the contents for an unknown one.
QString HelpPageOfTopic(int topic);

// The language folder ("en", "ru", "de") a page is shown from for a language
// index: that language's when it has the page, else the English one, else
// any that has it; empty when none has it.
QString HelpLanguageFor(const QString& page, int langIndex);

// The address of a page of one language folder.
QUrl HelpPageUrl(const QString& language, const QString& page);

class THelpWindow : public QDialog {
  Q_OBJECT

 public:
  explicit THelpWindow(QWidget* parent = nullptr);

  QTextBrowser* Browser;
  TZorCardsButton* ButtonBack;
  TZorCardsButton* ButtonForward;
  TZorCardsButton* ButtonContents;
  TZorCardsButton* ButtonClose;

  // Shows a page of the help; false (and nothing changes) for an address
  // outside the help's folder or a page that is not there.
  bool OpenPage(const QUrl& url);
  // A click on a link of the page shown.
  void LinkClicked(const QUrl& url);
  // The contents page of the language now shown.
  void ShowContents();
  // Captions in the current language.
  void ApplyLanguage();
};

// The help window while it is open (one at a time).
inline QPointer<THelpWindow> HelpWindow;

// Opens the help at a topic in the program's language (LangIndex) where we
// have the page, else in English; when the page is in neither, the player is
// told that the help is not translated and gets the language we have. False
// when no language has the page.
bool OpenHelpWindow(int topic);

// Makes this window the help that every window opens (ShowHelpTopic, F1).
void InstallHelpWindow();
