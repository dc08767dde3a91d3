// Reading, writing and dealing search positions.
#include "bench/Positions.h"

#include <algorithm>
#include <sstream>
#include <vector>

#include "base/Random.h"

namespace {

// Strips spaces, tabs and carriage returns from both ends, so a line that ends in CR LF parses
// like one that ends in LF; an all-blank input gives an empty string.
std::string Trim(std::string_view s) {
  std::size_t a = 0, b = s.size();
  while (a < b && (s[a] == ' ' || s[a] == '\t' || s[a] == '\r')) ++a;
  while (b > a && (s[b - 1] == ' ' || s[b - 1] == '\t' || s[b - 1] == '\r')) --b;
  return std::string(s.substr(a, b - a));
}

// Maps a trump letter to its suit. Any letter other than s, c, d or h gives SuitNone, but the
// header check only lets 'n' reach that case.
char TrumpOfLetter(char c) {
  switch (c) {
    case 's': return SuitSpades;
    case 'c': return SuitClubs;
    case 'd': return SuitDiamonds;
    case 'h': return SuitHearts;
    default: return SuitNone;
  }
}

// The reverse of TrumpOfLetter: 'n' for SuitNone and for any value that is not one of the four
// suits, so FormatPosition always writes a letter the parser accepts.
char LetterOfTrump(char trump) {
  if (trump == SuitSpades) return 's';
  if (trump == SuitClubs) return 'c';
  if (trump == SuitDiamonds) return 'd';
  if (trump == SuitHearts) return 'h';
  return 'n';
}

// Gives the bid strain for a trump suit, for the six-level contract that LeaderMoveArgs builds;
// SuitNone gives no-trump.
int StrainOfTrump(char trump) {
  if (trump == SuitSpades) return StrainSpades;
  if (trump == SuitClubs) return StrainClubs;
  if (trump == SuitDiamonds) return StrainDiamonds;
  if (trump == SuitHearts) return StrainHearts;
  return StrainNoTrump;
}

}  // namespace

