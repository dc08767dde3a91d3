// The conventions: the rule variants under which a series is bid, played and
// scored. They travel as a 20-character text in the player line and in the
// network deal message.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "base/Text1251.h"

// 19 one-byte fields, in this order (the order of the text form).
struct TConv {
  uint8_t RaspProgression = 0;       // 1 none, 2 bounded arithmetic (1, 2, 3, 3, ...)
  uint8_t Spare1 = 0;                // carried only
  uint8_t Spare2 = 0;                // carried only
  uint8_t RaspOpenTalon = 0;         // all-pass talon turned up in tricks 1 and 2
  uint8_t RaspTrickCost = 0;         // 1, 2 points up the mountain; 3, 4, 5 whists
  uint8_t RaspStreak = 0;            // all-pass deals in a row, 0..99
  uint8_t WhistFullResponsible = 0;  // a short whister pays the full game value
  uint8_t WhistSixSpadesForced = 0;  // both defenders must whist six spades
  uint8_t WhistGreedy = 0;           // greedy whist (else gentleman's)
  uint8_t TenChecked = 0;            // tens are played without whist decisions
  uint8_t WithoutThreeAllowed = 0;   // the declarer may concede after the talon
  uint8_t BothResponsible = 0;       // both whisters answer on eight and more
  uint8_t DarkWhistAllowed = 0;      // a lone whister may play closed
  uint8_t Consolation = 0;           // 0 a tenth of the game value, or 10, 15 whists
  uint8_t MineAllowed = 0;           // a player may hold the last bid
  uint8_t JumpsAllowed = 0;          // bids may skip steps
  uint8_t FirstLeadDark = 0;         // open hands go down after the first card
  uint8_t Spare17 = 0;               // carried only
  uint8_t OpenTalon = 0;             // the talon is shown to all before it is taken

  friend bool operator==(const TConv&, const TConv&) = default;
};

// The conventions in force are Conv, a part of this copy's state (rules/GameState.h).

// Set by whoever shows the conventions dialog: fill its controls from Conv at
// the next showing, and first reset Conv to the default set.
inline bool ConvFillForm = false;
inline bool ConvSetDefaults = false;

// The default set. RaspStreak is left as it was: it is history, not a choice.
void ApplyDefaultConventions(TConv& conv);

inline constexpr std::size_t ConvTextLength = 20;

// Always 20 characters of code page 1251.
AnsiText ConvToStr(const TConv& conv);

// Reads the first 20 characters. A text can come from a damaged file or a
// peer: when it is shorter than 20 characters, a numeric position holds
// something other than a decimal digit, or the all-pass progression is not 1
// or 2 or the trick cost not 1 to 5, the result is empty and the caller falls
// back (defaults for a player line, rejection for a message).
std::optional<TConv> StrToConv(std::string_view text);
