/*
 * Writes and reads fixed-width message fields: clamped digits, digit strings, the '#' fill test,
 * the card check and the name cut or padded to NetNameLength.
 */
#include "protocol/WireFields.h"

#include <algorithm>

#include "base/Text1251.h"

AnsiText TwoDigits(int v) {
  // A negative value is written as "00"; 42 gives "42".
  v = std::clamp(v, 0, 99);
  return AnsiText{static_cast<char>('0' + v / 10), static_cast<char>('0' + v % 10)};
}

char Digit(int v) { return static_cast<char>('0' + std::clamp(v, 0, 9)); }

int ReadDigits(std::string_view s) {
  // Empty text reads as -1, the same as a non-digit.
  if (s.empty()) return -1;
  int v = 0;
  for (char c : s) {
    if (!IsDigit(c)) return -1;
    v = v * 10 + (c - '0');
  }
  return v;
}

bool IsCard(TStr2 card) { return CardValue(card) != EmptyValue; }

bool AllFill(std::string_view s) {
  return std::all_of(s.begin(), s.end(), [](char c) { return c == '#'; });
}

AnsiText NetName(std::string_view name) {
  AnsiText out(name.substr(0, NetNameLength));
  out.resize(NetNameLength, ' ');
  return out;
}