// Leaves Position empty on every early return; it is set only after every check passes. A blank or
// comment line therefore comes back with both Position and Error empty.
TParsedLine ParsePositionLine(std::string_view line) {
  TParsedLine out;
  const std::string text = Trim(line);
  if (text.empty() || text[0] == '#') return out;

  std::vector<std::string> parts;
  std::size_t start = 0;
  // Splits on every '|' and keeps empty pieces. For example, "x||y" gives three parts with an
  // empty middle one, and a trailing bar gives an empty last part.
  for (;;) {
    const std::size_t bar = text.find('|', start);
    if (bar == std::string::npos) {
      parts.push_back(text.substr(start));
      break;
    }
    parts.push_back(text.substr(start, bar - start));
    start = bar + 1;
  }
  if (parts.size() < 4) {
    out.Error = "expected a header and three hands separated by '|'";
    return out;
  }

  TBenchPosition p;
  std::istringstream head(parts[0]);
  std::string kind, trump;
  int leader = 0, declarer = 0;
  // A header needs exactly these five leading tokens in this order; extra tokens after the
  // declarer are not read.
  if (!(head >> p.Id >> kind >> trump >> leader >> declarer) || (kind != "C" && kind != "M") ||
      trump.size() != 1 || std::string("scdhn").find(trump[0]) == std::string::npos ||
      leader < 1 || leader > 3 || declarer < 1 || declarer > 3) {
    out.Error = "bad header: want 'id C|M s|c|d|h|n leader declarer'";
    return out;
  }
  p.Misere = kind == "M";
  p.Trump = TrumpOfLetter(trump[0]);
  if (p.Misere && p.Trump != SuitNone) {
    out.Error = "a misère has no trump (n)";
    return out;
  }
  p.Leader = static_cast<Byte>(leader);
  p.Declarer = static_cast<Byte>(declarer);

  std::vector<TStr2> seen;
  for (int seat = 1; seat <= 3; ++seat) {
    std::vector<TStr2> cards;
    try {
      cards = CardsFromAscii(Trim(parts[seat]));
    } catch (const std::exception& e) {
      out.Error = std::string("hand ") + std::to_string(seat) + ": " + e.what();
      return out;
    }
    if (cards.empty() || cards.size() > 10) {
      out.Error = "hand " + std::to_string(seat) + ": 1 to 10 cards";
      return out;
    }
    // The first hand sets HandSize, and each later hand must match it, so all three hands have 1
    // to 10 cards of one size.
    if (seat > 1 && static_cast<int>(cards.size()) != p.HandSize) {
      out.Error = "the hands differ in size";
      return out;
    }
    p.HandSize = static_cast<int>(cards.size());
    for (std::size_t i = 0; i < cards.size(); ++i) {
      if (cards[i].IsEmpty()) {
        out.Error = "hand " + std::to_string(seat) + ": an empty place";
        return out;
      }
      // The list of cards seen covers all earlier hands and the current hand, so a card repeated
      // within one hand is caught too.
      for (TStr2 c : seen)
        if (c == cards[i]) {
          out.Error = "the card " + CardToAscii(c) + " is dealt twice";
          return out;
        }
      seen.push_back(cards[i]);
      // Cards go to places 1..HandSize, because place 0 of a hand is not used.
      p.Hands[seat][i + 1] = cards[i];
    }
  }
  // The optional fields, each at most once, before anything else.
  for (std::size_t k = 4; k < parts.size(); ++k) {
    const std::string field = Trim(parts[k]);
    // A field counts only while its kind is still unset. A second trick or layouts field, or any
    // other text, ends the loop, and everything after it is ignored.
    const bool trick = field.rfind("trick ", 0) == 0 && p.Trick.empty();
    const bool layouts = field.rfind("layouts ", 0) == 0 && p.Layouts.empty();
    if (!trick && !layouts) break;
    try {
      if (trick) {
        // substr(6) skips "trick ". The seat that plays card t is the leader advanced t times, and
        // it must hold the card in places 1..10.
        p.Trick = CardsFromAscii(Trim(field.substr(6)));
        if (p.Trick.empty() || p.Trick.size() > 2) {
          out.Error = "trick: one or two cards";
          return out;
        }
        Byte seat = p.Leader;
        for (std::size_t t = 0; t < p.Trick.size(); ++t, seat = NextSeat(seat)) {
          const TCardList& hand = p.Hands[seat];
          if (std::find(hand.begin() + 1, hand.begin() + 11, p.Trick[t]) == hand.begin() + 11) {
            out.Error = "trick: " + CardToAscii(p.Trick[t]) + " is not in the hand of seat " +
                        std::to_string(seat);
            return out;
          }
          // Only the cards played before card t count as the trick so far, so the leader's card
          // always passes.
          const std::vector<TStr2> before(p.Trick.begin(), p.Trick.begin() + t);
          if (!FollowsTrick(p, hand, p.Trick[t], before)) {
            out.Error = "trick: " + CardToAscii(p.Trick[t]) + " may not be played there";
            return out;
          }
        }
      } else {
        // substr(8) skips "layouts ". Each ';'-separated piece is one layout. An empty piece
        // parses to no cards and fails the size check.
        std::string rest = field.substr(8);
        for (std::size_t from = 0;;) {
          const std::size_t semi = rest.find(';', from);
          const std::vector<TStr2> layout = CardsFromAscii(
              Trim(rest.substr(from, semi == std::string::npos ? std::string::npos : semi - from)));
          if (static_cast<int>(layout.size()) != p.HandSize) {
            out.Error = "layouts: each as many cards as a hand";
            return out;
          }
          // A layout may use only cards held by the declarer or by no seat, since every other
          // seat's hand is known.
          for (TStr2 c : layout)
            for (int seat = 1; seat <= 3; ++seat)
              if (seat != p.Declarer &&
                  std::find(p.Hands[seat].begin() + 1, p.Hands[seat].begin() + 11, c) !=
                      p.Hands[seat].begin() + 11) {
                out.Error = "layouts: " + CardToAscii(c) + " is held by seat " + std::to_string(seat);
                return out;
              }
          p.Layouts.push_back(layout);
          if (semi == std::string::npos) break;
          from = semi + 1;
        }
        // Checked only after all layouts are stored. Nine layouts fill candidate places 2..10 in
        // MoverMoveArgs.
        if (p.Layouts.size() > 9) {
          out.Error = "layouts: at most nine";
          return out;
        }
      }
    } catch (const std::exception& e) {
      // Any exception from CardsFromAscii becomes an error text labelled by the field kind being
      // read.
      out.Error = std::string(trick ? "trick: " : "layouts: ") + e.what();
      return out;
    }
  }
  out.Position = p;
  return out;
}

