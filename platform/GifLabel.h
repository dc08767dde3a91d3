// An animated picture shown in a label, as the menu screen and the login
// dialog show theirs: it plays from its first frame, or stands still on a
// chosen frame when animations are off. A picture may also play once and
// stop on a chosen frame.
#pragma once

#include <QString>

class QLabel;

// Loads the GIF resource name of the program (ProgramResources) into label;
// animate plays it from frame 0, otherwise it stands on stillFrame (frame 0
// when the picture has fewer frames). With stopFrame 0 or more a playing
// picture stops when it reaches that frame (its last frame when it has
// fewer) and stays on it. False, the label unchanged, when the resource is
// missing or no GIF.
bool ShowGifResource(QLabel* label, const QString& name, bool animate, int stillFrame, int stopFrame = -1);

// Stops the label's animation, if it has one; the frame shown stays.
void StopGif(QLabel* label);

// Takes the label's animated picture away (stopped and freed); the label
// shows nothing until a picture is loaded again.
void ClearGif(QLabel* label);
