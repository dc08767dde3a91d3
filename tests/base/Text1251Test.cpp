#include "base/Text1251.h"

#include <gtest/gtest.h>

namespace {

TEST(Text1251, CardSymbolsAndFlags) {
  // Ranks and suits of the card codes, and the flag letters of the conventions.
  EXPECT_EQ(Utf8ToAnsi("ВДКТчбкп"), "\xC2\xC4\xCA\xD2\xF7\xE1\xEA\xEF");
  EXPECT_EQ(Utf8ToAnsi("ил"), "\xE8\xEB");
  EXPECT_EQ(AnsiToUtf8("\xC2\xF7"), "Вч");
  EXPECT_EQ(Utf8ToAnsi("Ёё№€"), "\xA8\xB8\xB9\x88");
}

TEST(Text1251, EveryAssignedByteRoundTrips) {
  for (int b = 0; b < 256; ++b) {
    if (b == 0x98) continue;
    const std::string one(1, static_cast<char>(b));
    EXPECT_EQ(Utf8ToAnsi(AnsiToUtf8(one)), one) << b;
  }
  EXPECT_EQ(AnsiToUtf8("\x98"), "\xEF\xBF\xBD");
}

TEST(Text1251, UnmappableAndBrokenInput) {
  EXPECT_EQ(Utf8ToAnsi("a\xE4\xB8\xAD" "b"), "a?b");  // a CJK character
  EXPECT_EQ(Utf8ToAnsi("a\xC3"), "a?");              // cut sequence
  EXPECT_EQ(Utf8ToAnsi("\xFF" "z"), "?z");           // invalid lead byte
  // The code page is Cyrillic: German umlauts have no byte in it.
  EXPECT_EQ(Utf8ToAnsi("Nächstes"), "N?chstes");
}

TEST(Text1251, FirstCharsCountsCharactersNotBytes) {
  struct Case {
    std::string text;
    std::size_t count;
    std::string first;
  };
  const Case cases[] = {
      {"hello", 3, "hel"},
      {"hi", 5, "hi"},
      {"", 2, ""},
      {"abc", 0, ""},
      {"Привет", 2, "Пр"},               // two bytes a letter
      {"a€b", 2, "a€"},                  // three bytes
      {"Übermäßig", 4, "Über"},
      // A server's 1251 text is no UTF-8: each lone byte is a character,
      // and stray continuation bytes stay with the character before.
      {"\xCF\xF0\xE8", 2, "\xCF\xF0"},
      {"a\x80\x80" "b", 1, "a\x80\x80"},
  };
  for (const Case& c : cases) EXPECT_EQ(FirstChars(c.text, c.count), c.first) << c.text << " " << c.count;
}

}  // namespace
