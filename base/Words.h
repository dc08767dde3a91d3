// Picking a visible text in the current language. Every text the program
// shows is a named entry of WordsAll.h; nothing visible is spelled inline.
#pragma once

#include "base/State.h"
#include "base/Text1251.h"
#include "base/WordsAll.h"

// The entry's text in the language LangIndex picks, read at the moment of
// showing: no text is ever cached with a language attached.
inline UText LangText(const TWordEntry& entry) { return entry[LangIndex <= 2 ? LangIndex : 0]; }

// Element k (1 or 2) of the menu's player-list header: 1 with the score
// column, 2 with the rating column.
inline UText ClubHeaderText(int element) {
  return LangText(TxtClubHeader[element == 2 ? 1 : 0]);
}

// Suffix of language-specific resources ("CapEng", "FlagORus", ...).
inline const char* LangSuffix() {
  static constexpr const char* kSuffix[3] = {"Eng", "Rus", "Deu"};
  return kSuffix[LangIndex <= 2 ? LangIndex : 0];
}
