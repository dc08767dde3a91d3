#include "files/ServiceAddresses.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "base/Descramble.h"
#include "base/FileIO.h"
#include "base/SiteInfo.h"
#include "base/State.h"

namespace {

std::string_view Trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// A text that is UTF-8 throughout.
bool IsUtf8(std::string_view text) { return CodePointsToUtf8(Utf8ToCodePoints(text)) == text; }

// Every byte beyond ASCII as %XX: UTF-8 as a web address carries it.
std::string PercentEncoded(std::string_view text) {
  static constexpr char hex[] = "0123456789ABCDEF";
  std::string out;
  for (const char c : text) {
    const auto b = static_cast<unsigned char>(c);
    if (b < 0x80) {
      out += c;
    } else {
      out += '%';
      out += hex[b >> 4];
      out += hex[b & 15];
    }
  }
  return out;
}

// An address (UTF-8) as the program asks it, in ASCII: a host beyond ASCII
// in its IDNA form, every other character beyond ASCII percent-encoded;
// empty when the host has no IDNA form, as no other host may stand for it.
AnsiText AsciiAddress(std::string_view address) {
  const size_t scheme = address.find("://");
  if (scheme == std::string_view::npos) return PercentEncoded(address);
  const size_t start = scheme + 3;
  const size_t end = std::min(address.size(), address.find_first_of("/?#", start));
  std::string_view authority = address.substr(start, end - start);
  const size_t at = authority.rfind('@');
  const std::string_view user = at == std::string_view::npos ? std::string_view() : authority.substr(0, at + 1);
  std::string_view host = at == std::string_view::npos ? authority : authority.substr(at + 1);
  std::string_view port;
  if (const size_t colon = host.rfind(':'); colon != std::string_view::npos && host.find(']') == std::string_view::npos) {
    port = host.substr(colon);
    host = host.substr(0, colon);
  }
  std::string asciiHost(host);
  if (PercentEncoded(host) != host) {
    const auto ace = HostAceForm ? HostAceForm(host) : std::nullopt;
    if (!ace || PercentEncoded(*ace) != *ace) return AnsiText();
    asciiHost = *ace;
  }
  return std::string(address.substr(0, start)) + PercentEncoded(user) + asciiHost + PercentEncoded(port) +
         PercentEncoded(address.substr(end));
}

// The scrambled form of an address the program keeps, or empty.
AnsiText Scrambled(const AnsiText& address, uint16_t key) {
  return address.empty() ? AnsiText() : ScrambleText(address, key);
}

}  // namespace

TServiceAddresses ReadServiceAddresses(std::string_view raw) {
  // UTF-8, as editors write it, marked or not; a file that is not UTF-8 is
  // code page 1251, as earlier versions read every file.
  if (raw.substr(0, 3) == "\xEF\xBB\xBF") raw.remove_prefix(3);
  const UText text = IsUtf8(raw) ? UText(raw) : AnsiToUtf8(raw);
  TServiceAddresses a;
  const std::pair<std::string_view, AnsiText*> names[] = {
      {"records", &a.Records}, {"statistics", &a.Statistics}, {"news", &a.News},
      {"adverts", &a.Adverts}, {"site", &a.Site}};
  for (const std::string& line : SplitLines(text)) {
    const std::string_view l = Trimmed(line);
    if (l.empty() || l.front() == '#') continue;
    const size_t eq = l.find('=');
    if (eq == std::string_view::npos) continue;
    const std::string_view name = Trimmed(l.substr(0, eq));
    const AnsiText address = AsciiAddress(Trimmed(l.substr(eq + 1)));
    if (!IsWebAddress(address)) continue;
    for (const auto& [known, field] : names)
      if (name == known) *field = AnsiText(address);
  }
  return a;
}

void LoadServiceAddresses() {
  const std::optional<std::string> text = ReadFileBytes(ExeDir + ServiceAddressesFileName);
  ServiceAddresses = text ? ReadServiceAddresses(*text) : TServiceAddresses{};
  if (!ServiceAddresses.Site.empty()) SitePageCode = Scrambled(ServiceAddresses.Site, SiteScrambleKey);
  if (!ServiceAddresses.News.empty()) NewsPageCode = Scrambled(ServiceAddresses.News, PromoScrambleKey);
  if (!ServiceAddresses.Adverts.empty()) AdvertListCode = Scrambled(ServiceAddresses.Adverts, PromoScrambleKey);
}

void UseServerAddresses() {
  if (!ServiceAddresses.Records.empty()) {
    TopTenAddr = ServiceAddresses.Records;
    TopTenAddrCode = ScrambleText(TopTenAddr, SiteScrambleKey);
  }
  if (!ServiceAddresses.Statistics.empty()) {
    StatAddr = ServiceAddresses.Statistics;
    StatAddrCode = ScrambleText(StatAddr, SiteScrambleKey);
  }
}
