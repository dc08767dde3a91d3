// What the end-of-game form shows when a cycle of 100 deals is complete:
// from the place the cycle's score took in the club top ten (ClubPlace) and
// that score (CycleScore), the outcome best (place 1), good (2 to 10) or bad
// (outside the ten) with its animation, sound, colours and four lines, and
// the medal's place picture. Pure, so the form only draws what it is given.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "base/State.h"

enum class TEndGameKind { Best, Good, Bad };

// One line of text on the scroll, centred between EndGameTextLeft and
// EndGameTextRight with its top at Y, in a font Height pixels high.
struct TEndGameLine {
  UText Text;
  int Y = 0;
  int Height = 0;
  TRgb Colour;
};

struct TEndGameOutcome {
  TEndGameKind Kind = TEndGameKind::Bad;
  std::string Gif;          // the GIF resource of the animation
  int StopFrame = -1;       // the animation plays once and stops here; -1 loops
  int StillFrame = 0;       // the frame shown while animations are off
  std::string Sound;        // the WAV resource, played without waiting
  TRgb Colour;              // the outcome's colour
  std::array<TEndGameLine, 4> Lines;
  std::string PlacePicture; // "GPlace00" .. "GPlace10", drawn over "GMedal"
};

inline constexpr int EndGameTextLeft = 50, EndGameTextRight = 400;
inline constexpr int EndGameMedalX = 173, EndGameMedalY = 370;

// The outcome in the current language. A place above 10 cannot be taken in
// a top ten: it counts as outside it.
TEndGameOutcome EndGameOutcome(int clubPlace, int32_t cycleScore);
