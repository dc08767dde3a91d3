// The help as every window reaches it: a window's topic, F1 inside the window,
// and opening the help at a topic. The help window itself is a dialog of its
// own; the program's start installs it here (HelpTopicOpener), so that any
// window, however low, can open the help without knowing that window.
#pragma once

#include <QString>
#include <functional>

class QWidget;

// The contents page: the pop-up menu's "Help", and any number no window uses.
inline constexpr int HelpContentsTopic = 0;

// The topics of the radio dialog and the advert banners, which the help
// answers on the online services' page.
inline constexpr int RadioHelpTopic = 46;
inline constexpr int AdvertsHelpTopic = 47;

// Opens the help at a topic; false when it has no page for it. Empty until
// the help window is installed: the help then opens nowhere.
inline std::function<bool(int topic)> HelpTopicOpener;

// Opens the help at a topic (the installed opener); false when nothing opened.
bool ShowHelpTopic(int topic);
bool ShowHelpContents();

// A window's help topic: F1 inside the window opens the help at it. A window
// may change its topic at any time (the main window does as a deal goes on).
void SetWindowHelpTopic(QWidget* window, int topic);
int WindowHelpTopic(const QWidget* window);
