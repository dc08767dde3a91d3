// The passport's character rule: which bytes (code page 1251) a nick or a
// city may hold, how a typed text is rated, and the form a nick or city
// takes inside a form body sent to a server. None of the allowed bytes is a
// blank, "&" or "=", so a filtered text can never shift another field.
#pragma once

#include <cstddef>
#include <cstdint>

#include "base/Text1251.h"

// The longest nick and city a passport holds.
inline constexpr std::size_t PassportNickMax = 12;
inline constexpr std::size_t PassportCityMax = 15;

// Latin letters, the digits and the signs ! ( ) , - . ? _, and the Cyrillic
// letters (Ё, ё and every byte from 192 to 255).
bool IsPassportChar(unsigned char c);

// 1 bad, 2 doubtful (allowed, with a Cyrillic letter), 3 good. Kind 0 rates
// one typed character (no length rule), Kind 1 a nick (2 to 12), Kind 2 a
// city (2 to 15).
std::uint8_t RatePassportText(const AnsiText& text, int kind);

// The text as it goes into a request body: every byte the rule does not
// allow becomes "_". A valid text comes back byte for byte.
AnsiText PassportBodyText(const AnsiText& text);
