// Message boxes speak the program's language: their standard buttons are
// captioned from the word table, whatever language the desktop has, and a
// word table's line break shows as one.
#pragma once

#include <QString>

#include "base/Text1251.h"

class QMessageBox;

// A shown text as Qt wants it: the word table breaks a line with line feed
// and carriage return, which a message box or a label would show as two
// breaks, a blank line between; each pair becomes one line feed.
QString ShownLineBreaks(const UText& text);

// Captions the box's Yes, No and Cancel buttons (those it has) in the
// program's language (LangIndex).
void CaptionMessageBoxButtons(QMessageBox& box);
