// A field whose text goes to a file or a peer, both of which carry code
// page 1251: a character the code page lacks would become "?" there, so the
// field refuses it as it is typed or pasted (what else a paste holds is
// kept) and says so with a short word near the field, where it covers
// nothing the window shows (else in the field itself). The word stays
// while the field keeps the focus, so that a quick typist still sees it,
// and goes when the field is left or its line is sent (Enter, or emptied).
// One rule for every such field: nothing typed is changed or lost without a
// word.
#pragma once

#include <QString>

class QLabel;
class QLineEdit;

// Keeps the field to what code page 1251 holds, as said above.
void KeepToCodePage(QLineEdit* edit);

// The word beside a kept field: null until its first refusal.
QLabel* CodePageNote(const QLineEdit* edit);

// Whether code page 1251 holds every character of the text.
bool FitsCodePage(const QString& text);
