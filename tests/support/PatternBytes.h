// Bytes for a file or a stream in a test that tell where they were cut: no
// piece repeats another.
#pragma once

#include <cstdint>
#include <string>

inline std::string FileBytes(size_t size) {
  std::string bytes(size, '\0');
  uint32_t x = 12345;
  for (char& c : bytes) {
    x = x * 1103515245u + 12345u;
    c = static_cast<char>(x >> 24);
  }
  return bytes;
}
