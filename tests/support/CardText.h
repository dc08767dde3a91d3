// Whole card lists written as text, so that a test can set a hand, a talon
// or the cards gone in one readable line and compare one with a line.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "rules/Cards.h"

// The cards in places 1, 2, ... and "##" everywhere else. Throws
// std::invalid_argument on a bad token or more than 64 cards.
inline TCardList CardListFromAscii(std::string_view text) {
  const std::vector<TStr2> cards = CardsFromAscii(text);
  if (cards.size() > 64) throw std::invalid_argument("more than 64 cards");
  TCardList list;
  for (std::size_t i = 0; i < cards.size(); ++i) list[i + 1] = cards[i];
  return list;
}

// Places 1..places as ASCII names separated by blanks.
inline std::string CardListToAscii(const TCardList& list, int places = 12) {
  std::string s;
  for (int i = 1; i <= places && i <= 64; ++i) {
    if (i > 1) s += ' ';
    s += CardToAscii(list[i]);
  }
  return s;
}
