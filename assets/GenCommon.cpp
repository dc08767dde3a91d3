/*
 * Holds the generator's shared state and the helpers every asset kind uses. Files are written
 * under an output root that must be set before any job runs, and each written path is recorded per
 * module so a resource list can be built afterwards. `RunJobs` spreads independent jobs over
 * worker threads, so the file recorder takes a lock. The rest are pure drawing and encoding
 * helpers: suit outlines, stars, colour mixing, hash and value noise, and a 16-bit PCM WAV writer.
 */
#include "assets/GenCommon.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>
#include <thread>

namespace {

// Read by every writer thread without a lock, so it must be set before `RunJobs` starts.
QString g_root;
std::mutex g_filesMutex;
// Maps a module name to the relative paths written for it, in completion order; guarded by
// `g_filesMutex`.
std::map<QString, std::vector<QString>> g_files;

}  // namespace

void SetOutputRoot(const QString& root) { g_root = root; }
QString OutputRoot() { return g_root; }

// Flushes by hand because `std::_Exit` ends the process without flushing streams, running
// destructors or atexit handlers.
void Fail(const QString& message) {
  std::fprintf(stderr, "morv_assets_gen: %s\n", message.toLocal8Bit().constData());
  std::fflush(stderr);
  std::_Exit(1);
}

// Example: module "Morvastel", relPath "png/Logo.png" gives "<root>/Morvastel/png/Logo.png".
// Missing folders are made first, so jobs can write anywhere under the root.
void WriteModuleFile(const QString& module, const QString& relPath, const QByteArray& bytes) {
  const QString path = g_root + QLatin1Char('/') + module + QLatin1Char('/') + relPath;
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()) Fail(QStringLiteral("cannot write ") + path);
  f.close();
  // The path is recorded only after a complete write, because any failed open or short write has
  // already ended the process.
  std::lock_guard<std::mutex> lock(g_filesMutex);
  g_files[module].push_back(relPath);
}

void SavePng(const QString& module, const std::string& name, const QImage& image) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  if (!image.save(&buffer, "PNG")) Fail(QStringLiteral("cannot encode ") + QString::fromStdString(name));
  WriteModuleFile(module, QStringLiteral("png/") + QString::fromStdString(name) + QStringLiteral(".png"), bytes);
}

void SaveJpeg(const QString& module, const std::string& name, const QImage& image, int quality) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  // JPEG has no alpha channel, so the picture is flattened to opaque RGB32 before encoding.
  if (!image.convertToFormat(QImage::Format_RGB32).save(&buffer, "JPEG", quality))
    Fail(QStringLiteral("cannot encode ") + QString::fromStdString(name));
  WriteModuleFile(module, QStringLiteral("jpeg/") + QString::fromStdString(name) + QStringLiteral(".jpg"), bytes);
}

void SaveWav(const QString& module, const std::string& name, const QByteArray& wav) {
  WriteModuleFile(module, QStringLiteral("sounds/") + QString::fromStdString(name) + QStringLiteral(".wav"), wav);
}

std::vector<QString> ModuleFiles(const QString& module) {
  std::lock_guard<std::mutex> lock(g_filesMutex);
  // `operator[]` adds an empty list for an unknown module, so the result is empty rather than an
  // error. Sorting the copy gives a stable order however the threads finished.
  std::vector<QString> files = g_files[module];
  std::sort(files.begin(), files.end());
  return files;
}

void RunJobs(std::vector<std::function<void()>>& jobs) {
  std::atomic<size_t> next{0};
  // `hardware_concurrency` may report 0, so at least one worker runs.
  const unsigned n = std::max(1u, std::thread::hardware_concurrency());
  std::vector<std::thread> threads;
  for (unsigned t = 0; t < n; ++t)
    threads.emplace_back([&] {
      // Each worker claims the next unused index from the shared atomic counter until the list is
      // exhausted. Jobs therefore run concurrently and in no fixed order, and must not depend on
      // each other.
      for (size_t i = next++; i < jobs.size(); i = next++) jobs[i]();
    });
  for (auto& t : threads) t.join();
}

