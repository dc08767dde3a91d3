// WAV files made by the tests themselves: silence of a given length.
#pragma once

#include <QByteArray>
#include <QtEndian>
#include <cstdint>

inline void AppendLe(QByteArray& out, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.append(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// A RIFF WAVE file of silence; code 1 PCM, 3 float; extensible wraps the code
// in the longer header.
inline QByteArray MakeWav(int channels, int rate, int bits, int frames, int code = 1, bool extensible = false) {
  const int block = channels * bits / 8;
  QByteArray fmt;
  AppendLe(fmt, extensible ? 0xFFFE : code, 2);
  AppendLe(fmt, channels, 2);
  AppendLe(fmt, rate, 4);
  AppendLe(fmt, rate * block, 4);
  AppendLe(fmt, block, 2);
  AppendLe(fmt, bits, 2);
  if (extensible) {
    AppendLe(fmt, 22, 2);
    AppendLe(fmt, bits, 2);
    AppendLe(fmt, 0, 4);
    AppendLe(fmt, code, 2);
    fmt.append(QByteArray(14, '\0'));
  }
  QByteArray data(frames * block, code == 1 && bits == 8 ? '\x80' : '\0');
  QByteArray body = "WAVE";
  body += "fmt ";
  AppendLe(body, fmt.size(), 4);
  body += fmt;
  body += "LIST";  // a chunk of no interest, odd-sized to test the padding
  AppendLe(body, 3, 4);
  body += QByteArray("abc\0", 4);
  body += "data";
  AppendLe(body, data.size(), 4);
  body += data;
  QByteArray out = "RIFF";
  AppendLe(out, body.size(), 4);
  return out + body;
}
