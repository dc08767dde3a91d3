// The advert list of the advert banners: a UTF-8 text of keys, each followed
// at once by its value, a value ending before the next "##":
//   "SecAdv0000=NNN"      the number of adverts (three digits, modulo 256)
//   "SecAdvNNNI=<url>##"  picture of advert NNN
//   "SecAdvNNNN=<text>##" text of advert NNN
//   "SecAdvNNNL=<url>##"  page of advert NNN
// The first occurrence of a key counts; order and anything between do not.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "base/State.h"
#include "base/Text1251.h"

// The list's address is AdvertListCode (base/State.h).

// A page address is kept only up to this length; a longer one is no link.
inline constexpr size_t AdvertLinkMaxChars = 255;
// An advert's text is cut to this many characters, more than its banner
// has room for.
inline constexpr size_t AdvertNameMaxChars = 64;

// "SecAdv" + the three-digit number + kind ('I', 'N' or 'L') + "=".
std::string AdvertKey(int number, char kind);

// The value of key: from right after its first occurrence up to the next
// "##" (or the end of the text); nothing when the key is missing.
std::optional<std::string> AdvertValue(std::string_view text, std::string_view key);

// The number of adverts: the three digits after "SecAdv0000=", modulo 256;
// nothing when the key is missing or they are not all digits.
std::optional<int> AdvertCount(std::string_view text);

struct TAdvert {
  std::string Picture;  // address of its picture
  UText Name;           // its text, at most AdvertNameMaxChars characters
  std::string Link;     // address of its page, empty when too long
};
TAdvert ReadAdvert(std::string_view text, int number);

// Four different adverts of 1..count (places 1..4; place 0 unused), drawn
// with the program's random generator. count must be at least 4.
std::array<int, 5> ChooseFourAdverts(int count);
