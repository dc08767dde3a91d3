/*
 * Writes an animated GIF89a file into a byte array: a header and logical screen, a fixed 256-entry
 * global colour table, an optional looping extension, then for each frame a graphic control block,
 * an image descriptor and LZW data, and finally the trailer byte. PaletteIndex maps each pixel to
 * the table, Lzw compresses the indices, and TBitWriter packs the codes into length-prefixed
 * sub-blocks.
 */
#include "assets/GenGif.h"

#include <algorithm>
#include <map>

namespace {

// Entry 255 lies past the 252 cube colours and is written as black; the graphic control block
// names it as the transparent index.
constexpr int kTransparent = 255;

// Rounds a 0..255 channel to the nearest of levels steps; with 6 levels, 255 gives (1275+127)/255
// = 5 and 128 gives 3.
int LevelIndex(int v, int levels) { return (v * (levels - 1) + 127) / 255; }
// The inverse of LevelIndex, mapping step i back to 0..255; step 3 of 7 gives 127.
int Level(int i, int levels) { return i * 255 / (levels - 1); }

// Packs the steps as r*42 + g*6 + b, so the largest index is 5*42+6*6+5 = 251, in the same order
// EncodeGif writes the table.
uint8_t PaletteIndex(QRgb p) {
  if (qAlpha(p) < 128) return kTransparent;
  return static_cast<uint8_t>(LevelIndex(qRed(p), 6) * 42 + LevelIndex(qGreen(p), 7) * 6 + LevelIndex(qBlue(p), 6));
}

// Variable-width codes packed low bit first into sub-blocks of up to 255.
class TBitWriter {
 public:
  // Codes are at most 12 bits and fewer than 8 bits stay pending, so the 32-bit accumulator never
  // overflows.
  void Put(int code, int width) {
    acc_ |= static_cast<uint32_t>(code) << bits_;
    bits_ += width;
    while (bits_ >= 8) {
      bytes_.push_back(static_cast<char>(acc_ & 0xFF));
      acc_ >>= 8;
      bits_ -= 8;
    }
  }
  QByteArray Blocks() {
    // Flushes the last partial byte, whose unused high bits are zero.
    if (bits_ > 0) bytes_.push_back(static_cast<char>(acc_ & 0xFF));
    QByteArray out;
    for (qsizetype i = 0; i < bytes_.size(); i += 255) {
      const qsizetype n = std::min<qsizetype>(255, bytes_.size() - i);
      out.append(static_cast<char>(n));
      out.append(bytes_.mid(i, n));
    }
    // A zero-length sub-block ends the image data.
    out.append('\0');
    return out;
  }

 private:
  QByteArray bytes_;
  uint32_t acc_ = 0;
  int bits_ = 0;
};

// Codes 256 and 257 are clear and end, and new strings start at 258 with 9-bit codes. The
// dictionary maps a (prefix code, next pixel) pair to its code.
QByteArray Lzw(const std::vector<uint8_t>& pixels) {
  const int minCode = 8, clear = 256, end = 257;
  TBitWriter w;
  std::map<std::pair<int, uint8_t>, int> dict;
  int next = 258, width = minCode + 1;
  w.Put(clear, width);
  int prefix = -1;
  for (uint8_t px : pixels) {
    if (prefix < 0) {
      prefix = px;
      continue;
    }
    const auto it = dict.find({prefix, px});
    if (it != dict.end()) {
      prefix = it->second;
      continue;
    }
    w.Put(prefix, width);
    if (next < 4096) {
      dict[{prefix, px}] = next++;
      // The width grows once next passes the current code range, up to 12 bits.
      if (next > (1 << width) && width < 12) ++width;
    } else {
      // With all 4096 codes used, a clear code is sent and the table restarts at 9 bits; the
      // current pair is not added.
      w.Put(clear, width);
      dict.clear();
      next = 258;
      width = minCode + 1;
    }
    prefix = px;
  }
  // An empty pixel list emits only the clear and end codes.
  if (prefix >= 0) w.Put(prefix, width);
  w.Put(end, width);
  QByteArray out;
  out.append(static_cast<char>(minCode));
  out.append(w.Blocks());
  return out;
}

void Le16(QByteArray& out, int v) {
  out.append(static_cast<char>(v & 0xFF));
  out.append(static_cast<char>((v >> 8) & 0xFF));
}

}  // namespace

QByteArray EncodeGif(const std::vector<QImage>& frames, int delayMs, bool loop) {
  // No frames gives an empty array rather than a header-only file.
  if (frames.empty()) return {};
  const int w = frames[0].width(), h = frames[0].height();
  QByteArray out("GIF89a");
  Le16(out, w);
  Le16(out, h);
  out.append(static_cast<char>(0xF7));  // global table of 256 entries
  out.append('\0');
  out.append('\0');
  for (int i = 0; i < 256; ++i) {
    if (i >= 252) {
      out.append(3, '\0');
      continue;
    }
    out.append(static_cast<char>(Level(i / 42, 6)));
    out.append(static_cast<char>(Level((i / 6) % 7, 7)));
    out.append(static_cast<char>(Level(i % 6, 6)));
  }
  if (loop) {
    // This is the Netscape application extension; the zero loop count written after it means
    // repeat forever.
    out.append("\x21\xFF\x0BNETSCAPE2.0\x03\x01", 16);
    Le16(out, 0);
    out.append('\0');
  }
  for (const QImage& frame : frames) {
    // Converting to ARGB32 lets each scan line below be read as QRgb values.
    const QImage f = frame.convertToFormat(QImage::Format_ARGB32);
    // Graphic control: restore to background, transparent index, delay.
    out.append("\x21\xF9\x04", 3);
    out.append(static_cast<char>(0x09));
    // GIF delays are in hundredths of a second with a floor of 2, so 100 ms gives 10 and 15 ms
    // gives 2.
    Le16(out, std::max(2, delayMs / 10));
    out.append(static_cast<char>(kTransparent));
    out.append('\0');
    // The image descriptor has origin 0,0, the full screen size, and a zero flags byte, so the
    // global table is used.
    out.append(',');
    Le16(out, 0);
    Le16(out, 0);
    Le16(out, w);
    Le16(out, h);
    out.append('\0');
    std::vector<uint8_t> pixels;
    pixels.reserve(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y) {
      const QRgb* line = reinterpret_cast<const QRgb*>(f.constScanLine(y));
      for (int x = 0; x < w; ++x) pixels.push_back(PaletteIndex(line[x]));
    }
    out.append(Lzw(pixels));
  }
  out.append(';');
  return out;
}
