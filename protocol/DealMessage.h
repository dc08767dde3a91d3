// The deal message (125 characters, host to clients): the host's shuffled
// deck and the terms of the deal. Here it is built, parsed, sent when the
// host's deal flow deals, and applied on a client, which puts the same deal
// on its table through the deal flow.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/Text1251.h"
#include "protocol/WireFields.h"
#include "rules/Cards.h"
#include "rules/Conventions.h"

inline constexpr std::size_t DealMessageLength = 125;

// The largest deal number the message's seven digits hold. A larger one is
// sent as the largest number with the same remainder by 3 (the only use the
// clients make of it), so the message keeps its length.
inline constexpr int32_t DealNumberMax = 9999999;

struct TDealMessage {
  TCardList Deck;                          // places 1..32: the shuffled deck
  TValueList DeckValues = EmptyValues();  // places 1..32: their rank values
  Byte MisereTenHelp = 2;                  // 0..2
  int32_t DealNumber = 0;                  // the host's deal counter
  TConv Conventions;

  friend bool operator==(const TDealMessage&, const TDealMessage&) = default;
};

// "b", the 32 cards, their 32 values as digits, the option digit, the deal
// number in seven digits, the 20-character conventions text.
AnsiText BuildDealMessage(const TDealMessage& deal);

// Accepts a deck of the 32 different cards with their true values, an
// option digit 0..2, seven digits of deal number and a conventions text
// whose flags read "и" or "л", whose consolation is "0", "A" or "B",
// whose progression is 1 or 2 and whose trick cost is 1..5.
TParsed<TDealMessage> ParseDealMessage(std::string_view text);

// Whether text could be the start of a deal message ("b" and cards, as far
// as text reaches). A text that has a whole message's length is judged by
// its start only.
bool MayBeginDealMessage(std::string_view text);

// Parses a deal message, checks it against what a network series allows
// (the misère and ten help each his own, NetSeriesMisereTenHelp; the rule
// of holding the last bid is switched off, whatever it says) and, on a
// client, hands its deal to the deal flow (PeerDeal), which puts it on the
// table. Empty when applied; otherwise the reason it was rejected, and
// nothing changed.
std::string ApplyDealMessage(std::string_view text);
