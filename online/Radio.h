// The internet radio of the main window: deciding at start whether it can be
// used and loading its settings (DetectRadio), the radio icon of the menu
// screen (DrawRadioButton), the icon's mouse buttons and the "Radio" command,
// and the end of the run (ShutdownAudio). The radio can be used when its
// picture library and its station list were found.
#pragma once

#include <Qt>
#include <QString>

// CanUse from the library ZorRadio02.rcc (beside the program or above it)
// and the station list ZorRadio.rad (above it); then the settings.
void DetectRadio();

// Lays out and paints the radio icon ImRadio between the menu's animation,
// the new-player button and the window's bottom; hidden on windows scaled
// below 1.6.
void DrawRadioButton();

// A button pressed on the icon: the left one switches the radio, the right
// one opens the radio dialog; with the radio unusable the "Attention" box
// names the missing files.
void RadioIconMouseDown(Qt::MouseButton button);
// The "Radio" command: the dialog, or the same message.
void OpenRadio();

// The station cannot be reached, falls silent or has ended its stream:
// the radio is switched off (its stream let go of, the icon and an open
// dialog showing it off), and the "Attention" box says so, with the
// station's name. Nothing when the radio is off already.
void RadioNoConnect();

// Frees the sound (EndRadioOutput), then saves the radio settings; a radio
// that could not be used this run leaves the settings file as it is.
void ShutdownAudio();
