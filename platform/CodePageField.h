// A field whose text goes to a file or a peer, both of which carry code
// page 1251: a character the code page lacks would become "?" there, so the
// field refuses it as it is typed or pasted (what else a paste holds is
// kept) and says so with a short word beside the field. One rule for every
// such field: nothing typed is changed or lost without a word. A field of
// digits (a port, an address) refuses every other character too, but
// refuses the whole change that brings one in: what is left of an address
// or a port once its other characters are gone is another address or port,
// so the field goes back to the text it had before that change.
//
// The word stands beside the field it refuses, where the player looks:
// where the window shows nothing next to the field; else in the place of
// the field's caption (the label whose buddy the field is), which is
// hidden while the word stands there; else over the field itself, at its
// right end (in two lines where its room is low), and then only until what
// is typed reaches under it. It is written in the field's font, or smaller
// where that is what lets it stand there, never below the legible size
// (SetRefusalWordLegible). The word stays while the field keeps the focus,
// so that a quick typist still sees it, and goes when the field is left or
// its line is sent (Enter, or emptied).
//
// The field's length is kept by the field's rule too, and only after what
// the field cannot hold was taken out: a paste cut to the length first
// would lose characters the field could hold. A kept field's length is set
// with SetKeptLength; its own maxLength stays open.
#pragma once

#include <QString>
#include <functional>

class QLabel;
class QLineEdit;

// Keeps the field to what code page 1251 holds, as said above, and to the
// length the field had (its maxLength).
void KeepToCodePage(QLineEdit* edit);

// Keeps the field to the characters allowed and to its length: a change
// that brings in any other character is refused whole, as said above.
void KeepToCharacters(QLineEdit* edit, std::function<bool(char32_t)> allowed);

// The length of a kept field, and its change: a text longer than the new
// length is cut to it.
int KeptLength(const QLineEdit* edit);
void SetKeptLength(QLineEdit* edit, int length);

// The smallest pixel size the word beside a kept field may be written in
// (LegiblePixels until set; a window that grows with the window size sets
// its own).
void SetRefusalWordLegible(QLineEdit* edit, int pixels);

// The word beside a kept field: null until its first refusal.
QLabel* CodePageNote(const QLineEdit* edit);

// Whether code page 1251 holds every character of the text.
bool FitsCodePage(const QString& text);
