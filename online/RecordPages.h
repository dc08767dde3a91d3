// What the world top ten page and the result card show, and where: pure
// functions from the data of a drawing (the server's lists, the passport,
// the score) to the items drawn, so the layouts are tested without a
// window. Texts from the server are plain text; a picture item carries the
// country code or sex letter as it came, and its drawer decides (a code it
// cannot read draws no flag).
#pragma once

#include <cstdint>
#include <vector>

#include "base/State.h"
#include "base/Text1251.h"
#include "online/RecordsReply.h"

enum class TPageItemKind { Text, Flag, Sex };
enum class TPageAlign { Left, Centre, Right };

// One thing on a picture. A text lies within X1..X2 and Y..Y + Height:
// from X1 (left), centred between X1 and X2, or ending at X2 (right), its
// top at Y; it is drawn smaller where it does not fit there. A picture has
// its top-left corner at X1, Y.
struct TPageItem {
  TPageItemKind Kind = TPageItemKind::Text;
  UText Text;     // a text: UTF-8
  AnsiText Code;  // a flag: the country code; a sex icon: the sex letter
  int X1 = 0, X2 = 0, Y = 0, Height = 0;
  TPageAlign Align = TPageAlign::Left;
  TRgb Colour;

  bool operator==(const TPageItem&) const = default;
};

inline constexpr TRgb PageRed{255, 0, 0}, PageMaroon{128, 0, 0}, PageBlue{0, 0, 255};

// ---- The world top ten page (630 x 500) ---------------------------------------------

inline constexpr int WorldPageWidth = 630, WorldPageHeight = 500;

// One drawing's answers: each list or number is used only when its request
// succeeded.
struct TWorldTopTenPage {
  bool TopOk = false;
  TZorRecordList Top = EmptyRecordList(GameId);
  bool CountOk = false;
  int32_t Count = 0;
  bool OwnOk = false;
  TZorRecordList Own = EmptyRecordList(GameId);
  AnsiText OwnNick;  // the passport's nick, shown on the own places
};

std::vector<TPageItem> WorldTopTenLayout(const TWorldTopTenPage& page);

// ---- The result card (315 x 400) --------------------------------------------------------

inline constexpr int ResultCardWidth = 315, ResultCardHeight = 400;

struct TResultCard {
  AnsiText Nick, CountryCode, City, Sex;
  int32_t Score = 0;
  int32_t Place = -1;  // -1: not sent, no place lines
};

std::vector<TPageItem> ResultCardLayout(const TResultCard& card);
