// A card gliding across the main window: the sprite (a card picture with its
// transparency), its moves, and the flight from one point to another.
//
// A flight copies the window once into FlyBackground, composes every frame
// in FlyWork (the background with the card at its new place) and shows only
// the changed rectangle, on the window's flight layer, which lies above every
// control. It runs to its end inside one call and paces itself by sleeping;
// between its frames the events but the player's input are handled (the
// sockets are read and a client's move passed on), while the main loop's
// tick and the network queue wait for the card to land (FlyBufferOn).
#pragma once

#include <QImage>
#include <QPoint>
#include <functional>
#include <memory>
#include <vector>

#include "rules/Cards.h"
#include "table/FlyBuffer.h"

class TSprite {
 public:
  // A sprite at (x_, y_) of (z_ - x_) by (t_ - y_) pixels showing card CW;
  // "00" shows the current back; a code without a face (NoFace) an empty
  // card face.
  TSprite(int x_, int y_, int z_, int t_, TStr2 CW);

  int Left() const { return FLeft; }
  int Top() const { return FTop; }
  int Width() const { return FWidth; }
  int Height() const { return FHeight; }

  int FWidth = 0, FHeight = 0, FLeft = 0, FTop = 0;
  // Classic cards: the mask (black where the card is, white where the table
  // shows) and the card on black, combined with AND, then OR.
  QImage FAndImage, FOrImage;
  // Picture cards: the card at its drawn size with its alpha, and the work
  // picture it is blended into.
  QImage ImPNG, ImBMP;
};

inline std::unique_ptr<TSprite> FlySprite;

// Moves FlySprite to (X, Y) and shows the old rectangle grown by 2 pixels on
// every side (every move is at most 2 pixels, so it holds the new place too).
void MoveSprite(int X, int Y);

// Takes FlySprite off the window at its current place.
void FlushSpriteRect();

// One flight of a card's top-left corner from (X1, Y1) to (X2, Y2) in the
// main window's client area, paced by CardSpeed. Flush: the window shows the
// table without the card at the end; otherwise the last frame stays until
// something repaints it.
void AnimateCardMove(int X1, int Y1, int X2, int Y2, TStr2 Card, bool Flush);

// The points of a flight, one per step: the longer axis moves one pixel a
// step and the other follows the straight line (rounded halves to even).
// A flight whose start is its end has the one step of its end point.
std::vector<QPoint> FlightPath(int X1, int Y1, int X2, int Y2);

// How long to sleep after step k (1-based) at a speed 1..6, in ms; phase is
// the pacing counter of speeds 3 and 4 (FlySleepPhase), carried from one
// flight to the next.
int FlightPause(int speed, uint8_t& phase);

// The frames a flight draws after the one at its start: where the sprite
// goes and how long the flight then pauses. Speed 6 skips the first step
// (unless it is the last); phase is FlySleepPhase, carried on.
struct TFlightFrame {
  QPoint At;
  int PauseMs = 0;
  friend bool operator==(const TFlightFrame&, const TFlightFrame&) = default;
};
std::vector<TFlightFrame> FlightSchedule(int X1, int Y1, int X2, int Y2, int speed, uint8_t& phase);

// The pause of the flights; a test replaces it to count the pauses.
inline std::function<void(int ms)> FlySleep;
