// The names under which card faces, suit symbols, backs, table backgrounds
// and spoken card names are stored: in the program's own resources and in
// the picture and voice libraries. The loaders ask for these names and the
// asset generator makes exactly these, so both sides share this one file.
//
// Face sets 0..39 (0 built in), back sets 0..12, background pictures 1..10
// in colours 0..6. Picture index of a face: 4 x rank position + suit
// position + 1, rank positions 0 six .. 8 ace, suits 0 hearts, 1 diamonds,
// 2 clubs, 3 spades.
#pragma once

#include <string>

#include "rules/Cards.h"

inline constexpr int FaceSetCount = 40;
inline constexpr int BackSetCount = 13;
inline constexpr int BackgroundCount = 10;
inline constexpr int BackgroundColorCount = 7;
// Face sets from this one on have narrower pictures (126 instead of 146).
inline constexpr int FirstNarrowFaceSet = 28;

// The libraries, by the base name of their file (".rcc" beside the program)
// and the root they are registered under (":/" + name).
inline constexpr const char* FaceLibraryA = "ZorCards06A";
inline constexpr const char* FaceLibraryB = "ZorCards06B";
inline constexpr const char* BackgroundLibrary = "ZorBackG03";
inline constexpr const char* VoiceLibrary = "ZorCVoice1";

// Picture sizes.
inline constexpr int ClassicFaceWidth = 69, ClassicFaceHeight = 94;
inline constexpr int LargeFaceWidth = 146, NarrowFaceWidth = 126, LargeFaceHeight = 198;
inline constexpr int SuitBmpSize = 20, SuitPngSize = 40;
inline constexpr int SmallBackgroundWidth = 760, SmallBackgroundHeight = 500;
inline constexpr int LargeBackgroundWidth = 1520, LargeBackgroundHeight = 1000;

// The set's own code ("" for set 0), the code of its sixes to tens, of its
// aces, and of its suit symbols.
std::string FaceSetCode(int set);
std::string PipCode(int set);
std::string AceCode(int set);
std::string SuitSymbolCode(int set);

// The library that holds a face set ("" for set 0).
std::string FaceLibraryOf(int set);

// Face name of picture index 1..36 (six to ace) of a set; png adds "B".
std::string FaceResourceName(int set, int pictureIndex, bool png);

// Suit symbol 1..4 (hearts, diamonds, clubs, spades). Set 0 without png is
// the built-in 20 by 20 symbol; any other set's small symbol is named by the
// pip code; png adds "B" (the 40 by 40 symbol).
std::string SuitResourceName(int set, int suit, bool png);

// The number of backs of a back set (10 or 7).
int BackCount(int backSet);

// Back 1..10 of a back set; suffix '\0' classic, 'B' large, 'U' narrow.
std::string BackResourceName(int backSet, int back, char suffix);

// Background picture 1..10 in colour 0..6; large for every window size but
// the smallest. Picture 2 in colour 0 is the built-in "FonG".
std::string BackgroundResourceName(int picture, int color, bool large);
bool BackgroundBuiltIn(int picture, int color);

// Picture index 1..36 of a card code, 0 for a code that is no card of the
// deck (ranks below seven have no code).
int CardPictureIndex(TStr2 card);

// Rank position 0..8 and suit position 0..3 of a picture index 1..36.
inline int RankOfPicture(int pictureIndex) { return (pictureIndex - 1) / 4; }
inline int SuitOfPicture(int pictureIndex) { return (pictureIndex - 1) % 4; }

// Spoken name of a card: suit code + rank code + "Voice" + "Eng"/"Rus"/"Deu";
// a code that is no card gives the bare "Voice" + suffix.
std::string VoiceResourceName(TStr2 card, int langIndex);

// "Eng", "Rus", "Deu" by language index.
std::string LanguageSuffix(int langIndex);
