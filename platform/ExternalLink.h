// The one way a text leaves the program for the desktop to open (a web page
// in the browser, a mail address in the mail program). Only http, https and
// mailto addresses are handed over; anything else (file:, a program path, a
// bare word) is refused, so a text from a server or a file can never start a
// local program or open a local file.
#pragma once

#include <QString>
#include <QUrl>
#include <functional>

// True for a well-formed http or https address with a host, or a mailto
// address with a recipient.
bool IsOpenableLink(const QString& link);

// Hands the link to the desktop when it is openable; true when it was handed
// over (and the desktop accepted it).
bool OpenExternalLink(const QString& link);

// Replaces what opens a checked link (tests record instead of starting a
// browser); an empty function restores the desktop's opener.
void SetExternalLinkOpener(std::function<bool(const QUrl&)> opener);
