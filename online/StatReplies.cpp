/*
 * Reads and builds the statistics server's texts. DataMark finds the "$" that opens a reply's
 * data, ignoring a "$" in the final byte. ParseWorldStat splits the data that follow it into
 * blank-separated fields and routes each field through a pointer table. StatusReplyOk inspects the
 * text after the last such mark. The body builders join fields with "&" unencoded, and
 * WorldStatRows and RaiseLikes prepare what the window shows.
 */
#include "online/StatReplies.h"

#include <charconv>
#include <limits>
#include <string>

#include "base/PassportText.h"
#include "base/Words.h"
#include "base/WordsAll.h"

namespace {

// The first "$" (or last, from_right) that is not the text's last byte.
std::string_view::size_type DataMark(std::string_view text, bool fromRight) {
  // With fewer than two bytes there is no byte before the last, so there is no mark.
  if (text.size() < 2) return std::string_view::npos;
  const std::string_view head = text.substr(0, text.size() - 1);
  return fromRight ? head.rfind('$') : head.find('$');
}

}  // namespace

bool ReadStatNumber(std::string_view text, int32_t& value) {
  // from_chars takes no leading "+", so it is stripped here. "+-5" is refused, since after
  // stripping from_chars would read "-5".
  const bool plus = !text.empty() && text.front() == '+';
  if (plus) text.remove_prefix(1);
  if (text.empty() || (plus && text.front() == '-')) return false;
  int32_t v = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), v);
  // Trailing bytes fail: in "12a", end stops at 'a'. A value beyond 32 bits gives
  // result_out_of_range, and value is left untouched.
  if (error != std::errc() || end != text.data() + text.size()) return false;
  value = v;
  return true;
}

bool ParseWorldStat(std::string_view reply, TZorStat& stat) {
  const auto mark = DataMark(reply, false);
  if (mark == std::string_view::npos) return true;
  const auto star = reply.find('*', mark + 1);
  // Without "*", the reply's last byte is dropped. Example: "$5 6#" has its mark at 0 and end 4,
  // so the data are "5 6".
  const auto end = star == std::string_view::npos ? reply.size() - 1 : star;
  std::string_view data = reply.substr(mark + 1, end - mark - 1);

  // Indexed by field number. The null slots are place 0 and the text fields 4 and 18, which the
  // branches below handle, so no null pointer is dereferenced.
  int32_t* const numbers[WorldStatFields + 1] = {
      nullptr,        &stat.Stat1,    &stat.Stat2,     &stat.Stat3,     nullptr,         &stat.StatX[1],
      &stat.StatX[2], &stat.StatX[3], &stat.StatX[4],  &stat.StatX[5],  &stat.StatX[6],  &stat.StatX[7],
      &stat.StatX[8], &stat.StatX[9], &stat.StatX[10], &stat.StatX[11], &stat.StatX[12], &stat.StatY,
      nullptr};
  // Every blank ends a field, and so does the end of the data.
  for (int field = 1; field <= WorldStatFields; ++field) {
    const auto blank = data.find(' ');
    // With no blank, substr(0, npos) takes the rest. Two blanks in a row yield an empty number
    // field, which fails.
    const std::string_view text = data.substr(0, blank);
    if (field == 4)
      stat.Stat4 = AnsiText(text.substr(0, PassportNickMax));
    else if (field == WorldStatFields)
      stat.StatZ = AnsiText(text.substr(0, WorldStatTextMax));
    else if (!ReadStatNumber(text, *numbers[field]))
      return false;
    // A reply with fewer than 18 fields ends here and still returns true, leaving the later fields
    // as they were.
    if (blank == std::string_view::npos) break;
    data.remove_prefix(blank + 1);
  }
  return true;
}

bool StatusReplyOk(std::string_view reply) {
  const auto mark = DataMark(reply, true);
  if (mark == std::string_view::npos) return false;
  std::string_view status = reply.substr(mark + 1);
  status = status.substr(0, status.find('#'));
  // status[0] is skipped. For the reply "a$-ok#1", the status is "-ok", so the result is true.
  return status.size() >= 3 && status[1] == 'o' && status[2] == 'k';
}

AnsiText StartStatBody(int gid, int32_t stat1, int32_t stat2) {
  return "gid=" + std::to_string(gid) + "&stat1=" + std::to_string(stat1) + "&stat2=" + std::to_string(stat2);
}

AnsiText LikeStatBody(int gid, int32_t stat3, const AnsiText& nick) {
  return "gid=" + std::to_string(gid) + "&stat3=" + std::to_string(stat3) + "&stat4=" + PassportBodyText(nick);
}

AnsiText GameStatBody(int gid, const LongInt12& r) {
  AnsiText body = "gid=" + std::to_string(gid);
  // Place 0 of r is unused and is not sent.
  for (size_t i = 1; i <= 12; ++i) body += "&R" + std::to_string(i) + "=" + std::to_string(r[i]);
  return body;
}

TWorldStatRows WorldStatRows(const TZorStat& stat, bool ok) {
  static const TWordEntry* const titles[WorldStatRowCount] = {
      &TxtNumberStarts, &TxtNumberUniqueStarts, &TxtLikes,           &TxtLastLike,   &TxtDealsWithPc,
      &TxtCyclesWithPc, &TxtPeopleWonWithPc,    &TxtPeopleLostWithPc, &TxtDealsNet};
  TWorldStatRows rows;
  // Titles are filled even on failure, so the grid keeps its labels beside "No Connect".
  for (size_t i = 0; i < rows.size(); ++i) rows[i].first = LangText(*titles[i]) + ":";
  if (!ok) {
    rows[0].second = LangText(TxtNoConnect);
    return rows;
  }
  rows[0].second = std::to_string(stat.Stat1);
  rows[1].second = std::to_string(stat.Stat2);
  rows[2].second = std::to_string(stat.Stat3);
  rows[3].second = AnsiToUtf8(stat.Stat4);
  // Only StatX[1..5] reach rows 4..8. StatX[6..12], StatY and StatZ are read but not shown.
  for (size_t i = 1; i <= 5; ++i) rows[3 + i].second = std::to_string(stat.StatX[i]);
  return rows;
}

UText RaiseLikes(const UText& shown) {
  int32_t likes = 0;
  // The max check keeps likes + 1 from overflowing. A value that does not parse, such as "No
  // Connect", is returned unchanged.
  if (!ReadStatNumber(shown, likes) || likes == std::numeric_limits<int32_t>::max()) return shown;
  return std::to_string(likes + 1);
}
