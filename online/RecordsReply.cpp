/*
 * Reads the server's replies into fixed lists and builds the raw request bodies. ParseRecordsReply
 * finds each "$", cuts the record at the next "*" or before the reply's last character, and fills
 * one entry through ReadRecord, which splits the text on blanks with RecordFields and reads its
 * numbers with DecimalInt. ParseNumberReply reads the digits after the last "$" the same way. The
 * body builders join fields with "&", passing nick and city through PassportBodyText and the other
 * texts through FieldSafeText, so no value can start a field of its own.
 */
#include "online/RecordsReply.h"

#include <charconv>
#include <limits>
#include <vector>

#include "base/PassportText.h"
#include "base/Text1251.h"

namespace {

// A whole decimal integer of 32 bits with an optional sign, nothing else.
std::optional<int32_t> DecimalInt(std::string_view text) {
  // from_chars takes no "+", so it is dropped here; an empty text or a lone "-" is no number.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty() || (text.size() == 1 && text.front() == '-')) return std::nullopt;
  // Only digits may follow the optional "-"; from_chars then rejects values beyond 32 bits, such
  // as 2147483648, as out of range.
  for (size_t i = text.front() == '-' ? 1 : 0; i < text.size(); ++i)
    if (!IsDigit(text[i])) return std::nullopt;
  int32_t value = 0;
  const auto [end, err] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (err != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// The record's blank-separated fields, numbered from 1 (an empty text still
// has field 1, empty).
std::vector<std::string_view> RecordFields(std::string_view text) {
  // Index 0 holds an empty placeholder, so field n sits at index n: "3 Bob 1200" gives {"", "3",
  // "Bob", "1200"}. Two blanks in a row make an empty field between them.
  std::vector<std::string_view> fields{std::string_view()};
  size_t start = 0;
  for (;;) {
    const size_t blank = text.find(' ', start);
    if (blank == std::string_view::npos) {
      fields.push_back(text.substr(start));
      return fields;
    }
    fields.push_back(text.substr(start, blank - start));
    start = blank + 1;
  }
}

// Fills one entry from a record's text; false when its place or score is
// no number.
bool ReadRecord(std::string_view text, TZorRecord& r) {
  const std::vector<std::string_view> f = RecordFields(text);
  // has(i) is true when the record has at least i fields.
  const auto has = [&](size_t i) { return i < f.size(); };
  // Field 1 always exists, so an empty record fails here. Field 2 is never read.
  if (has(1)) {
    const auto place = DecimalInt(f[1]);
    if (!place) return false;
    r.Place = *place;
  }
  // A record of fewer than three fields keeps Score 0.
  if (has(3)) {
    const auto score = DecimalInt(f[3]);
    if (!score) return false;
    r.Score = *score;
  }
  AnsiText* texts[] = {&r.Nick, &r.Country, &r.City, &r.R07, &r.R08, &r.R09, &r.R10};
  constexpr size_t longest[] = {PassportNickMax, RecordCountryMax, PassportCityMax, RecordSexMax,
                                RecordVersionMax, ChatStampMax,     ChatMessageMax};
  // Fields 4 to 10 go in order into Nick, Country, City and R07 to R10, each cut to its longest; a
  // missing field keeps the entry's "#", and any field past 10 is ignored.
  for (size_t i = 4; i <= 10 && has(i); ++i) *texts[i - 4] = AnsiText(f[i].substr(0, longest[i - 4]));
  return true;
}

// Blanks, "&" and "=" separate the fields of a body; control bytes have no
// place in one either.
AnsiText FieldSafeText(const AnsiText& text) {
  // Each bad byte becomes "_", so the length never changes; bytes of 128 and above stay, since the
  // test is on the unsigned value.
  AnsiText out = text;
  for (char& c : out)
    if (c == ' ' || c == '&' || c == '=' || static_cast<unsigned char>(c) < 32) c = '_';
  return out;
}

}  // namespace

TZorRecordList EmptyRecordList(int32_t gid) {
  TZorRecordList list;
  // Entry 0, which no reply fills, gets gid too.
  for (TZorRecord& r : list) r.GID = gid;
  return list;
}

TZorRecordList ParseRecordsReply(std::string_view reply, int32_t gid, bool& ok) {
  // ok starts true; only a record whose place or score fails clears it.
  TZorRecordList list = EmptyRecordList(gid);
  ok = true;
  const size_t length = reply.size();
  size_t entry = 1;
  // Positions are 0-based here: the last character is length - 1, and it
  // never belongs to a record.
  for (size_t p = 0; p + 1 < length && entry <= 10; ++p) {
    // Only a "$" starts a record; after ten records any further "$" is ignored.
    if (reply[p] != '$') continue;
    size_t end = p + 1;  // one past the record's text
    while (end < length - 1 && reply[end] != '*') ++end;
    // The text runs from after the "$" up to the next "*", or up to the reply's last character
    // when no "*" comes first. For "$1 x 50*", it is "1 x 50".
    if (!ReadRecord(reply.substr(p + 1, end - (p + 1)), list[entry])) {
      ok = false;
      // The list comes back as far as it was filled, with ok false.
      return list;
    }
    ++entry;
  }
  return list;
}

std::optional<int32_t> ParseNumberReply(std::string_view reply) {
  // A reply of fewer than two characters has no "$" before its last one.
  if (reply.size() < 2) return std::nullopt;
  const size_t last = reply.size() - 1;
  // The search starts before the last character, so a "$" in last place never counts. For
  // "ok$17*", p is 2 and the digits "17" give 17.
  const size_t p = reply.find_last_of('$', last - 1);
  if (p == std::string_view::npos) return std::nullopt;
  size_t end = p + 1;
  while (end < last && IsDigit(reply[end])) ++end;
  // Only digits are taken, so "$-5*" gives an empty run and nothing; DecimalInt also rejects a run
  // beyond 32 bits.
  return DecimalInt(reply.substr(p + 1, end - (p + 1)));
}

std::optional<int32_t> NextRecordNumber(int32_t n) {
  // Adding one to the largest int32_t would overflow.
  if (n == std::numeric_limits<int32_t>::max()) return std::nullopt;
  return n + 1;
}

AnsiText OwnRecordsBody(const AnsiText& nick, const AnsiText& city) {
  return "gid=" + std::to_string(GameId) + "&nick=" + PassportBodyText(nick) + "&city=" + PassportBodyText(city);
}

AnsiText WorldRecordBody(const AnsiText& nick, const AnsiText& city, const AnsiText& country, const AnsiText& r7,
                         int32_t score, int32_t gid, const AnsiText& r9, const AnsiText& r10) {
  // R8 is always RecordVersionText, the body ends with "*", and score and gid go in as decimal
  // numbers.
  return "gid=" + std::to_string(gid) + "&nick=" + PassportBodyText(nick) + "&city=" + PassportBodyText(city) +
         "&country=" + FieldSafeText(country) + "&score=" + std::to_string(score) + "&R7=" + FieldSafeText(r7) +
         "&R8=" + RecordVersionText + "&R9=" + FieldSafeText(r9) + "&R10=" + FieldSafeText(r10) + "*";
}
