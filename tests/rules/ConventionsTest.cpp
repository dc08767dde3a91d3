/*
 * Checks the twenty-character text form of the conventions record: ConvToStr writes one character
 * per field, and StrToConv reads it back into an optional that stays empty for damaged text.
 * ApplyDefaultConventions fills the defaults but leaves RaspStreak as set, which the helper below
 * uses. Random records whose fields lie in the ranges the text can hold must come back unchanged.
 */
#include "rules/Conventions.h"

#include <gtest/gtest.h>

#include "base/Random.h"

namespace {

// The streak is set before the defaults are applied, because they do not change it.
TConv DefaultSet(uint8_t streak = 0) {
  TConv c;
  c.RaspStreak = streak;
  ApplyDefaultConventions(c);
  return c;
}

TEST(Conventions, DefaultSetText) {
  // 1, 0, 0, и, 1, и, л, и, и, л, и, л, 0, л, и, л, и, и, 0, 0
  EXPECT_EQ(ConvToStr(DefaultSet()),
            "100\xE8" "1\xE8\xEB\xE8\xE8\xEB\xE8\xEB" "0\xEB\xE8\xEB\xE8\xE8" "00");
}

TEST(Conventions, DefaultSetKeepsStreak) {
  TConv c = DefaultSet(7);
  EXPECT_EQ(c.RaspStreak, 7);
  // The streak fills the last two characters as two digits, so 7 is written "07".
  EXPECT_EQ(ConvToStr(c).substr(18), "07");
  EXPECT_EQ(c.RaspProgression, 1);
  EXPECT_EQ(c.Spare17, 1);
  EXPECT_EQ(c.MineAllowed, 0);
}

TEST(Conventions, EncodingRules) {
  TConv c = DefaultSet();
  // Only 10 and 15 have a letter, at the thirteenth character, and any other value is written '#'.
  c.Consolation = 10;
  EXPECT_EQ(ConvToStr(c)[12], 'A');
  c.Consolation = 15;
  EXPECT_EQ(ConvToStr(c)[12], 'B');
  c.Consolation = 7;  // no letter stands for it
  EXPECT_EQ(ConvToStr(c)[12], '#');
  // The fifth character holds one digit, so 42 keeps only its 4.
  c.RaspTrickCost = 42;  // keeps its first digit
  EXPECT_EQ(ConvToStr(c)[4], '4');
  c.RaspStreak = 123;  // keeps its first two digits
  EXPECT_EQ(ConvToStr(c).substr(18), "12");
  c.WhistGreedy = 5;  // any non-zero flag is "и"
  EXPECT_EQ(ConvToStr(c)[7], '\xE8');
  EXPECT_EQ(ConvToStr(c).size(), 20u);
}

TEST(Conventions, RoundTripOfValidRecords) {
  // The fixed seed makes the 2000 records the same on every run.
  SeedRandom(11);
  for (int n = 0; n < 2000; ++n) {
    TConv c;
    // Each field is drawn only from values its character can hold exactly: progression 1..2, trick
    // cost 1..5, spare bytes 0..9, flags 0 or 1, consolation 0, 10 or 15, streak 0..99.
    c.RaspProgression = static_cast<uint8_t>(1 + RandomInt(2));
    c.RaspTrickCost = static_cast<uint8_t>(1 + RandomInt(5));
    uint8_t* bytes[] = {&c.Spare1, &c.Spare2};
    for (uint8_t* b : bytes) *b = static_cast<uint8_t>(RandomInt(10));
    uint8_t* flags[] = {&c.RaspOpenTalon, &c.WhistFullResponsible, &c.WhistSixSpadesForced,
                        &c.WhistGreedy, &c.TenChecked, &c.WithoutThreeAllowed, &c.BothResponsible,
                        &c.DarkWhistAllowed, &c.MineAllowed, &c.JumpsAllowed, &c.FirstLeadDark,
                        &c.Spare17, &c.OpenTalon};
    for (uint8_t* f : flags) *f = static_cast<uint8_t>(RandomInt(2));
    c.Consolation = static_cast<uint8_t>(std::array{0, 10, 15}[RandomInt(3)]);
    c.RaspStreak = static_cast<uint8_t>(RandomInt(100));
    const auto back = StrToConv(ConvToStr(c));
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, c);
  }
}

TEST(Conventions, ReadingIgnoresEverythingButTheFirstTwentyCharacters) {
  // Text after the twentieth character is ignored, so the streak 42 still reads back.
  const AnsiText text = ConvToStr(DefaultSet(42)) + "trailing";
  const auto c = StrToConv(text);
  ASSERT_TRUE(c.has_value());
  EXPECT_EQ(c->RaspStreak, 42);
  // Any character but "и" reads as an unset flag; an unknown consolation as 0.
  AnsiText odd = ConvToStr(DefaultSet());
  odd[3] = 'x';
  odd[12] = '#';
  const auto d = StrToConv(odd);
  ASSERT_TRUE(d.has_value());
  EXPECT_EQ(d->RaspOpenTalon, 0);
  EXPECT_EQ(d->Consolation, 0);
}

TEST(Conventions, DamagedTextsAreRejected) {
  const AnsiText good = ConvToStr(DefaultSet());
  EXPECT_FALSE(StrToConv(""));
  EXPECT_FALSE(StrToConv(good.substr(0, 19)));
  // These are the digit positions, in 0-based index: both '#' and the flag letter there make
  // reading fail.
  for (int pos : {0, 1, 2, 4, 18, 19}) {
    AnsiText bad = good;
    bad[pos] = '#';
    EXPECT_FALSE(StrToConv(bad)) << "position " << pos + 1;
    bad[pos] = '\xE8';
    EXPECT_FALSE(StrToConv(bad)) << "position " << pos + 1;
  }
}

}  // namespace
