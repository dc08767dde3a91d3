/*
 * Builds resource names by joining fixed code tables, indexed by set, suit, rank, back and colour
 * numbers. Each builder checks its numbers first and returns "" when any is out of range, so a
 * loader can test for an empty name. Face names choose among three set codes by rank: aces take
 * AceCode, jacks to kings the set's own code, sixes to tens PipCode, where some sets borrow
 * another set's pictures. Card codes become picture indexes and spoken names through SuitPosition
 * and RankValue.
 */
#include "ui/CardNames.h"

#include <array>

namespace {

// Indexed by face set; entry 0 is empty, so set 0's names carry only the suit and rank parts.
constexpr std::array<const char*, FaceSetCount> kFaceCodes = {
    "",    "Med", "Mod", "Anc", "Bar", "Cel", "Cor", "Cro", "Eng", "Fra", "His", "Nat", "Old", "Par",
    "Roy", "Sha", "Big", "004", "Lon", "Cl2", "Hea", "Sea", "Rhi", "Me2", "Doo", "Boy", "Epi", "USR",
    "Pla", "SkN", "SkT", "SkF", "Bel", "Dia", "Kny", "Pas", "Rus", "Sla", "May", "Lub"};

constexpr std::array<const char*, BackSetCount> kBackCodes = {
    "", "Cl1", "Cl2", "Car", "Cro", "Che", "Dia", "Kni", "Ani", "Flo", "Pla", "Oth", "Rus"};

// Indexed by back number minus one; BackResourceName appends the back set's code to the entry.
constexpr std::array<const char*, 10> kBackDays = {"Ob01Mo", "Ob02Tu", "Ob03We", "Ob04Th", "Ob05Fr",
                                                   "Ob06Su", "Ob07Su", "Ob08XX", "Ob09XX", "Ob10XX"};

constexpr std::array<const char*, 4> kSuitParts = {"Ch", "Bu", "Kr", "Pi"};
constexpr std::array<const char*, 4> kSuitSymbols = {"Cher", "Bubi", "Kres", "Piki"};
// Indexed by rank position 0..8, as RankOfPicture gives it.
constexpr std::array<const char*, 9> kRankCodes = {"06", "07", "08", "09", "10", "2J", "3Q", "4K", "5A"};
// Indexed by background colour 0..6.
constexpr std::array<const char*, BackgroundColorCount> kColorCodes = {"Gr", "Re", "Or", "Ye",
                                                                       "B1", "B2", "Fi"};

// Guards FaceSetCode and the face and suit name builders; PipCode and AceCode fall through to
// FaceSetCode, so an out-of-range set gives "" there too.
bool ValidSet(int set) { return set >= 0 && set < FaceSetCount; }

// Suit position 0..3 of a suit byte, -1 for none.
int SuitPosition(char suit) {
  // This order fixes the suit position inside picture indexes and the entry taken from kSuitParts
  // and kVoiceSuits; any other byte gives -1.
  switch (suit) {
    case SuitHearts: return 0;
    case SuitDiamonds: return 1;
    case SuitClubs: return 2;
    case SuitSpades: return 3;
  }
  return -1;
}

}  // namespace

std::string FaceSetCode(int set) { return ValidSet(set) ? kFaceCodes[set] : ""; }

std::string PipCode(int set) {
  // The sets listed here borrow another set's sixes to tens; for example, set 19 takes "Sea", the
  // code of set 21.
  switch (set) {
    case 6: case 7: case 10: case 13: return "Mod";
    case 19: case 20: return "Sea";
    case 25: return "Rhi";
    case 27: return "Big";
  }
  return FaceSetCode(set);
}

std::string AceCode(int set) {
  // Sets 6, 25 and 27 are listed even though they get their own code back, because PipCode lends
  // their pips another set's code; set 27's aces are "USR" while its pips are "Big".
  switch (set) {
    case 6: return "Cor";
    case 7: case 10: case 13: return "Mod";
    case 19: case 20: return "Sea";
    case 25: return "Boy";
    case 27: return "USR";
  }
  return FaceSetCode(set);
}

