// The pictures of a card flight that the main window paints from: the window
// as it was when the flight began, and the frame being composed. Apart from
// the flight itself, so that the window needs no more of it than these.
#pragma once

#include <QImage>

inline QImage FlyBackground;
inline QImage FlyWork;
