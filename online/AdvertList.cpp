/*
 * Reads the advert list text. AdvertKey builds a key, AdvertValue cuts out the value after the
 * key's first occurrence, and AdvertCount reads the number of adverts. ReadAdvert gathers one
 * advert's picture, text and link, with length limits, and ChooseFourAdverts picks four different
 * advert numbers for the banners.
 */
#include "online/AdvertList.h"

#include <cstdio>

#include "base/Random.h"

std::string AdvertKey(int number, char kind) {
  char key[16];
  // number % 1000 keeps three digits: 5 with 'N' gives "SecAdv005N=", and 1234 gives "SecAdv234".
  // The key's 11 characters and the terminator fit the 16 bytes.
  std::snprintf(key, sizeof key, "SecAdv%03d%c=", number % 1000, kind);
  return key;
}

std::optional<std::string> AdvertValue(std::string_view text, std::string_view key) {
  const size_t at = text.find(key);
  if (at == std::string_view::npos) return std::nullopt;
  const std::string_view rest = text.substr(at + key.size());
  return std::string(rest.substr(0, rest.find("##")));
}

std::optional<int> AdvertCount(std::string_view text) {
  constexpr std::string_view key = "SecAdv0000=";
  const size_t at = text.find(key);
  // Three characters must follow the key. "042" gives 42, and "300" gives 300 % 256 = 44.
  if (at == std::string_view::npos || text.size() < at + key.size() + 3) return std::nullopt;
  int n = 0;
  for (const char c : text.substr(at + key.size(), 3)) {
    if (c < '0' || c > '9') return std::nullopt;
    n = n * 10 + (c - '0');
  }
  return n % 256;
}

TAdvert ReadAdvert(std::string_view text, int number) {
  TAdvert a;
  a.Picture = AdvertValue(text, AdvertKey(number, 'I')).value_or("");
  a.Name = FirstChars(AdvertValue(text, AdvertKey(number, 'N')).value_or(""), AdvertNameMaxChars);
  a.Link = AdvertValue(text, AdvertKey(number, 'L')).value_or("");
  if (a.Link.size() > AdvertLinkMaxChars) a.Link.clear();
  return a;
}

std::array<int, 5> ChooseFourAdverts(int count) {
  std::array<int, 5> chosen{};
  if (count < 4) return chosen;
  for (int i = 1; i <= 4; ++i) {
    bool taken = true;
    while (taken) {
      // A number equal to one at an earlier place is drawn again, so with count exactly 4 the last
      // place can take many draws.
      chosen[static_cast<size_t>(i)] = RandomInt(count) + 1;
      taken = false;
      for (int j = 1; j < i; ++j) taken = taken || chosen[static_cast<size_t>(j)] == chosen[static_cast<size_t>(i)];
    }
  }
  return chosen;
}
