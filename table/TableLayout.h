// Where every image of the table stands: the design layout of a 760 by 500
// table, the window rectangles computed from it for the window size in
// force (TableLayout), and the font heights of the four font slots.
//
// No Qt here: the rectangles are pure arithmetic over the scale factors and
// the card size, so they are tested without a window.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

// Window rectangles are Left, Top, Right, Bottom in window pixels of the
// main window's client area, Right and Bottom exclusive. Per-seat arrays are
// 1-based (seats 1..4; seat 4 is never filled and stays empty). The trick and
// talon places are design pixels inside the table image.
struct TTableLayout {
  std::array<int32_t, 4> TrickX{}, TrickY{};  // seats 1..3
  std::array<int32_t, 3> TalonX{}, TalonY{};  // talon cards 1..2
  int32_t KonLeft = 0, KonTop = 0, KonRight = 0, KonBottom = 0;
  std::array<int32_t, 5> TabLeft{}, TabTop{}, TabRight{}, TabBottom{};
  std::array<int32_t, 5> HandLeft{}, HandTop{}, HandRight{}, HandBottom{};
  std::array<int32_t, 5> SayLeft{}, SayTop{}, SayRight{}, SayBottom{};
  int32_t DeckLeft = 0, DeckTop = 0, DeckRight = 0, DeckBottom = 0;
  int32_t StolLeft = 0, StolTop = 0, StolRight = 0, StolBottom = 0;
  int32_t HelpLeft = 0, HelpTop = 0, HelpRight = 0, HelpBottom = 0;
  int32_t MemoLeft = 0, MemoTop = 0, MemoRight = 0, MemoBottom = 0;
};

inline TTableLayout TableLayout;

// The design table, seats 1..4 in places 1..4 (place 0 unused). Seat 1 sits
// top left, seat 2 top right, seat 3 (the local player) at the bottom.
struct TBaseLayout {
  std::array<int32_t, 5> TabLeft, TabTop, TabRight, TabBottom;
  std::array<int32_t, 5> HandLeft, HandTop, HandRight, HandBottom;
  std::array<int32_t, 5> SayLeft, SayTop, SayRight, SayBottom;
  std::array<int32_t, 4> TrickX, TrickY;
  std::array<int32_t, 3> TalonX, TalonY;
};

inline constexpr TBaseLayout BaseLayout = {
    {0, 88, 513, 88, 0},   {0, 140, 140, 280, 0}, {0, 243, 668, 243, 0}, {0, 235, 235, 375, 0},
    {0, 20, 450, 150, 0},  {0, 10, 10, 395, 0},   {0, 310, 740, 610, 0}, {0, 106, 106, 491, 0},
    {0, 85, 510, 300, 0},  {0, 115, 115, 370, 0}, {0, 245, 670, 460, 0}, {0, 135, 135, 390, 0},
    {0, 0, 148, 74},       {0, 0, 0, 100},
    {0, 35, 115},          {0, 50, 50},
};

// The images that are not per seat, as design left, top, width, height.
struct TDesignRect {
  int32_t Left, Top, Width, Height;
};
inline constexpr TDesignRect StolDesign = {269, 160, 222, 200};
inline constexpr TDesignRect KonDesign = {320, 5, 120, 150};
inline constexpr TDesignRect MemoDesign = {620, 373, 130, 90};
inline constexpr TDesignRect DeckDesign = {0, 0, 0, 0};
inline constexpr TDesignRect HelpDesign = {0, 0, 0, 0};

// The design width of a seat's hand image (290 for seats 1 and 2, 460 for 3).
constexpr int32_t HandDesignWidth(int seat) { return BaseLayout.HandRight[seat] - BaseLayout.HandLeft[seat]; }

// Every window rectangle of TableLayout for the scale factors and the card
// height in force (hand images are exactly one card tall). The trick and
// talon places are left alone.
void ComputeTableLayout();

// The trick and talon places of a deal: the design places moved right by
// CardGapExtra (narrow faces in larger windows).
void SetTrickPlaces();

// Window places of the chat line and its send button under the message
// panel (left, top, width; the button is square).
struct TChatPlaces {
  int32_t EditLeft, EditTop, EditWidth, EditFontHeight;
  int32_t ButtonLeft, ButtonTop, ButtonSize;
};
TChatPlaces ComputeChatPlaces();

// The chat line's top for an edit of the given height: its design top, or
// higher where the edit would otherwise run past the table's bottom (a
// family with Cyrillic letters has a taller line), but never into the
// message panel above it.
int32_t ChatLineTop(int32_t editHeight);
// The tallest chat line that fits between the message panel and the
// table's bottom.
int32_t ChatLineRoom();

// A design font height for one of the four font slots: "decor" (FontLarge),
// "serif" (FontSmall), "fixed" (FontSpecial1), "conew" (FontSpecial2),
// scaled by the slot's percentage and rounded halves to even. 0 for any
// other key.
int32_t ScaleFontSize(int32_t size, std::string_view family);