QImage NewPicture(int w, int h) {
  QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  return image;
}

QPainterPath SuitShape(int suit, TPipKind kind) {
  QPainterPath p;
  // German suit 0 falls out of this switch, so it gets the French heart below. The other German
  // suits return early.
  if (kind == TPipKind::German) {
    switch (suit) {
      case 0:  // heart, as in the French suits
        break;
      case 1: {  // bell: a ball with a band and a slit, a ring on top
        p.addEllipse(QPointF(0, 0.08), 0.38, 0.38);
        p.addEllipse(QPointF(0, -0.38), 0.09, 0.09);
        return p;
      }
      case 2: {  // acorn: a nut under a scaled cap, on a short stalk
        p.addEllipse(QPointF(0, 0.14), 0.25, 0.32);
        QPainterPath cap;
        cap.moveTo(-0.32, -0.08);
        cap.cubicTo(-0.32, -0.34, 0.32, -0.34, 0.32, -0.08);
        cap.closeSubpath();
        p = p.united(cap);
        p.addRect(QRectF(-0.035, -0.48, 0.07, 0.2));
        return p.simplified();
      }
      case 3: {  // leaf: pointed at the top, a stalk below
        p.moveTo(0, -0.5);
        p.cubicTo(0.45, -0.25, 0.42, 0.2, 0, 0.32);
        p.cubicTo(-0.42, 0.2, -0.45, -0.25, 0, -0.5);
        p.addRect(QRectF(-0.035, 0.25, 0.07, 0.25));
        return p.simplified();
      }
    }
  }
  // Any suit outside 0..3 leaves the path empty.
  switch (suit) {
    case 0:
      p.moveTo(0, 0.46);
      p.cubicTo(-0.12, 0.3, -0.5, 0.08, -0.5, -0.17);
      p.cubicTo(-0.5, -0.42, -0.16, -0.52, 0, -0.26);
      p.cubicTo(0.16, -0.52, 0.5, -0.42, 0.5, -0.17);
      p.cubicTo(0.5, 0.08, 0.12, 0.3, 0, 0.46);
      p.closeSubpath();
      break;
    case 1:
      p.moveTo(0, -0.5);
      p.quadTo(0.14, -0.2, 0.38, 0);
      p.quadTo(0.14, 0.2, 0, 0.5);
      p.quadTo(-0.14, 0.2, -0.38, 0);
      p.quadTo(-0.14, -0.2, 0, -0.5);
      p.closeSubpath();
      break;
    case 2: {
      p.addEllipse(QPointF(0, -0.23), 0.215, 0.215);
      p.addEllipse(QPointF(-0.245, 0.07), 0.215, 0.215);
      p.addEllipse(QPointF(0.245, 0.07), 0.215, 0.215);
      p.addRect(QRectF(-0.12, -0.18, 0.24, 0.3));
      QPainterPath stem;
      stem.moveTo(-0.04, 0.05);
      stem.quadTo(-0.03, 0.35, -0.2, 0.5);
      stem.lineTo(0.2, 0.5);
      stem.quadTo(0.03, 0.35, 0.04, 0.05);
      stem.closeSubpath();
      p = p.united(stem).simplified();
      break;
    }
    case 3: {
      p.moveTo(0, -0.5);
      p.cubicTo(0.1, -0.32, 0.5, -0.12, 0.5, 0.12);
      p.cubicTo(0.5, 0.34, 0.2, 0.4, 0.04, 0.24);
      p.quadTo(0.06, 0.38, 0.2, 0.5);
      p.lineTo(-0.2, 0.5);
      p.quadTo(-0.06, 0.38, -0.04, 0.24);
      p.cubicTo(-0.2, 0.4, -0.5, 0.34, -0.5, 0.12);
      p.cubicTo(-0.5, -0.12, -0.1, -0.32, 0, -0.5);
      p.closeSubpath();
      break;
    }
  }
  return p;
}

QPainterPath RoundedRect(const QRectF& r, double radius) {
  QPainterPath p;
  p.addRoundedRect(r, radius, radius);
  return p;
}

