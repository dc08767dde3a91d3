#include "files/ServiceAddresses.h"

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

// The scrambled form of an address the program keeps, or empty.
AnsiText Scrambled(const AnsiText& address, uint16_t key) {
  return address.empty() ? AnsiText() : ScrambleText(address, key);
}

}  // namespace

TServiceAddresses ReadServiceAddresses(std::string_view text) {
  // A file saved by an editor that marks UTF-8.
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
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
    const std::string_view address = Trimmed(l.substr(eq + 1));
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
