// What the small modal forms of this folder share: the fixed frame with only
// the system menu, centring on the main window, the red "Ok" button, the
// cursors of the own-cursor option and an animated picture in a label.
#pragma once

#include <QRect>

class QDialog;
class QLabel;
class QWidget;
class TZorCardsButton;

// A fixed client size, a single border and only the system menu (close box).
void SetFixedDialogFrame(QDialog* dialog, int clientWidth, int clientHeight);

// Centres the window on the main window (MainForm), when there is one.
void CentreOnMainForm(QWidget* window);

// The "Ok" button at place: red scheme, yellow caption under the mouse,
// white light text, height 30, focus contour, the default button.
TZorCardsButton* MakeOkButton(QWidget* parent, const QRect& place);

// The arrow or the hand cursor of the own-cursor option (OwnCursor).
void SetArrowCursor(QWidget* widget);
void SetHandCursor(QWidget* widget);

// A label for an animated picture at place, its picture scaled to it.
QLabel* MakeGifLabel(QWidget* parent, const QRect& place);