// Checks the whole hand, including the card itself. For example, with hearts led and trumps
// spades, a hand with no hearts but a spade must play a spade. In no trump, or when the hand has
// neither suit, any card may be played.
bool FollowsTrick(const TBenchPosition& p, const TCardList& hand, TStr2 card,
                  const std::vector<TStr2>& trick) {
  if (trick.empty()) return true;
  const char led = trick[0].Suit();
  bool holdsLed = false, holdsTrump = false;
  for (int i = 1; i <= 10; ++i) {
    if (hand[i].IsEmpty()) continue;
    holdsLed |= hand[i].Suit() == led;
    holdsTrump |= p.Trump != SuitNone && hand[i].Suit() == p.Trump;
  }
  if (holdsLed) return card.Suit() == led;
  if (holdsTrump) return card.Suit() == p.Trump;
  return true;
}

// Writes the fields in the order and separators ParsePositionLine splits on, skipping empty
// places, with layouts joined by " ;".
std::string FormatPosition(const TBenchPosition& p) {
  std::ostringstream line;
  line << p.Id << ' ' << (p.Misere ? 'M' : 'C') << ' ' << LetterOfTrump(p.Trump) << ' '
       << int(p.Leader) << ' ' << int(p.Declarer);
  for (int seat = 1; seat <= 3; ++seat) {
    line << " |";
    for (int i = 1; i <= 10; ++i)
      if (!p.Hands[seat][i].IsEmpty()) line << ' ' << CardToAscii(p.Hands[seat][i]);
  }
  if (!p.Trick.empty()) {
    line << " | trick";
    for (TStr2 c : p.Trick) line << ' ' << CardToAscii(c);
  }
  for (std::size_t k = 0; k < p.Layouts.size(); ++k) {
    line << (k == 0 ? " | layouts" : " ;");
    for (TStr2 c : p.Layouts[k]) line << ' ' << CardToAscii(c);
  }
  return line.str();
}

TMoveArgs LeaderMoveArgs(const TBenchPosition& p) {
  std::array<TCardList, 4> hands = p.Hands;
  std::array<TValueList, 4> values;
  for (int seat = 1; seat <= 3; ++seat) {
    values[seat] = ValuesOf(hands[seat]);
    // Each hand and its values are sorted together, so the entry numbers in the move arguments
    // refer to the sorted order, not the order on the line.
    SortHand12(hands[seat], values[seat], p.Trump);
  }
  const Byte seat = p.Leader;
  const Byte next = NextSeat(seat);
  const Byte third = NextSeat(next);

  TMoveArgs a;
  a.Seat = seat;
  a.TrickPos = 1;
  // For example, a hand of 10 cards gives trick 1, and a hand of 3 gives trick 8.
  a.TrickNo = static_cast<Byte>(11 - p.HandSize);
  a.Trump = p.Trump;
  a.Hand = hands[seat];
  a.HandValues = values[seat];
  a.NextGuesses[1] = hands[next];
  a.NextGuessValues[1] = values[next];
  a.ThirdGuesses[1] = hands[third];
  a.ThirdGuessValues[1] = values[third];
  a.Contract = p.Misere ? BidMisere : BidCode(6, StrainOfTrump(p.Trump));
  auto role = [&](Byte s) -> TSeatRole {
    if (p.Misere) return s == p.Declarer ? RoleMisereDeclarer : RoleMisereDefender;
    return s == p.Declarer ? RoleDeclarer : RoleWhister;
  };
  a.OwnRole = role(seat);
  a.NextRole = role(next);
  a.ThirdRole = role(third);
  a.HandsOpen = true;
  return a;
}

// leadEntry indexes the leader's sorted hand from LeaderMoveArgs. The three hands and roles rotate
// one seat forward.
TMoveArgs ReplyMoveArgs(const TBenchPosition& p, Byte leadEntry) {
  const TMoveArgs lead = LeaderMoveArgs(p);
  TMoveArgs a = lead;
  a.Seat = NextSeat(lead.Seat);
  a.TrickPos = 2;
  a.Table[1] = lead.Hand[leadEntry];
  a.TableValues[1] = lead.HandValues[leadEntry];
  // Seen from the next seat: its next seat is the leader's third, its third
  // the leader, whose guessed hand still holds the card on the table (the
  // move drops it).
  a.Hand = lead.NextGuesses[1];
  a.HandValues = lead.NextGuessValues[1];
  a.NextGuesses[1] = lead.ThirdGuesses[1];
  a.NextGuessValues[1] = lead.ThirdGuessValues[1];
  a.ThirdGuesses[1] = lead.Hand;
  a.ThirdGuessValues[1] = lead.HandValues;
  a.OwnRole = lead.NextRole;
  a.NextRole = lead.ThirdRole;
  a.ThirdRole = lead.OwnRole;
  return a;
}

