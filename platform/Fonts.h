// Font names as the settings and the forms give them ("Comic Sans MS",
// "FixedSys", "Courier New", ...) stay as they are; on screen they are drawn
// with free fonts that Debian ships (fonts-comic-neue, fonts-liberation,
// fonts-dejavu-core), and, for the Russian texts, where the comic stand-in
// has no Cyrillic letters, with one that has them in the comic's size
// (fonts-paratype; fonts-sil-andika where it is missing). This is the one
// place that maps the one to the other.
#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

// The installed family that stands for a font name of the program in the
// current language. A name the table does not know is returned as it is, so
// a font the player has installed himself is used directly.
QString MapFontFamily(const QString& name);

// A font of the given name (mapped) and height in pixels.
QFont MakeFont(const QString& name, int pixelHeight, bool bold = false, bool italic = false,
               bool underline = false);

// font, or where its family lacks letters that the texts hold (of any
// writing system: a list that names each language in its own letters, the
// radio's stations, players' names), the same font in one family that has
// them all: the stand-in for its family closest in look and size (PT Sans
// for Comic Neue), else the free family with the most writing systems (DejaVu Sans).
// When no such family is installed, font itself.
QFont FontWithLettersOf(const QFont& font, const QStringList& texts);

// Registers every mapping with Qt's font substitution, so that widgets whose
// font is set by its original name draw with the free font too. Called at
// start and again when the language changes; harmless to call again.
void InstallFontSubstitutes();
