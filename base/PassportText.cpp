/*
 * Applies the passport character rule: IsPassportChar judges one byte, RatePassportText grades a
 * whole typed text with it, and PassportBodyText puts an underscore in place of each byte the rule
 * refuses.
 */
#include "base/PassportText.h"

namespace {

bool IsCyrillic(unsigned char c) { return c == 168 || c == 184 || c >= 192; }

}  // namespace

bool IsPassportChar(unsigned char c) {
  if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) return true;
  switch (c) {
    case '!': case '(': case ')': case ',': case '-': case '.': case '?': case '_':
      return true;
    default:
      return IsCyrillic(c);
  }
}

std::uint8_t RatePassportText(const AnsiText& text, int kind) {
  if (text.empty()) return 1;
  if (kind == 1 && text.size() > PassportNickMax) return 1;
  if (kind == 2 && text.size() > PassportCityMax) return 1;
  if ((kind == 1 || kind == 2) && text.size() == 1) return 1;
  // Good at first; a Cyrillic letter lowers it to 2, and the later loop lowers it to 1 for any
  // refused byte, so bad always outranks doubtful.
  std::uint8_t result = 3;
  for (unsigned char c : text)
    if (IsCyrillic(c)) result = 2;
  for (unsigned char c : text)
    if (!IsPassportChar(c)) result = 1;
  return result;
}

AnsiText PassportBodyText(const AnsiText& text) {
  AnsiText out = text;
  for (char& c : out)
    if (!IsPassportChar(static_cast<unsigned char>(c))) c = '_';
  return out;
}
