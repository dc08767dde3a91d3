/*
 * Fetches small web pages through the installed PageFetcher and reads values out of them. Each
 * fetch goes through FetchPage, then PageText, which yields valid UTF-8 lines joined with CR LF,
 * then a reader that finds a marker, skips one separator character with NextChar and takes the
 * text up to the next "#" with FieldFrom. ReadSiteInfo writes its results into the shared state
 * (StoreLink, DownloadLink, NewsFound, NewsText); the other readers return theirs, and the Fetch
 * functions supply the failure defaults when no page comes back.
 */
#include "base/SiteInfo.h"

#include <cctype>

#include "base/Descramble.h"
#include "base/FileIO.h"

namespace {

// Length of the UTF-8 sequence starting at s[i], 0 when it is malformed.
size_t Utf8SequenceLength(std::string_view s, size_t i) {
  const auto b = static_cast<unsigned char>(s[i]);
  size_t n = 0;
  char32_t cp = 0;
  if (b < 0x80) return 1;
  // The lead byte gives the length and its payload bits; e.g. 0xD0 matches 110xxxxx, so n is 2 and
  // cp starts as 0x10.
  if ((b & 0xE0) == 0xC0) n = 2, cp = b & 0x1F;
  else if ((b & 0xF0) == 0xE0) n = 3, cp = b & 0x0F;
  else if ((b & 0xF8) == 0xF0) n = 4, cp = b & 0x07;
  else return 0;
  // A sequence cut off by the end of the text counts as malformed, so no byte past the end is
  // read.
  if (i + n > s.size()) return 0;
  for (size_t k = 1; k < n; ++k) {
    const auto c = static_cast<unsigned char>(s[i + k]);
    if ((c & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (c & 0x3F);
  }
  // Overlong forms (C0 80 gives cp 0, below the two-byte minimum 0x80), surrogates and values
  // above U+10FFFF are all rejected.
  const char32_t least[5] = {0, 0, 0x80, 0x800, 0x10000};
  if (cp < least[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return n;
}

UText ValidUtf8(std::string_view s) {
  UText out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size();) {
    const size_t n = Utf8SequenceLength(s, i);
    // Each bad byte alone becomes one U+FFFD and the scan resumes at the next byte, so a broken
    // three-byte sequence can yield three replacement characters.
    if (n == 0) {
      out += "\xEF\xBF\xBD";
      ++i;
    } else {
      out.append(s.substr(i, n));
      i += n;
    }
  }
  return out;
}

// Position after one character (code point) of valid UTF-8 text.
size_t NextChar(std::string_view s, size_t i) {
  // A malformed byte still advances by one, so callers always make progress.
  if (i >= s.size()) return s.size();
  const size_t n = Utf8SequenceLength(s, i);
  return i + (n == 0 ? 1 : n);
}

// The text from pos up to the next "#" (or the end); pos moves past the "#".
UText FieldFrom(std::string_view text, size_t& pos) {
  if (pos >= text.size()) return {};
  // With no "#" left the value runs to the end and pos moves to the end, so later calls give empty
  // texts; e.g. "Y#Title" from 0 gives "Y" and pos 2.
  const size_t end = text.find('#', pos);
  UText value(text.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos));
  pos = end == std::string_view::npos ? text.size() : end + 1;
  return value;
}

bool Contains(std::string_view text, std::string_view marker) {
  return text.find(marker) != std::string_view::npos;
}

std::optional<UText> FetchPageText(const AnsiText& address, bool utf8) {
  const auto body = FetchPage(address);
  if (!body) return std::nullopt;
  return PageText(*body, utf8);
}

}  // namespace

std::optional<std::string> FetchPage(const AnsiText& url) {
  // An empty address or absent fetcher acts like a failed request, so callers need no guard of
  // their own.
  if (url.empty() || !PageFetcher) return std::nullopt;
  return PageFetcher(url);
}

bool IsWebAddress(std::string_view url) {
  std::string lower;
  // Only the first eight characters are lowered, enough to compare either scheme without regard to
  // case.
  for (const char c : url.substr(0, 8)) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  size_t start = 0;
  if (lower.rfind("http://", 0) == 0) start = 7;
  else if (lower.rfind("https://", 0) == 0) start = 8;
  else return false;
  // A blank, control character or DEL anywhere in the address rejects it.
  for (const char c : url)
    if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7F) return false;
  const std::string_view rest = url.substr(start);
  const size_t hostEnd = rest.find_first_of("/?#");
  std::string_view host = rest.substr(0, hostEnd);
  if (const size_t at = host.rfind('@'); at != std::string_view::npos) host.remove_prefix(at + 1);
  if (!host.empty() && host.front() == '[') return host.size() > 2;
  if (const size_t colon = host.find(':'); colon != std::string_view::npos) host = host.substr(0, colon);
  return !host.empty();
}

UText PageText(std::string_view body, bool utf8) {
  // The lines SplitLines gives are joined with CR LF, with none after the last one.
  const UText text = utf8 ? ValidUtf8(body) : AnsiToUtf8(body);
  const auto lines = SplitLines(text);
  UText joined;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) joined += "\r\n";
    joined += lines[i];
  }
  return joined;
}

