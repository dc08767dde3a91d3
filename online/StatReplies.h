// The statistics server's language, without the network: the form bodies of
// the start report, the like vote and a series result, the world totals
// reply and the status reply, and what the world statistics window shows of
// the totals. The requests themselves are online/StatClient.h.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>

#include "base/Text1251.h"

// Twelve values R1..R12 (place 0 unused), as a series result and as the
// world totals that belong to it.
using LongInt12 = std::array<int32_t, 13>;

// The world totals, in the order of the reply's fields 1..18.
struct TZorStat {
  int32_t GID = 0;    // the game asked for, never taken from the reply
  int32_t Stat1 = 0;  // program starts
  int32_t Stat2 = 0;  // unique starts (new installations)
  int32_t Stat3 = 0;  // likes
  AnsiText Stat4;     // the nick of the last like, at most a passport's nick
  LongInt12 StatX{};  // the totals of the series values R1..R12
  int32_t StatY = 0;  // read, not shown
  AnsiText StatZ;     // read, not shown; at most WorldStatTextMax bytes
};

// The number of fields a world totals reply carries.
inline constexpr int WorldStatFields = 18;
// The most of the last text field that is kept.
inline constexpr std::size_t WorldStatTextMax = 64;

// A decimal field of a reply: an optional sign and digits, within 32 bits.
bool ReadStatNumber(std::string_view text, int32_t& value);

// Reads a world totals reply into stat (GID untouched). The data run from
// the first "$" that is not the reply's last byte up to the next "*", or,
// without one, up to the byte before the last; they are blank-separated
// fields. False when a number field does not convert (an empty one
// included): the fields before it stay read. A reply without such a "$"
// reads nothing and is true.
bool ParseWorldStat(std::string_view reply, TZorStat& stat);

// Whether a status reply says "ok": the text after the last "$" that is not
// the reply's last byte, up to "#" or the end, has "ok" as its characters 2
// and 3.
bool StatusReplyOk(std::string_view reply);

// The raw form bodies (code page 1251, nothing percent-encoded). The nick
// passes the passport's character rule first, so it can shift no field.
AnsiText StartStatBody(int gid, int32_t stat1, int32_t stat2);
AnsiText LikeStatBody(int gid, int32_t stat3, const AnsiText& nick);
AnsiText GameStatBody(int gid, const LongInt12& r);

// ---- What the world statistics window shows ----------------------------------------

inline constexpr int WorldStatRowCount = 9;
// Each row's title (with ":") and value in the current language: the
// totals when ok, else "No Connect" in the first value and the rest empty.
using TWorldStatRows = std::array<std::pair<UText, UText>, WorldStatRowCount>;
TWorldStatRows WorldStatRows(const TZorStat& stat, bool ok);

// The likes shown after a confirmed vote: one more when the text is a
// number below the 32-bit limit, else the text as it was.
UText RaiseLikes(const UText& shown);
