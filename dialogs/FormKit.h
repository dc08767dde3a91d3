// What the small modal forms of this folder share: the fixed frame with only
// the system menu, centring on the main window, the red "Ok" button, the
// cursors of the own-cursor option and an animated picture in a label.
#pragma once

#include <QRect>

#include "platform/Forms.h"

class QDialog;
class QLabel;
class QWidget;
class TZorCardsButton;

// A button of the forms' red scheme at place: yellow caption under the
// mouse, white light text, height 30, focus contour.
TZorCardsButton* MakeRedButton(QWidget* parent, const char* name, const QRect& place);

// The "Ok" button at place: red scheme, yellow caption under the mouse,
// white light text, height 30, focus contour, the default button.
TZorCardsButton* MakeOkButton(QWidget* parent, const QRect& place);

// The arrow or the hand cursor of the own-cursor option (OwnCursor).
void SetArrowCursor(QWidget* widget);
void SetHandCursor(QWidget* widget);

// A label for an animated picture at place, its picture scaled to it.
QLabel* MakeGifLabel(QWidget* parent, const QRect& place);
