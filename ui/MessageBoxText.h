// Message boxes speak the program's language: their standard buttons are
// captioned from the word table, whatever language the desktop has.
#pragma once

class QMessageBox;

// Captions the box's Yes, No and Cancel buttons (those it has) in the
// program's language (LangIndex).
void CaptionMessageBoxButtons(QMessageBox& box);
