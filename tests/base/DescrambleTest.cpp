/*
 * Checks the text scrambling, in which each group of up to four alphabet characters carries six
 * bits per character, lowest bits first, and decodes to one byte fewer than its length. The
 * decoded bytes are then XORed with a stream drawn from a 16-bit key. Round trips over many
 * lengths, byte values and keys show that ScrambleText and DescrambleText undo each other.
 */
#include "base/Descramble.h"

#include <gtest/gtest.h>

#include "base/Random.h"

namespace {

TEST(Descramble, GroupLengths) {
  // A group of 2, 3 or 4 characters gives 1, 2 or 3 bytes. A group of 1 or 5 characters gives
  // none.
  EXPECT_EQ(DecodeGroup("").size(), 0u);
  EXPECT_EQ(DecodeGroup("K").size(), 0u);
  EXPECT_EQ(DecodeGroup("Kq").size(), 1u);
  EXPECT_EQ(DecodeGroup("Kq7").size(), 2u);
  EXPECT_EQ(DecodeGroup("Kq7Z").size(), 3u);
  EXPECT_EQ(DecodeGroup("Kq7Zr").size(), 0u);
  EXPECT_EQ(DescrambleText("", SiteScrambleKey), "");
  // Six characters are a group of four (3 bytes) plus a group of two (1 byte), giving 4.
  EXPECT_EQ(DescrambleText("abcdef", SiteScrambleKey).size(), 4u);
  EXPECT_EQ(DescrambleText("abcde", SiteScrambleKey).size(), 3u);
  // A trailing single character adds nothing.
  EXPECT_EQ(DecodeGroups("abcde"), DecodeGroups("abcd"));
}

TEST(Descramble, FirstCharacterCarriesLowestBits) {
  // The alphabet's value 1 is 'q': "qK" is 1, "Kq" is 64 = 0x40.
  EXPECT_EQ(DecodeGroup("qK"), std::string(1, '\x01'));
  EXPECT_EQ(DecodeGroup("Kq"), std::string(1, '\x40'));
  // In "KKq" the value 1 sits in the third character, at bit 12, which is 0x1000: low byte 0x00,
  // then 0x10.
  EXPECT_EQ(DecodeGroup("KKq"), std::string("\x00\x10", 2));
}

TEST(Descramble, FirstByteDependsOnHighByteOfKeyOnly) {
  const std::string bytes = "\x41\x42";
  EXPECT_EQ(XorKeyStream(bytes, 0x1200)[0], XorKeyStream(bytes, 0x12FF)[0]);
  // The first byte is XORed with the key's high byte alone. Only later bytes feel the low byte.
  EXPECT_EQ(XorKeyStream(bytes, 0x1200)[0], static_cast<char>(0x41 ^ 0x12));
  EXPECT_NE(XorKeyStream(bytes, 0x1200)[1], XorKeyStream(bytes, 0x12FF)[1]);
}

TEST(Descramble, RoundTripOfEveryLengthAndByte) {
  // A fixed seed makes the random bytes the same on every run.
  SeedRandom(3);
  for (uint16_t key : {SiteScrambleKey, PromoScrambleKey, uint16_t{0}, uint16_t{0xFFFF}}) {
    for (size_t len = 0; len < 40; ++len) {
      std::string plain(len, '\0');
      for (char& c : plain) c = static_cast<char>(RandomInt(256));
      const std::string stored = ScrambleText(plain, key);
      // Each whole three bytes take four characters, and a remainder of r bytes takes r + 1. For
      // example, 5 bytes give 4 + 3 = 7.
      EXPECT_EQ(stored.size(), len / 3 * 4 + (len % 3 ? len % 3 + 1 : 0));
      EXPECT_EQ(DescrambleText(stored, key), plain) << "length " << len;
    }
  }
  const std::string address = "https://example.org/top10.php";
  EXPECT_NE(ScrambleText(address, SiteScrambleKey), address);
  EXPECT_EQ(DescrambleText(ScrambleText(address, SiteScrambleKey), SiteScrambleKey), address);
  EXPECT_NE(DescrambleText(ScrambleText(address, SiteScrambleKey), PromoScrambleKey), address);
}

}  // namespace
