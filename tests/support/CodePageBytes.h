// Bytes of code page 1251 that try a stored file's reader: every letter and
// sign of the code page's upper half.
#pragma once

#include <string>

// 0x80..0xFF but 0x98, the one byte the code page lacks.
inline std::string CodePageUpperHalf() {
  std::string upper;
  for (int b = 0x80; b <= 0xFF; ++b)
    if (b != 0x98) upper += static_cast<char>(b);
  return upper;
}