// Advances once per card already on the table; with no trick cards the mover is the leader.
Byte MoverSeat(const TBenchPosition& p) {
  Byte seat = p.Leader;
  for (std::size_t t = 0; t < p.Trick.size(); ++t) seat = NextSeat(seat);
  return seat;
}

TMoveArgs MoverMoveArgs(const TBenchPosition& p) {
  // The leader's arguments turned, card by card of the trick, to the next
  // seat, as ReplyMoveArgs turns them for one lead.
  TMoveArgs a = LeaderMoveArgs(p);
  for (std::size_t t = 0; t < p.Trick.size(); ++t) {
    // Saves the current mover's hand, values and role before the rotation. They become the new
    // mover's third seat, still holding the card it just played.
    const TCardList hand = a.Hand;
    const TValueList values = a.HandValues;
    const TSeatRole role = a.OwnRole;
    a.Seat = NextSeat(a.Seat);
    // After the first card the mover is at position 2 with Table[1] set; after the second it is at
    // position 3 with Table[2] set.
    a.TrickPos = static_cast<Byte>(t + 2);
    a.Table[t + 1] = p.Trick[t];
    a.TableValues[t + 1] = CardValue(p.Trick[t]);
    a.Hand = a.NextGuesses[1];
    a.HandValues = a.NextGuessValues[1];
    a.NextGuesses[1] = a.ThirdGuesses[1];
    a.NextGuessValues[1] = a.ThirdGuessValues[1];
    a.ThirdGuesses[1] = hand;
    a.ThirdGuessValues[1] = values;
    a.OwnRole = a.NextRole;
    a.NextRole = a.ThirdRole;
    a.ThirdRole = role;
  }
  const Byte mover = a.Seat;
  // For a defender on move, the declarer's guess list is chosen by seat. Slot 1 keeps the true
  // hand, and layout k goes to slot k+2, each sorted like a real hand.
  if (mover != p.Declarer && !p.Layouts.empty()) {
    TGuessCandidates& list = p.Declarer == NextSeat(mover) ? a.NextGuesses : a.ThirdGuesses;
    TGuessCandidateValues& listValues =
        p.Declarer == NextSeat(mover) ? a.NextGuessValues : a.ThirdGuessValues;
    for (std::size_t k = 0; k < p.Layouts.size(); ++k) {
      TCardList hand{};
      for (std::size_t i = 0; i < p.Layouts[k].size(); ++i) hand[i + 1] = p.Layouts[k][i];
      TValueList values = ValuesOf(hand);
      SortHand12(hand, values, p.Trump);
      list[k + 2] = hand;
      listValues[k + 2] = values;
    }
  }
  return a;
}

TBenchPosition RandomDeal(const std::string& id, bool misere, bool declarerLeads) {
  std::vector<int> deck(32);
  for (int i = 0; i < 32; ++i) deck[i] = i;
  // Shuffles the 32 card numbers by swapping each position from the top down with a random one at
  // or below it.
  for (int i = 31; i > 0; --i) std::swap(deck[i], deck[RandomInt(i + 1)]);

  TBenchPosition p;
  p.Id = id;
  p.Misere = misere;
  p.HandSize = 10;
  static constexpr char Trumps[] = {SuitSpades, SuitClubs, SuitDiamonds, SuitHearts, SuitNone};
  p.Trump = misere ? SuitNone : Trumps[RandomInt(5)];
  p.Declarer = static_cast<Byte>(1 + RandomInt(3));
  // When the declarer does not lead, one of the declarer's two neighbours leads, picked at random.
  p.Leader = declarerLeads ? p.Declarer
                           : (RandomInt(2) == 0 ? NextSeat(p.Declarer) : PrevSeat(p.Declarer));
  for (int seat = 1; seat <= 3; ++seat)
    for (int i = 1; i <= 10; ++i) {
      // Seat s takes deck entries (s-1)*10 to (s-1)*10+9, so entries 30 and 31 stay undealt. Card
      // number c gives rank index c%8+1 and suit index c/8+1; for example, 13 gives rank 6 and
      // suit 2.
      const int c = deck[(seat - 1) * 10 + i - 1];
      p.Hands[seat][i] = TStr2(RankChars[c % 8 + 1], SuitChars[c / 8 + 1]);
    }
  return p;
}
