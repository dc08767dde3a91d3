// The two small state files of the news and chat polling, in the folder
// above the program folder (ParentOfExeDir) so that the maker's programs
// installed side by side share them: ZorNewsZor.ini holds the number of the
// last news item the player opened, ZorChatZor.ini the newest chat message
// number known and the two chat options. A missing or damaged file reads as
// its defaults; both are written whole and atomically.
#pragma once

#include <cstdint>
#include <string_view>

#include "base/State.h"

inline const UText NewsIniName = "ZorNewsZor.ini";
inline const UText ChatIniName = "ZorChatZor.ini";

// The marker on the news page; the five characters after it give the number.
inline constexpr std::string_view NewsNumberMarker = "ZorNews";

// The news number a page announces: the five characters after the first
// "ZorNews" (fewer at the end of the text) as a decimal number, leading
// blanks allowed; 0 when the marker is missing or they are no number.
int32_t NewsNumberInPage(std::string_view text);

// Line 1 of ZorNewsZor.ini as a decimal number; 0 when the file cannot be
// read or the line is no number.
int32_t ReadStoredNewsNumber();

// Writes NewsNumber as the only line of ZorNewsZor.ini. False when it could
// not be written (the file is then as it was), which is said once
// (TellUnsaved).
bool SaveNewsIni();

// What ZorChatZor.ini holds: the newest message number known when it was
// written and the two options ("1" exactly turns one on).
struct TChatIni {
  int32_t TopNumber = 0;
  bool NewestAtBottom = false;
  bool AutoOpen = false;
};

// Reads ZorChatZor.ini, first creating it as "1", "0", "0" when it does not
// exist. A file that cannot be read gives number 0 and both options off; a
// first line that is no number gives 0.
TChatIni ReadChatIni();

// Writes ZorChatZor.ini from ChatTopNumber, ChatNewestAtBottom and AutoChat;
// a failure is said once (TellUnsaved).
bool SaveChatIni();
