/*
 * Reverses a two-stage encoding. The text is read in groups of up to four characters from a
 * 64-character alphabet, each group packing up to three bytes. The bytes are then XORed with the
 * high byte of a 16-bit key that advances after every byte. DescrambleText unpacks first and XORs
 * second, and ScrambleText does the reverse, so the two round-trip with the same start key.
 */
#include "base/Descramble.h"

#include <algorithm>
#include <array>

namespace {

// The 64 characters of stored texts, in order of their 6-bit values.
constexpr std::string_view kAlphabet =
    "Kq7Zr1xWb9PcMe2Ld0Ys4TgNj8VfHu3XaBkRm6CiQz5EoJw_SnGvApUtFhIlDy-O";
static_assert(kAlphabet.size() == 64);

// Key step constants.
constexpr uint32_t kKeyMultiplier = 0x6F2D;
constexpr uint32_t kKeyAddend = 0x3B91;

// Characters outside the alphabet keep the value 0, the same value as the alphabet's first
// character.
struct Table {
  std::array<uint8_t, 256> value{};
  constexpr Table() {
    for (size_t i = 0; i < kAlphabet.size(); ++i)
      value[static_cast<unsigned char>(kAlphabet[i])] = static_cast<uint8_t>(i);
  }
};
constexpr Table kScrambleTable;

// Both directions must advance on the stored byte, not the plain one, or the key streams part
// after the first byte.
uint16_t NextKey(uint16_t key, unsigned char byte) {
  // Unsigned 32-bit arithmetic, then masked: no signed overflow anywhere.
  return static_cast<uint16_t>(((byte + static_cast<uint32_t>(key)) * kKeyMultiplier + kKeyAddend) &
                               0xFFFFu);
}

}  // namespace

// A group of n characters gives n-1 bytes: four characters carry 24 bits, which is three bytes,
// and a closing group of two characters gives one byte.
std::string DecodeGroup(std::string_view group) {
  const size_t n = group.size();
  if (n < 2 || n > 4) return {};
  uint32_t v = 0;
  for (size_t i = 0; i < n; ++i)
    v |= static_cast<uint32_t>(kScrambleTable.value[static_cast<unsigned char>(group[i])]) << (6 * i);
  std::string out;
  for (size_t i = 0; i + 1 < n; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
  return out;
}

std::string DecodeGroups(std::string_view text) {
  std::string out;
  for (size_t pos = 0; pos < text.size(); pos += 4) out += DecodeGroup(text.substr(pos, 4));
  return out;
}

std::string XorKeyStream(std::string_view bytes, uint16_t startKey) {
  std::string out(bytes.size(), '\0');
  uint16_t key = startKey;
  for (size_t i = 0; i < bytes.size(); ++i) {
    const auto b = static_cast<unsigned char>(bytes[i]);
    out[i] = static_cast<char>(b ^ (key >> 8));
    key = NextKey(key, b);
  }
  return out;
}

AnsiText DescrambleText(std::string_view scrambled, uint16_t startKey) {
  return XorKeyStream(DecodeGroups(scrambled), startKey);
}

std::string ScrambleText(std::string_view plain, uint16_t startKey) {
  std::string bytes(plain.size(), '\0');
  uint16_t key = startKey;
  for (size_t i = 0; i < plain.size(); ++i) {
    const auto s = static_cast<unsigned char>(static_cast<unsigned char>(plain[i]) ^ (key >> 8));
    bytes[i] = static_cast<char>(s);
    key = NextKey(key, s);  // the reader advances on the stored byte
  }
  std::string out;
  for (size_t pos = 0; pos < bytes.size(); pos += 3) {
    const size_t n = std::min<size_t>(3, bytes.size() - pos);
    uint32_t v = 0;
    for (size_t i = 0; i < n; ++i) v |= static_cast<uint32_t>(static_cast<unsigned char>(bytes[pos + i])) << (8 * i);
    // n bytes need n+1 characters, the inverse of DecodeGroup's n-1.
    for (size_t i = 0; i <= n; ++i) out += kAlphabet[(v >> (6 * i)) & 0x3F];
  }
  return out;
}