QColor Mix(const QColor& a, const QColor& b, double t) {
  // Out-of-range t is clamped, and all four channels, alpha included, move linearly. Example:
  // black to white at t = 0.5 gives grey with each channel 0.5.
  t = std::clamp(t, 0.0, 1.0);
  return QColor::fromRgbF(static_cast<float>(a.redF() + (b.redF() - a.redF()) * t),
                          static_cast<float>(a.greenF() + (b.greenF() - a.greenF()) * t),
                          static_cast<float>(a.blueF() + (b.blueF() - a.blueF()) * t),
                          static_cast<float>(a.alphaF() + (b.alphaF() - a.alphaF()) * t));
}

QPainterPath StarPath(QPointF c, double r, double inner, int points, double turn) {
  QPainterPath p;
  // Vertices alternate between outer radius r (even i) and r * inner (odd i), stepping π/points.
  // With 5 points that is 10 vertices 36° apart, starting straight up and rotated by `turn`.
  for (int i = 0; i < points * 2; ++i) {
    const double a = -M_PI / 2 + turn + i * M_PI / points;
    const double rr = (i % 2 == 0) ? r : r * inner;
    const QPointF q(c.x() + rr * std::cos(a), c.y() + rr * std::sin(a));
    if (i == 0) p.moveTo(q); else p.lineTo(q);
  }
  p.closeSubpath();
  return p;
}

double Hash01(int x, int y, int seed) {
  uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
               static_cast<uint32_t>(seed) * 2246822519u;
  // The low 24 bits are kept and divided by 0xFFFFFF, so the result spans 0..1 inclusive and is
  // the same on every run.
  h = (h ^ (h >> 13)) * 1274126177u;
  h ^= h >> 16;
  return (h & 0xFFFFFF) / static_cast<double>(0xFFFFFF);
}

double SmoothNoise(double x, double y, int seed) {
  // `floor` picks the correct cell for negative input too. Example: x = -0.25 gives x0 = -1 and fx
  // = 0.75.
  const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
  const double fx = x - x0, fy = y - y0;
  // A smoothstep weight 3f² − 2f³ gives flat slopes at cell edges. The four corner hashes are then
  // blended bilinearly. Example: fx = 0.5 gives sx = 0.5.
  const double sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
  const double a = Hash01(x0, y0, seed), b = Hash01(x0 + 1, y0, seed);
  const double c = Hash01(x0, y0 + 1, seed), d = Hash01(x0 + 1, y0 + 1, seed);
  return (a + (b - a) * sx) + ((c + (d - c) * sx) - (a + (b - a) * sx)) * sy;
}

QByteArray MakeWav(const std::vector<float>& samples, int rate, int channels) {
  QByteArray out;
  const auto le32 = [&](uint32_t v) {
    char b[4];
    qToLittleEndian<quint32>(v, b);
    out.append(b, 4);
  };
  const auto le16 = [&](uint16_t v) {
    char b[2];
    qToLittleEndian<quint16>(v, b);
    out.append(b, 2);
  };
  // Counts 2 bytes per sample. `samples` holds every channel's values, so its size is frames ×
  // channels.
  const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
  out.append("RIFF");
  // RIFF size is the file length minus 8: the 36 remaining header bytes plus the data.
  le32(36 + dataBytes);
  out.append("WAVEfmt ");
  le32(16);
  // 16-byte fmt chunk, format 1 (PCM), byte rate rate × channels × 2 and block align channels × 2
  // for 16-bit samples.
  le16(1);
  le16(static_cast<uint16_t>(channels));
  le32(static_cast<uint32_t>(rate));
  le32(static_cast<uint32_t>(rate * channels * 2));
  le16(static_cast<uint16_t>(channels * 2));
  le16(16);
  out.append("data");
  le32(dataBytes);
  for (float s : samples) {
    const float c = std::clamp(s, -1.0f, 1.0f);
    // Values are clamped and scaled to ±32767. The round trip through int16_t keeps the
    // two's-complement bits, so -1.0 becomes -32767, stored as 0x8001.
    le16(static_cast<uint16_t>(static_cast<int16_t>(std::lround(c * 32767.0f))));
  }
  return out;
}
