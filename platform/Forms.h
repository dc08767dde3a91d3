// The application's windows as a whole: the main window that dialogs centre
// on, and the search for an open window by its name.
#pragma once

#include <QString>
#include <QWidget>

class QDialog;

// The main window, set when it is created; dialogs opened on demand are
// centred on it. Null before (and in tests without one).
inline QWidget* MainForm = nullptr;

// A dialog of a fixed client size with a single border and only the system
// menu (close box): no maximising, no stretching. Its disabled texts stay
// readable (KeepDisabledTextsReadable).
void SetFixedDialogFrame(QDialog* dialog, int clientWidth, int clientHeight);

// The grey a disabled text of window is drawn in (a list's, a box's, a
// field's): dark enough to be read on the grounds they stand on, light
// enough to tell from an enabled one. The style's own grey is too pale on
// its grey grounds.
inline constexpr unsigned DisabledTextRgb = 0x6A6A6A;
void KeepDisabledTextsReadable(QWidget* window);

// Makes the picture a shown window is painted into its size now, and writes
// band 0..bands-1 of its rows once: grown to a new size, the window would
// otherwise pay for that memory's first use at its next paint, which on some
// systems takes longer than the rest of that paint. What the picture holds
// until then is never shown.
void PrepareWindowPicture(QWidget* window, int band, int bands);

// Centres the window on the main window (MainForm), when there is one.
void CentreOnMainForm(QWidget* window);

// An open (shown) top-level window whose object name is exactly name (letter
// case counts); null when there is none.
QWidget* FindOpenForm(const QString& name);
// Whether there is one.
inline bool IsFormOpen(const QString& name) { return FindOpenForm(name) != nullptr; }
