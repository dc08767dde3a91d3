/*
 * Checks two things: SetDefaultOptions restores each listed setting and leaves both server
 * addresses empty, and the global LangIndex picks the texts and file suffix for English, Russian
 * and German.
 */
#include "base/State.h"

#include <gtest/gtest.h>

#include "base/Words.h"

namespace {

TEST(State, DefaultOptions) {
  // Three values are first moved off their defaults, so the test shows that they are overwritten.
  Options.SoundOn = 0;
  WindowSize = 4;
  FontLarge = "Other";
  SetDefaultOptions();
  EXPECT_EQ(LangIndex, 0);
  EXPECT_EQ(SoundOn, 1);
  EXPECT_EQ(MusicOn, 1);
  EXPECT_EQ(CardSpeed, 4);
  EXPECT_EQ(WindowSize, 1);
  EXPECT_EQ(Background1, 2);
  EXPECT_EQ(FontLarge, "Comic Sans MS");
  EXPECT_EQ(FontSpecial1, "FixedSys");
  EXPECT_EQ(FontSpecial2, "Courier New");
  EXPECT_EQ(ServerIP, "127.0.0.1");
  EXPECT_EQ(ServerPort, "25666");
  EXPECT_EQ(LastPlayerName, "Mr.X");
  EXPECT_EQ(Nick, "Incognito");
  EXPECT_EQ(CountryCode, "1-001");
  EXPECT_EQ(MisereTenHelp, 2);
  // No server address is built in: nothing is requested until one is set.
  EXPECT_TRUE(TopTenAddrCode.empty());
  EXPECT_TRUE(StatAddrCode.empty());
}

TEST(State, LanguagePicksTextsAndSuffixes) {
  struct Case { Byte lang; const char* pass; const char* whist; const char* misere; const char* nt; const char* suffix; };
  const Case cases[] = {
      {0, "Pass", "Whist", "Misere", "WT", "Eng"},
      {1, "Пас", "Вист", "Мизер", "БК", "Rus"},
      {2, "Passe", "Whist", "Nullspiel", "OT", "Deu"},
  };
  for (const auto& c : cases) {
    LangIndex = c.lang;
    EXPECT_EQ(LangText(TxtPass), c.pass);
    EXPECT_EQ(LangText(TxtWhist), c.whist);
    EXPECT_EQ(LangText(TxtMisere), c.misere);
    EXPECT_EQ(LangText(TxtNoTrump), c.nt);
    EXPECT_STREQ(LangSuffix(), c.suffix);
  }
  // LangIndex is global, so it is set back to English for the checks below and for later tests.
  LangIndex = 0;
  // LangText adds no blank, so the number runs straight into the suit word.
  EXPECT_EQ(LangText(TxtIPlay) + "6" + LangText(TxtSuitSpades), "I play 6spades");
  EXPECT_EQ(ClubHeaderText(2), " The members of club    Games   Rating ");
}

}  // namespace
