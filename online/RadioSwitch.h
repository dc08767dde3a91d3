// The radio's on/off switch and its hint, shared by the menu screen's radio
// icon (Radio.h) and the radio dialog (RadioDialog.h).
#pragma once

#include <QString>

// The icon's hint: the radio's name and the station's, as plain text.
QString RadioHint();

// The radio switched on or off, by its icon or its dialog: switched on, the
// music gives way to it and the station starts; switched off, it stops.
void SwitchRadio();