std::optional<UText> SiteValue(std::string_view text, std::string_view marker) {
  const size_t at = text.find(marker);
  if (at == std::string_view::npos) return std::nullopt;
  // NextChar skips one whole character, so a multi-byte separator leaves no stray byte; e.g.
  // "StatPath=abc#" gives "abc".
  size_t pos = NextChar(text, at + marker.size());  // the separator is skipped
  return FieldFrom(text, pos);
}

void ReadSiteInfo(std::string_view text, std::string_view storeMarker, std::string_view downloadMarker,
                  std::string_view newsMarker) {
  StoreLink = SiteValue(text, storeMarker).value_or("");
  DownloadLink = SiteValue(text, downloadMarker).value_or("");
  // Cleared before the search, so a read page without the news marker leaves no earlier notice.
  NewsFound = 0;
  NewsText = {};
  const size_t at = text.find(newsMarker);
  if (at == std::string_view::npos) return;
  size_t pos = NextChar(text, at + newsMarker.size());
  // After the marker come the flag ("Y" shows the notice), then title, text and link, each ended
  // by "#".
  NewsFound = FieldFrom(text, pos) == "Y" ? 1 : 0;
  for (auto& field : NewsText) field = FieldFrom(text, pos);
  // What the notice's box can show, whatever the page holds.
  NewsText[0] = FirstChars(NewsText[0], NewsLineMaxChars);
  NewsText[1] = FirstChars(NewsText[1], NewsLineMaxChars);
  // An over-long link is cleared rather than cut.
  if (NewsText[2].size() > NewsLinkMaxChars) NewsText[2].clear();
}

UText ReadTopTenPath(std::string_view text, int mode, Flag& chatOn) {
  // The chat pause is read first and sets chatOn even when the top ten is paused as well.
  chatOn = Contains(text, ChatPauseMarker) ? 0 : 1;
  // A paused top ten gives "pause" whatever the mode; a mode other than 1 or 2, or a missing path
  // marker, gives "old".
  if (Contains(text, TopTenPauseMarker)) return UText(TopTenPathPause);
  std::optional<UText> path;
  if (mode == 1) path = SiteValue(text, TopTenPathMarker1);
  else if (mode == 2) path = SiteValue(text, TopTenPathMarker2);
  return path ? *path : UText(TopTenPathOld);
}

UText ReadStatPath(std::string_view text) { return SiteValue(text, StatPathMarker).value_or(""); }

AnsiText ReadExternalIP(std::string_view text, std::string_view marker) {
  const size_t at = text.find(marker);
  if (at == std::string_view::npos) return {};
  size_t end = at + marker.size();
  // Looks at no more than 18 characters after the marker, counted as whole characters.
  for (int k = 0; k < 18 && end < text.size(); ++k) end = NextChar(text, end);
  std::string_view s = text.substr(at + marker.size(), end - at - marker.size());
  while (!s.empty() && !IsDigit(s.front())) s.remove_prefix(1);
  while (!s.empty() && !IsDigit(s.back())) s.remove_suffix(1);
  size_t run = 0;
  while (run < s.size() && (IsDigit(s[run]) || s[run] == '.')) ++run;
  s = s.substr(0, run);
  size_t dots = 0;
  for (const char c : s) dots += c == '.';
  return dots == 3 ? AnsiText(s) : AnsiText();
}

void FetchSiteInfo(const AnsiText& pageCode, std::string_view storeMarker, std::string_view downloadMarker,
                   std::string_view newsMarker) {
  // The page address is descrambled with SiteScrambleKey for the request, and the page is always
  // read as UTF-8.
  const auto text = FetchPageText(DescrambleText(pageCode, SiteScrambleKey), true);
  if (!text) {
    StoreLink.clear();
    DownloadLink.clear();
    return;
  }
  ReadSiteInfo(*text, storeMarker, downloadMarker, newsMarker);
}

UText FetchTopTenPath(const AnsiText& pageCode, int mode, Flag& chatOn) {
  const auto text = FetchPageText(DescrambleText(pageCode, SiteScrambleKey), true);
  if (!text) {
    chatOn = 1;
    return UText(TopTenPathOld);
  }
  return ReadTopTenPath(*text, mode, chatOn);
}

UText FetchStatPath(const AnsiText& pageCode) {
  const auto text = FetchPageText(DescrambleText(pageCode, SiteScrambleKey), true);
  return text ? ReadStatPath(*text) : UText();
}

AnsiText GetExternalIP(const AnsiText& address, std::string_view marker, bool utf8) {
  // This page is asked at the plain address given, in the encoding the caller names.
  const auto text = FetchPageText(address, utf8);
  return text ? ReadExternalIP(*text, marker) : AnsiText();
}
