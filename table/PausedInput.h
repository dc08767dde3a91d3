// The player's input that came while the table paused: a wait, a card's
// flight, a sound played to its end. The whole program stands still then,
// so the clicks wait in the window system's queue, and taken afterwards as
// they stand, a click made on a dark table button could find it lit for a
// later step (the score sheet's "Next game" once the main timer has scored
// the deal) and take that step. So the end of every pause lets that input
// go at once, while both table buttons are dark: a click on one of them
// made during a pause counts for nothing. A click on a hand is kept and
// taken when the step under way is over (ImageCardsMouseUp), as it always
// was; typing goes to the chat line as it comes. Any other click, key or
// shortcut of the pause counts for nothing too: taken then, it would act in
// the middle of the step (a menu's window opened over a half-made step).
#pragma once

// Lets the input that came during the pause just ended go, the two table
// buttons dark meanwhile and as they were afterwards. Nothing of the deal
// moves meanwhile: the main timer and the sockets wait, and so do network
// messages (PausedInputGoing). Does nothing without the main window.
void LetPausedInputGo();

// Whether LetPausedInputGo is letting a pause's input go now.
bool PausedInputGoing();
