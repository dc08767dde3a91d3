// The commands whose window is not installed: their menu buttons and pop-up
// items stay disabled. Both the menu screen and the window's commands ask.
#pragma once

class QAction;

// Disables every menu button and pop-up item whose window is not there.
void DisableMissingCommands();

// The menu item's window is there (its opener installed); items that open
// nothing of another part are always there.
bool CommandAvailable(const QAction* item);
