// The advert list: its count (three digits modulo 256), the values up to
// "##", the first occurrence of a key, and four different adverts drawn.
#include <gtest/gtest.h>

#include <set>

#include "base/Random.h"
#include "online/AdvertList.h"

namespace {

TEST(AdvertList, TheCountIsThreeDigitsModulo256) {
  const std::pair<const char*, std::optional<int>> cases[] = {
      {"SecAdv0000=004##", 4},  {"x\r\nSecAdv0000=003", 3}, {"SecAdv0000=256", 0},
      {"SecAdv0000=260##", 4},  {"SecAdv0000=12", std::nullopt}, {"SecAdv0000=1a4", std::nullopt},
      {"no count", std::nullopt},
  };
  for (const auto& [text, count] : cases) EXPECT_EQ(AdvertCount(text), count) << text;
}

TEST(AdvertList, AValueRunsToTheNextHashesAndTheFirstKeyCounts) {
  const std::string text =
      "SecAdv002N=Second##SecAdv001N=First game##\r\nSecAdv001L=http://games.test/1##SecAdv001N=Again##"
      "SecAdv003N=to the end";
  EXPECT_EQ(AdvertKey(7, 'I'), "SecAdv007I=");
  EXPECT_EQ(AdvertValue(text, AdvertKey(1, 'N')), "First game");
  EXPECT_EQ(AdvertValue(text, AdvertKey(2, 'N')), "Second");
  EXPECT_EQ(AdvertValue(text, AdvertKey(3, 'N')), "to the end");
  EXPECT_EQ(AdvertValue(text, AdvertKey(4, 'N')), std::nullopt);
  const TAdvert first = ReadAdvert(text, 1);
  EXPECT_EQ(first.Link, "http://games.test/1");
  EXPECT_EQ(first.Picture, "");
  // A page address longer than 255 characters is no link.
  EXPECT_EQ(ReadAdvert("SecAdv001L=http://games.test/" + std::string(240, 'a') + "##", 1).Link, "");
}

TEST(AdvertList, FourDifferentAdvertsOfTheList) {
  SeedRandom(7);
  for (const int count : {4, 5, 255}) {
    for (int round = 0; round < 50; ++round) {
      const auto chosen = ChooseFourAdverts(count);
      const std::set<int> distinct(chosen.begin() + 1, chosen.end());
      EXPECT_EQ(distinct.size(), 4u);
      EXPECT_GE(*distinct.begin(), 1);
      EXPECT_LE(*distinct.rbegin(), count);
    }
  }
}

TEST(AdvertList, AnAdvertsTextIsCutToItsLongestWholeCharacters) {
  // Two-byte Cyrillic letters: a cut never splits one.
  std::string name;
  for (int k = 0; k < 100000; ++k) name += "\xD0\x96";
  const TAdvert advert = ReadAdvert("SecAdv001N=" + name + "##", 1);
  EXPECT_TRUE(advert.Name == name.substr(0, 2 * AdvertNameMaxChars)) << advert.Name.size();
  EXPECT_EQ(ReadAdvert("SecAdv001N=Game 1##", 1).Name, "Game 1");
}

}  // namespace
