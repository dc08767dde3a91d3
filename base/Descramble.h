// Hidden literals: addresses kept in the program and in the settings file in
// a scrambled form and revealed just before use. This hides nothing secret --
// it only keeps the texts from being read or edited at a glance.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/Text1251.h"

// The two start keys, each for its own family of texts.
inline constexpr uint16_t SiteScrambleKey = 0x5A3C;   // site page, server addresses
inline constexpr uint16_t PromoScrambleKey = 0xC719;  // advert, news and support texts

// Groups of 2..4 characters to 1..3 bytes, the first character carrying the
// lowest six bits; any other length gives nothing.
std::string DecodeGroup(std::string_view group);
std::string DecodeGroups(std::string_view text);
std::string XorKeyStream(std::string_view bytes, uint16_t startKey);
AnsiText DescrambleText(std::string_view scrambled, uint16_t startKey);

// The exact inverse of DescrambleText, for making stored texts.
std::string ScrambleText(std::string_view plain, uint16_t startKey);
