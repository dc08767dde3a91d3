/*
 * Checks how nicks, cities and single typed characters are rated and how passport body text has
 * its forbidden bytes replaced.
 */
#include "base/PassportText.h"

#include <gtest/gtest.h>

namespace {

struct RateCase {
  const char* what;
  AnsiText text;
  int kind;
  int rating;
};

// Kind 1 is a nick, 2 a city and 0 a typed character; rating 1 rejects, and the cases rate
// Cyrillic text 2 and Latin letters, digits, underscore or signs 3. Nicks allow at most 12
// characters, cities 15, and both need more than one.
TEST(PassportText, RatesNicksCitiesAndTypedCharacters) {
  const AnsiText cyr4 = "\xC8\xE2\xE0\xED";  // four Cyrillic letters
  const RateCase cases[] = {
      {"empty nick", "", 1, 1},
      {"empty city", "", 2, 1},
      {"empty character", "", 0, 1},
      {"12 Latin letters", "Abcdefghijkl", 1, 3},
      {"13 Latin letters", "Abcdefghijklm", 1, 1},
      {"15-letter city", "Abcdefghijklmno", 2, 3},
      {"16-letter city", "Abcdefghijklmnop", 2, 1},
      {"one-letter nick", "a", 1, 1},
      {"one-letter city", "a", 2, 1},
      {"typed Latin letter", "a", 0, 3},
      {"typed sign", "?", 0, 3},
      {"typed Cyrillic letter", "\xE0", 0, 2},
      {"typed blank", " ", 0, 1},
      {"Cyrillic nick", cyr4, 1, 2},
      {"Cyrillic with capital Yo", "\xA8\xE6\xE8\xEA", 1, 2},
      {"Latin, underscore, digit", "ab_c7", 1, 3},
      {"two words", "ab cd", 1, 1},
      {"Cyrillic then ampersand", cyr4 + "&", 1, 1},
      {"equals sign", "a=b", 2, 1},
  };
  for (const auto& c : cases)
    EXPECT_EQ(RatePassportText(c.text, c.kind), c.rating) << c.what;
}

// Blanks, CR, LF, '&', '=' and '%' each become '_', while the high bytes, '-' and '!' pass through
// unchanged, and empty input stays empty.
TEST(PassportText, BodyTextTurnsEveryForbiddenByteIntoAnUnderscore) {
  EXPECT_EQ(PassportBodyText("Pit Bull&x=1"), "Pit_Bull_x_1");
  EXPECT_EQ(PassportBodyText("a\r\nb%20"), "a__b_20");
  const AnsiText valid = "\xCC\xEE\xF1\xEA\xE2\xE0-2!";
  EXPECT_EQ(PassportBodyText(valid), valid);
  EXPECT_EQ(PassportBodyText(""), "");
}

}  // namespace
