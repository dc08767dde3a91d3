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

char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameLetters(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return LowerAscii(x) == LowerAscii(y);
         });
}

// An address of the file as the program keeps and asks it, in ASCII, and
// where it says to go: its scheme, host and port as written.
struct TNamedAddress {
  AnsiText Address;
  TWebTarget Target;
};

// An address (UTF-8) in ASCII: a host beyond ASCII in its IDNA form, every
// other character beyond ASCII percent-encoded; nothing when it names no
// scheme, host and port that can be read, or its host has no IDNA form, as
// no other host may stand for it.
std::optional<TNamedAddress> AsciiAddress(std::string_view address) {
  const size_t scheme = address.find("://");
  if (scheme == std::string_view::npos) return std::nullopt;
  const size_t start = scheme + 3;
  const size_t end = std::min(address.size(), address.find_first_of("/?#", start));
  std::string_view authority = address.substr(start, end - start);
  const size_t at = authority.rfind('@');
  const std::string_view user = at == std::string_view::npos ? std::string_view() : authority.substr(0, at + 1);
  std::string_view host = at == std::string_view::npos ? authority : authority.substr(at + 1);
  std::string_view port;
  // An IPv6 address in brackets, whose colons are no port's.
  const size_t bracket = host.empty() || host.front() != '[' ? 0 : host.find(']');
  if (bracket == std::string_view::npos) return std::nullopt;
  if (const size_t colon = host.find(':', bracket); colon != std::string_view::npos) {
    port = host.substr(colon);
    host = host.substr(0, colon);
  }
  TNamedAddress named;
  for (const char c : address.substr(0, scheme)) named.Target.Scheme += LowerAscii(c);
  std::string asciiHost(host);
  if (PercentEncoded(host) != host) {
    const auto ace = HostAceForm ? HostAceForm(host) : std::nullopt;
    if (!ace || PercentEncoded(*ace) != *ace) return std::nullopt;
    asciiHost = *ace;
  }
  named.Target.Host = bracket != 0 ? asciiHost.substr(1, asciiHost.size() - 2) : asciiHost;
  // The scheme's own port where none is written.
  const std::string_view digits = port.empty() ? port : port.substr(1);
  if (digits.empty()) {
    named.Target.Port = named.Target.Scheme == "https" ? 443 : 80;
  } else {
    if (digits.size() > 5 || !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
      return std::nullopt;
    named.Target.Port = std::stoi(std::string(digits));
  }
  named.Address = std::string(address.substr(0, start)) + PercentEncoded(user) + asciiHost + PercentEncoded(port) +
                  PercentEncoded(address.substr(end));
  return named;
}

// Whether a request asks exactly the scheme, host and port the address
// names: it is read as the request reads it (WebTargetOf), and an address
// the request would refuse, or read as another host or port, is none.
bool AskedAsWritten(const TNamedAddress& named) {
  if (!IsWebAddress(named.Address) || !WebTargetOf) return false;
  const std::optional<TWebTarget> asked = WebTargetOf(named.Address);
  return asked && asked->Scheme == named.Target.Scheme && SameLetters(asked->Host, named.Target.Host) &&
         asked->Port == named.Target.Port;
}

// A line of the file as text: UTF-8 where it is UTF-8 throughout, else
// code page 1251, each line on its own, so that no line changes how
// another is read.
UText LineText(std::string_view line) { return IsUtf8(line) ? UText(line) : AnsiToUtf8(line); }

// The scrambled form of an address the program keeps, or empty.
AnsiText Scrambled(const AnsiText& address, uint16_t key) {
  return address.empty() ? AnsiText() : ScrambleText(address, key);
}

}  // namespace

std::optional<AnsiText> AddressAskedAsWritten(std::string_view address) {
  const std::optional<TNamedAddress> named = AsciiAddress(address);
  if (!named || !AskedAsWritten(*named)) return std::nullopt;
  return named->Address;
}

TServiceAddresses ReadServiceAddresses(std::string_view raw) {
  // UTF-8, as editors write it, marked or not; a line that is not UTF-8 is
  // code page 1251, as earlier versions read every file.
  if (raw.substr(0, 3) == "\xEF\xBB\xBF") raw.remove_prefix(3);
  TServiceAddresses a;
  const std::pair<std::string_view, AnsiText*> names[] = {
      {"records", &a.Records}, {"statistics", &a.Statistics}, {"news", &a.News},
      {"adverts", &a.Adverts}, {"site", &a.Site}};
  for (const std::string& rawLine : SplitLines(raw)) {
    const UText line = LineText(rawLine);
    const std::string_view l = Trimmed(line);
    if (l.empty() || l.front() == '#') continue;
    const size_t eq = l.find('=');
    if (eq == std::string_view::npos) continue;
    const std::string_view name = Trimmed(l.substr(0, eq));
    const std::optional<AnsiText> address = AddressAskedAsWritten(Trimmed(l.substr(eq + 1)));
    if (!address) continue;
    for (const auto& [known, field] : names)
      if (name == known) *field = *address;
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
