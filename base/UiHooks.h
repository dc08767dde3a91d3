// Message boxes and the closing of the main window, seen from code that has
// no window: the window installs the real actions at start, tests install
// recorders. With no hook installed nothing is shown and nothing closes.
#pragma once

#include <cstdint>
#include <functional>

#include "base/Text1251.h"

enum class TMsgIcon : uint8_t { Error, Warning, Info };

// A modal box with one OK button; returns when the player has closed it.
inline std::function<void(TMsgIcon icon, const UText& text)> MessageBoxHook;
// A modal question with the buttons Yes and No; true for Yes. With no hook
// installed the answer is No.
inline std::function<bool(const UText& text)> QuestionBoxHook;
// Closes the main window, which ends the program.
inline std::function<void()> CloseMainWindowHook;

inline void ShowMessageBox(TMsgIcon icon, const UText& text) {
  if (MessageBoxHook) MessageBoxHook(icon, text);
}

inline bool AskYesNo(const UText& text) { return QuestionBoxHook && QuestionBoxHook(text); }

inline void CloseMainWindow() {
  if (CloseMainWindowHook) CloseMainWindowHook();
}
