// The fields every network message is written and read with: digits, the
// fill, a player's name as it travels, a card, and the parse result every
// parser returns (the value, or the reason the text was refused).
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "base/Text1251.h"
#include "rules/Cards.h"

inline constexpr std::size_t NetNameLength = 6;

// A player's name as it travels: its first six characters, padded with blanks.
AnsiText NetName(std::string_view name);

// A parse: the value, or nothing and the reason it was rejected.
template <class T>
struct TParsed {
  std::optional<T> Value;
  std::string Error;
  explicit operator bool() const { return Value.has_value(); }
};

// A parse that failed for reason, and one that gives value.
template <class T>
TParsed<T> Reject(std::string reason) {
  TParsed<T> r;
  r.Error = std::move(reason);
  return r;
}

template <class T>
TParsed<T> Accept(T value) {
  TParsed<T> r;
  r.Value = std::move(value);
  return r;
}

// Two digits with a leading "0"; a value above 99 is written as 99.
AnsiText TwoDigits(int v);
// One digit; a value above 9 is written as 9.
char Digit(int v);
// The decimal value of the digits, or -1 when one is not a digit.
int ReadDigits(std::string_view s);
// Whether every character is the fill "#".
bool AllFill(std::string_view s);
// Whether card is one of the 32 cards.
bool IsCard(TStr2 card);
