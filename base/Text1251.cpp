/*
 * Converts text between code page 1251 bytes, UTF-8 and UTF-32 code points, and offers a few
 * byte-level text helpers. kHighHalf maps each byte from 0x80 up to a code point. AnsiToUtf8 reads
 * that table forward, and UnicodeToAnsiByte searches it backward. All UTF-8 decoding goes through
 * NextCodePoint and all encoding through AppendUtf8, one code point at a time. No function keeps
 * state between calls.
 */
#include "base/Text1251.h"

#include <array>

namespace {

// Code points of the bytes 0x80..0xFF; 0 marks the one unassigned byte.
constexpr std::array<char16_t, 128> kHighHalf = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x0000, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,
    // 0xC0..0xFF: А..я in order
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417,
    0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F,
    0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427,
    0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F,
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437,
    0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F,
    0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447,
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F,
};

// The size of cp decides the byte count. For example, U+0416 gives 0xC0|0x10 = 0xD0 and then
// 0x80|0x16 = 0x96.
void AppendUtf8(UText& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// Decodes one UTF-8 sequence at s[i]; advances i. Returns U+FFFD on error.
char32_t NextCodePoint(std::string_view s, size_t& i) {
  const auto b0 = static_cast<unsigned char>(s[i++]);
  if (b0 < 0x80) return b0;
  int extra = 0;
  char32_t cp = 0;
  // The lead byte's high bits give the number of continuation bytes. For example, 0xC3 0xA9 starts
  // with cp = 0x03, and then (0x03 << 6) | 0x29 = 0xE9.
  if ((b0 & 0xE0) == 0xC0) { extra = 1; cp = b0 & 0x1F; }
  else if ((b0 & 0xF0) == 0xE0) { extra = 2; cp = b0 & 0x0F; }
  else if ((b0 & 0xF8) == 0xF0) { extra = 3; cp = b0 & 0x07; }
  else return 0xFFFD;
  for (int k = 0; k < extra; ++k) {
    if (i >= s.size()) return 0xFFFD;
    const auto b = static_cast<unsigned char>(s[i]);
    // A byte that is not a continuation stays unread, so the next call decodes it as a new lead
    // byte.
    if ((b & 0xC0) != 0x80) return 0xFFFD;
    cp = (cp << 6) | (b & 0x3F);
    ++i;
  }
  return cp;
}

}  // namespace

std::u32string Utf8ToCodePoints(std::string_view utf8) {
  std::u32string out;
  out.reserve(utf8.size());
  for (size_t i = 0; i < utf8.size();) out += NextCodePoint(utf8, i);
  return out;
}

UText CodePointsToUtf8(std::u32string_view text) {
  UText out;
  out.reserve(text.size());
  for (char32_t cp : text) AppendUtf8(out, cp);
  return out;
}

UText AnsiToUtf8(std::string_view ansi) {
  UText out;
  // One high byte can take up to three UTF-8 bytes, so this is a first guess and not a bound.
  out.reserve(ansi.size() * 2);
  for (char c : ansi) {
    const auto b = static_cast<unsigned char>(c);
    if (b < 0x80) {
      out += c;
    } else {
      const char16_t cp = kHighHalf[b - 0x80];
      // A zero entry has no code point and is written as U+FFFD.
      AppendUtf8(out, cp ? cp : 0xFFFD);
    }
  }
  return out;
}

int UnicodeToAnsiByte(char32_t cp) {
  if (cp < 0x80) return static_cast<int>(cp);
  // The upper half of the table is linear: U+0410 gives 0xC0 and U+044F gives 0xFF. That is why
  // the search below needs only the first 64 entries.
  if (cp >= 0x0410 && cp <= 0x044F) return static_cast<int>(cp - 0x0410 + 0xC0);
  // Zero entries are skipped so they never match. U+FFFD matches nothing and yields -1, so
  // Utf8ToAnsi writes '?' for it.
  for (int k = 0; k < 64; ++k)
    if (kHighHalf[k] != 0 && kHighHalf[k] == cp) return 0x80 + k;
  return -1;
}

AnsiText Utf8ToAnsi(std::string_view utf8) {
  AnsiText out;
  out.reserve(utf8.size());
  size_t i = 0;
  while (i < utf8.size()) {
    const int b = UnicodeToAnsiByte(NextCodePoint(utf8, i));
    out += b < 0 ? '?' : static_cast<char>(b);
  }
  return out;
}

UText FirstChars(std::string_view utf8, std::size_t count) {
  std::size_t chars = 0;
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    // Counts lead bytes and cuts just before the lead byte of character count+1. For "Жук" (D0 96
    // D1 83 D0 BA) and count 2, the lead byte at index 4 is the third, so the four bytes of "Жу"
    // are returned. A shorter text comes back whole.
    const bool starts = (static_cast<unsigned char>(utf8[i]) & 0xC0) != 0x80;
    if (starts && chars++ == count) return UText(utf8.substr(0, i));
  }
  return UText(utf8);
}

AnsiText BlankControlChars(std::string_view text) {
  AnsiText out(text);
  // Bytes from 0x80 up are never control characters, so UTF-8 sequences pass through unchanged.
  for (char& c : out)
    if (IsControlChar(c)) c = ' ';
  return out;
}

std::string TrimTrailingBlanks(std::string_view text) {
  std::size_t n = text.size();
  while (n > 0 && text[n - 1] == ' ') --n;
  return std::string(text.substr(0, n));
}
