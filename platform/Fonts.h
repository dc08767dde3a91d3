// Font names as the settings and the forms give them ("Comic Sans MS",
// "FixedSys", "Courier New", ...) stay as they are; on screen they are drawn
// with free fonts that Debian ships (fonts-comic-neue, fonts-liberation,
// fonts-dejavu-core). This is the one place that maps the one to the other.
#pragma once

#include <QFont>
#include <QString>

// The installed family that stands for a font name of the program. A name
// the table does not know is returned as it is, so a font the player has
// installed himself is used directly.
QString MapFontFamily(const QString& name);

// A font of the given name (mapped) and height in pixels.
QFont MakeFont(const QString& name, int pixelHeight, bool bold = false, bool italic = false,
               bool underline = false);

// Registers every mapping with Qt's font substitution, so that widgets whose
// font is set by its original name draw with the free font too. Called once
// at start; harmless to call again.
void InstallFontSubstitutes();
