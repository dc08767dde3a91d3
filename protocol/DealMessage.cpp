#include "protocol/DealMessage.h"

#include <algorithm>

#include "base/State.h"
#include "deal/NewDeal.h"
#include "protocol/PeerSend.h"
#include "rules/NetRoles.h"

namespace {

constexpr char FlagOn = '\xE8';   // "и"
constexpr char FlagOff = '\xEB';  // "л"

// The place 0..3 of a suit character in the suit order.
int SuitPlace(char suit) {
  for (int k = 1; k <= 4; ++k)
    if (SuitChars[static_cast<size_t>(k)] == suit) return k - 1;
  return 0;
}

}  // namespace

AnsiText BuildDealMessage(const TDealMessage& d) {
  AnsiText out = "b";
  for (int i = 1; i <= 32; ++i) out += d.Deck[i].Text();
  for (int i = 1; i <= 32; ++i) out += Digit(d.DeckValues[i]);
  out += Digit(d.MisereTenHelp);
  int32_t number = std::max<int32_t>(d.DealNumber, 0);
  if (number > DealNumberMax) {
    // The first hand reads the remainder by 3 and the end of a series the
    // remainder by 10: both stay.
    const int32_t step = 30;
    number = DealNumberMax - ((DealNumberMax % step - number % step) % step + step) % step;
  }
  AnsiText digits = std::to_string(number);
  out += AnsiText(7 - digits.size(), '0') + digits;
  out += ConvToStr(d.Conventions);
  return out;
}

TParsed<TDealMessage> ParseDealMessage(std::string_view t) {
  if (t.size() != DealMessageLength) return Reject<TDealMessage>("a deal message has 125 characters");
  if (t[0] != 'b') return Reject<TDealMessage>("not a deal message");
  TDealMessage d;
  // One bit per card: this runs for every place of a chat text that could
  // begin a deal message, so it must cost next to nothing.
  uint32_t seen = 0;
  for (int i = 1; i <= 32; ++i) {
    const TStr2 card(t.substr(2 * i - 1, 2));
    if (!IsCard(card)) return Reject<TDealMessage>("deal: card " + std::to_string(i));
    const uint32_t bit = uint32_t{1} << ((CardValue(card) - 1) * 4 + SuitPlace(card.Suit()));
    if (seen & bit) return Reject<TDealMessage>("deal: card " + std::to_string(i) + " twice");
    seen |= bit;
    const int value = ReadDigits(t.substr(64 + i, 1));
    if (value != CardValue(card)) return Reject<TDealMessage>("deal: value " + std::to_string(i));
    d.Deck[i] = card;
    d.DeckValues[i] = static_cast<Byte>(value);
  }
  const int option = ReadDigits(t.substr(97, 1));
  if (option < 0 || option > 2) return Reject<TDealMessage>("deal: option digit");
  d.MisereTenHelp = static_cast<Byte>(option);
  const int number = ReadDigits(t.substr(98, 7));
  if (number < 0) return Reject<TDealMessage>("deal: deal number");
  d.DealNumber = number;
  const std::string_view conv = t.substr(105, ConvTextLength);
  for (int pos : {3, 5, 6, 7, 8, 9, 10, 11, 13, 14, 15, 16, 17})
    if (conv[pos] != FlagOn && conv[pos] != FlagOff)
      return Reject<TDealMessage>("deal: conventions flag " + std::to_string(pos + 1));
  if (conv[12] != '0' && conv[12] != 'A' && conv[12] != 'B')
    return Reject<TDealMessage>("deal: consolation");
  // The numbers are checked where a player line's are, so a deal and a
  // stored line refuse the same texts.
  const auto parsed = StrToConv(conv);
  if (!parsed) return Reject<TDealMessage>("deal: conventions numbers");
  d.Conventions = *parsed;
  return Accept(d);
}

bool MayBeginDealMessage(std::string_view text) {
  if (text.empty() || text[0] != 'b') return false;
  // Positions 2..65 hold the cards, rank then suit.
  const std::size_t cardsEnd = std::min<std::size_t>(text.size(), 65);
  for (std::size_t i = 1; i < cardsEnd; ++i)
    if (i % 2 == 1 ? RankValue(text[i]) == 0 : !IsSuitChar(text[i])) return false;
  return true;
}

// ---- Sending -------------------------------------------------------------------------

// The host's deal goes to each client that is a player's.
void TPeerAnnouncer::DealDealt(const TCardList& deck, const TValueList& values, Byte misereTenHelp,
                               int32_t dealNumber, const TConv& conventions) {
  TDealMessage deal;
  deal.Deck = deck;
  deal.DeckValues = values;
  deal.MisereTenHelp = misereTenHelp;
  deal.DealNumber = dealNumber;
  deal.Conventions = conventions;
  SendToPeers(NetRole(), NetRole(), BuildDealMessage(deal));
}

// ---- Applying on a client -------------------------------------------------------------

std::string ApplyDealMessage(std::string_view text) {
  if (!IsNetClient()) return "a deal message reaches only a client";
  const auto parsed = ParseDealMessage(text);
  if (!parsed) return parsed.Error;
  const TDealMessage& d = *parsed.Value;
  // Other help would let two copies play one defender's card for one turn.
  if (d.MisereTenHelp != NetSeriesMisereTenHelp) return "deal: misere help is not each his own";
  // The bid messages carry the contract but not the state of the rule of
  // holding the last bid, so no copy could follow a bidding held under it:
  // a network series never holds (the host's conventions dialog keeps it
  // off), whatever a deal message claims.
  TConv conventions = d.Conventions;
  conventions.MineAllowed = 0;
  PeerDeal(d.Deck, d.DeckValues, d.MisereTenHelp, d.DealNumber, conventions);
  return {};
}
