/*
 * Turns a TConv into a 1251 text of ConvTextLength bytes with one fixed position per field, and
 * back: counts as single digits, switches as one of two flag bytes, Consolation as '0', 'A' or
 * 'B', and the streak as two digits. StrToConv refuses short text, a non-digit where a digit is
 * due, and a progression or trick cost out of range. ApplyDefaultConventions keeps only RaspStreak
 * from before.
 */
#include "rules/Conventions.h"

#include <string>

#include "base/Text1251.h"

namespace {

constexpr char kFlagOn = '\xE8';   // "и"
constexpr char kFlagOff = '\xEB';  // "л"

char FlagChar(uint8_t v) { return v != 0 ? kFlagOn : kFlagOff; }
// Only the leading decimal digit: 12 is written as '1'.
char FirstDigit(uint8_t v) { return std::to_string(v)[0]; }
// Any byte but the on flag, the '#' fill included, reads as 0.
uint8_t ReadFlag(char c) { return c == kFlagOn ? 1 : 0; }

}  // namespace

void ApplyDefaultConventions(TConv& conv) {
  const uint8_t streak = conv.RaspStreak;
  conv = TConv{1, 0, 0, 1, 1, streak, 1, 0, 1, 1, 0, 1, 0, 0, 0, 1, 0, 1, 1};
}

AnsiText ConvToStr(const TConv& c) {
  AnsiText s(ConvTextLength, '#');
  s[0] = FirstDigit(c.RaspProgression);
  s[1] = FirstDigit(c.Spare1);
  s[2] = FirstDigit(c.Spare2);
  s[3] = FlagChar(c.RaspOpenTalon);
  s[4] = FirstDigit(c.RaspTrickCost);
  s[5] = FlagChar(c.WhistFullResponsible);
  s[6] = FlagChar(c.WhistSixSpadesForced);
  s[7] = FlagChar(c.WhistGreedy);
  s[8] = FlagChar(c.TenChecked);
  s[9] = FlagChar(c.WithoutThreeAllowed);
  s[10] = FlagChar(c.BothResponsible);
  s[11] = FlagChar(c.DarkWhistAllowed);
  // Any other value leaves the '#' fill, which StrToConv reads back as 0.
  if (c.Consolation == 0) s[12] = '0';
  else if (c.Consolation == 10) s[12] = 'A';
  else if (c.Consolation == 15) s[12] = 'B';
  s[13] = FlagChar(c.MineAllowed);
  s[14] = FlagChar(c.JumpsAllowed);
  s[15] = FlagChar(c.FirstLeadDark);
  s[16] = FlagChar(c.Spare17);
  s[17] = FlagChar(c.OpenTalon);
  // Two digits, "0"-padded; a three-digit streak keeps its first two.
  std::string streak = std::to_string(c.RaspStreak);
  // 7 becomes "07"; 123 is written as "12".
  if (streak.size() < 2) streak.insert(0, 1, '0');
  s[18] = streak[0];
  s[19] = streak[1];
  return s;
}

std::optional<TConv> StrToConv(std::string_view s) {
  // Longer text is accepted; only positions 0..19 are read.
  if (s.size() < ConvTextLength) return std::nullopt;
  for (int pos : {0, 1, 2, 4, 18, 19})
    if (!IsDigit(s[pos])) return std::nullopt;
  TConv c;
  c.RaspProgression = static_cast<uint8_t>(s[0] - '0');
  c.Spare1 = static_cast<uint8_t>(s[1] - '0');
  c.Spare2 = static_cast<uint8_t>(s[2] - '0');
  c.RaspOpenTalon = ReadFlag(s[3]);
  c.RaspTrickCost = static_cast<uint8_t>(s[4] - '0');
  c.WhistFullResponsible = ReadFlag(s[5]);
  c.WhistSixSpadesForced = ReadFlag(s[6]);
  c.WhistGreedy = ReadFlag(s[7]);
  c.TenChecked = ReadFlag(s[8]);
  c.WithoutThreeAllowed = ReadFlag(s[9]);
  c.BothResponsible = ReadFlag(s[10]);
  c.DarkWhistAllowed = ReadFlag(s[11]);
  c.Consolation = s[12] == 'A' ? 10 : s[12] == 'B' ? 15 : 0;
  c.MineAllowed = ReadFlag(s[13]);
  c.JumpsAllowed = ReadFlag(s[14]);
  c.FirstLeadDark = ReadFlag(s[15]);
  c.Spare17 = ReadFlag(s[16]);
  c.OpenTalon = ReadFlag(s[17]);
  // Two checked digits, so the streak reads as 0..99.
  c.RaspStreak = static_cast<uint8_t>((s[18] - '0') * 10 + (s[19] - '0'));
  // Any other all-pass term would score every all-pass deal as nothing (a
  // cost of 0 or 9) or be a progression the scoring does not know.
  if (c.RaspProgression < 1 || c.RaspProgression > 2) return std::nullopt;
  if (c.RaspTrickCost < 1 || c.RaspTrickCost > 5) return std::nullopt;
  return c;
}
