/*
 * Maps a club place and a cycle score to the fixed content of the end-of-game form. The place
 * chooses one of three branches, which set the animation, sound, colour and four lines. The score
 * line is always green, and the place picture's name is built last from the place once it has been
 * brought into range.
 */
#include "base/EndGameOutcome.h"

#include <cstdio>

#include "base/Words.h"

namespace {

constexpr TRgb kPurple{128, 0, 128};
constexpr TRgb kMaroon{128, 0, 0};
constexpr TRgb kNavy{0, 0, 128};
constexpr TRgb kGreen{0, 128, 0};

}  // namespace

TEndGameOutcome EndGameOutcome(int clubPlace, int32_t cycleScore) {
  // Places outside 0..10, including 11 and negative ones, become 0, so they take the Bad branch
  // and the picture "GPlace00".
  if (clubPlace < 0 || clubPlace > 10) clubPlace = 0;
  TEndGameOutcome o;
  o.Kind = clubPlace == 1 ? TEndGameKind::Best : clubPlace == 0 ? TEndGameKind::Bad : TEndGameKind::Good;
  const UText result = LangText(TxtResultLabel) + std::to_string(cycleScore);
  switch (o.Kind) {
    case TEndGameKind::Best:
      o.Gif = "GEndBest", o.StopFrame = 25, o.StillFrame = 25, o.Sound = "WFiBest", o.Colour = kPurple;
      o.Lines = {{{LangText(TxtCongratulations), 100, 32, o.Colour},
                  {LangText(TxtBestResult), 175, 28, o.Colour},
                  {result, 250, 28, kGreen},
                  {LangText(TxtClubChairman), 325, 22, o.Colour}}};
      break;
    case TEndGameKind::Good:
      o.Gif = "GEndGood", o.StopFrame = 24, o.StillFrame = 24, o.Sound = "WFiGood", o.Colour = kMaroon;
      o.Lines = {{{LangText(TxtCongratulations), 100, 32, o.Colour},
                  {LangText(TxtGoodResult), 175, 28, o.Colour},
                  {result, 250, 28, kGreen},
                  {LangText(TxtInTopTen), 325, 22, o.Colour}}};
      break;
    case TEndGameKind::Bad:
      o.Gif = "GEndBads", o.StopFrame = -1, o.StillFrame = 3, o.Sound = "WFiBads", o.Colour = kNavy;
      o.Lines = {{{LangText(TxtOurRegrets), 100, 32, o.Colour},
                  {LangText(TxtPoorResult), 175, 20, o.Colour},
                  {result, 250, 28, kGreen},
                  {LangText(TxtNotInTopTen), 325, 20, o.Colour}}};
      break;
  }
  char name[16];
  // %02d pads the place to two digits: place 7 gives "GPlace07" and place 10 gives "GPlace10".
  std::snprintf(name, sizeof name, "GPlace%02d", clubPlace);
  o.PlacePicture = name;
  return o;
}
