// The records server's data without the network: the record and the list
// of ten, the two reply grammars (a list of "$"-records ended by "*", and a
// number after the last "$"), and the raw bodies of the two requests that
// carry texts. Plain C++, so the parsing is tested without a window.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "base/State.h"
#include "base/Text1251.h"

// The game number under which the server keeps the chat board; every chat
// message is one record of that game, its Score the message number.
inline constexpr Byte ChatGameId = 100;
// The version text every record carries in R08.
inline constexpr const char* RecordVersionText = "5.2";

// The longest text each field of a record can show, as a reply is read: a
// nick and a city what a passport holds, a country code its five
// characters, a sex its letter, a version and a chat stamp (time, date and
// the sending game's name) what the board's header line has room for, and
// a chat message what the board's message line takes (the longest text its
// message line sends). A server's longer field is cut to these, so no
// drawing ever meets a text longer than its place.
inline constexpr std::size_t RecordCountryMax = 5;
inline constexpr std::size_t RecordSexMax = 1;
inline constexpr std::size_t RecordVersionMax = 8;
inline constexpr std::size_t ChatStampMax = 40;
inline constexpr std::size_t ChatMessageMax = 80;

// One entry of a records list (a top-ten row, an own place, a chat message).
struct TZorRecord {
  int32_t RID = 0;  // never filled from a reply
  int32_t GID = 0;
  int32_t Score = 0;
  AnsiText Nick = "#";  // "#": an empty entry
  AnsiText Country = "#";
  AnsiText City = "#";
  AnsiText R07 = "#";  // sex, "M" or "W"
  AnsiText R08 = "#";  // version of the sending program
  AnsiText R09 = "#";  // chat: the time stamp
  AnsiText R10 = "#*";  // chat: the message, blanks as "_"
  int32_t Place = 0;

  bool operator==(const TZorRecord&) const = default;
};

// Ten entries, places 1..10 (place 0 unused).
using TZorRecordList = std::array<TZorRecord, 11>;

// Ten empty entries of the game gid.
TZorRecordList EmptyRecordList(int32_t gid);

// A records reply read into the list of game gid, each text field cut to
// its longest (above). ok is false when a record's place or score is no
// decimal number; a reply without any "$" gives ten empty entries and ok
// true.
TZorRecordList ParseRecordsReply(std::string_view reply, int32_t gid, bool& ok);

// The number after the reply's last "$" (the last character never counts);
// nothing when there is no such "$" or no 32-bit number follows it.
std::optional<int32_t> ParseNumberReply(std::string_view reply);

// A number read from a reply, plus one; nothing when that would overflow.
std::optional<int32_t> NextRecordNumber(int32_t n);

// The raw bodies, code page 1251, values not percent-encoded. Nick and city
// keep only the passport's characters, and the other texts lose the blanks,
// "&" and "=" that would shift a field; valid values go out unchanged.
AnsiText OwnRecordsBody(const AnsiText& nick, const AnsiText& city);
AnsiText WorldRecordBody(const AnsiText& nick, const AnsiText& city, const AnsiText& country, const AnsiText& r7,
                         int32_t score, int32_t gid, const AnsiText& r9, const AnsiText& r10);