// Set 11's suit symbols take "Mod" although its pips use its own code.
std::string SuitSymbolCode(int set) { return set == 11 ? "Mod" : PipCode(set); }

std::string FaceLibraryOf(int set) {
  // Sets 1..31 live in library A and 32..39 in library B; set 0 and out-of-range sets give "".
  if (set >= 1 && set <= 31) return FaceLibraryA;
  if (set >= 32 && set < FaceSetCount) return FaceLibraryB;
  return "";
}

std::string FaceResourceName(int set, int pictureIndex, bool png) {
  if (!ValidSet(set) || pictureIndex < 1 || pictureIndex > 36) return "";
  // Example: set 19, picture 36 gives rank (36-1)/4 = 8, an ace, so AceCode gives "Sea". The suit
  // is 35 % 4 = 3, so "Pi" + "5A" + "Sea", with "B" for png: "Pi5ASeaB".
  const int rank = RankOfPicture(pictureIndex);
  const std::string code = rank == 8 ? AceCode(set) : rank >= 5 ? FaceSetCode(set) : PipCode(set);
  return std::string(kSuitParts[SuitOfPicture(pictureIndex)]) + kRankCodes[rank] + code + (png ? "B" : "");
}

std::string SuitResourceName(int set, int suit, bool png) {
  if (!ValidSet(set) || suit < 1 || suit > 4) return "";
  return std::string(kSuitSymbols[suit - 1]) + SuitSymbolCode(set) + (png ? "B" : "");
}

// Back sets 8..11 have ten backs and all others seven; BackResourceName still accepts 1..10 for
// any set.
int BackCount(int backSet) { return backSet >= 8 && backSet <= 11 ? 10 : 7; }

std::string BackResourceName(int backSet, int back, char suffix) {
  if (backSet < 0 || backSet >= BackSetCount || back < 1 || back > 10) return "";
  std::string name = std::string(kBackDays[back - 1]) + kBackCodes[backSet];
  if (suffix != '\0') name += suffix;
  return name;
}

bool BackgroundBuiltIn(int picture, int color) { return picture == 2 && color == 0; }

std::string BackgroundResourceName(int picture, int color, bool large) {
  if (picture < 1 || picture > BackgroundCount || color < 0 || color >= BackgroundColorCount) return "";
  if (BackgroundBuiltIn(picture, color)) return large ? "FonGB" : "FonG";
  std::string name = "Fon";
  // The picture is always written as two digits: picture 3 in colour 1 gives "Fon03Re".
  name += static_cast<char>('0' + picture / 10);
  name += static_cast<char>('0' + picture % 10);
  name += kColorCodes[color];
  if (large) name += 'B';
  return name;
}

int CardPictureIndex(TStr2 card) {
  const int suit = SuitPosition(card.Suit());
  const Byte value = RankValue(card.Rank());  // 1 seven .. 8 ace
  if (suit < 0 || value == 0) return 0;
  // Example: an ace (value 8) of hearts (position 0) gives 4 * 8 + 0 + 1 = 33. Since value starts
  // at 1, indexes 1..4 never come from a card code.
  return 4 * value + suit + 1;  // rank position = value (six is position 0)
}

std::string LanguageSuffix(int langIndex) {
  // Any index other than 1 or 2 falls to "Eng".
  switch (langIndex) {
    case 1: return "Rus";
    case 2: return "Deu";
  }
  return "Eng";
}

std::string VoiceResourceName(TStr2 card, int langIndex) {
  static constexpr std::array<const char*, 4> kVoiceSuits = {"Ch", "Bu", "Kr", "Pi"};
  // Entry 0 is never used here, because a value of 0 is turned away before the lookup.
  static constexpr std::array<const char*, 9> kVoiceRanks = {"", "07", "08", "09", "10", "2J", "3Q", "4K", "5A"};
  const int suit = SuitPosition(card.Suit());
  const Byte value = RankValue(card.Rank());
  std::string name;
  if (suit >= 0 && value != 0) name = std::string(kVoiceSuits[suit]) + kVoiceRanks[value];
  // A code that is no card leaves name empty, so only "Voice" and the suffix remain.
  return name + "Voice" + LanguageSuffix(langIndex);
}
