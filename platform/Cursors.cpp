/*
 * Loads a cursor from a PNG strip in the program's resources. The strip's Frames text splits its
 * width into equal frames, and each frame becomes a pixmap with the hot spot from HotX and HotY.
 */
#include "platform/Cursors.h"

#include <QImage>
#include <QPixmap>

#include "platform/Resources.h"

std::optional<TCursorFrames> LoadCursorResource(const QString& name) {
  const std::optional<QByteArray> bytes = ReadResource(ProgramResources, TResourceKind::Cursor, name);
  if (!bytes) return std::nullopt;
  QImage strip;
  if (!strip.loadFromData(*bytes, "PNG")) return std::nullopt;
  const int frames = strip.text(QStringLiteral("Frames")).toInt();
  // A missing or non-numeric Frames reads as 0 and fails, as does a width that does not divide
  // evenly.
  if (frames < 1 || strip.width() % frames != 0) return std::nullopt;
  const int w = strip.width() / frames;
  const int hotX = strip.text(QStringLiteral("HotX")).toInt(), hotY = strip.text(QStringLiteral("HotY")).toInt();
  TCursorFrames out;
  // A single-frame cursor gets no delay.
  out.DelayMs = frames > 1 ? strip.text(QStringLiteral("DelayMs")).toInt() : 0;
  for (int f = 0; f < frames; ++f)
    out.Frames.emplace_back(QPixmap::fromImage(strip.copy(f * w, 0, w, strip.height())), hotX, hotY);
  return out;
}
