// The mouse on the table: the cursor over the hands, a left click that plays
// a card or picks a discard, a right click that names a card aloud. The
// popup menu, which opens by the right button only away from the hands and
// the table, is the window's own (TForm1::FormMouseMove).
//
// The handlers only make the step (a card played, a discard picked); the
// deal's own functions (deal/HandInput.h, deal/PhaseMachine.h) check and
// take it.
#pragma once

#include <qnamespace.h>

#include "rules/Cards.h"

class TForm1;

// Connects the mouse of the three hands and of the table to the handlers
// below; the main loop calls it when it connects itself (ConnectMainLoop). A
// second call sets the same handlers again.
void ConnectTableMouse(TForm1& form);

// The mouse on seat's hand: the cursor (the hand over a card that may be
// played or picked now, else the arrow), playing a card, picking the
// discards, a right click that names a card. x, y are pixels of the image.
void ImageCardsMouseMove(TForm1& form, Byte seat, int x, int y);
void ImageCardsMouseUp(TForm1& form, Byte seat, Qt::MouseButton button, int x, int y);
// The table: a right click names a talon or trick card.
void ImageStolMouseMove(TForm1& form, int x, int y);
void ImageStolMouseUp(Qt::MouseButton button, int x, int y);
