/*
 * Maps a module, a kind and a name to a resource's path, reads a resource's bytes through that
 * path, and registers the program's compiled resource file. ReadResource builds on ResourcePath,
 * so the ":" root, a registered library root and a plain folder are all read the same way.
 */
#include "platform/Resources.h"

#include <QDir>
#include <QFile>
#include <QResource>

// Each kind has its own folder and extension; a value outside the enumerators falls through to an
// empty path.
QString ResourcePath(const QString& module, TResourceKind kind, const QString& name) {
  switch (kind) {
    case TResourceKind::Sound: return module + QStringLiteral("/sounds/") + name + QStringLiteral(".wav");
    case TResourceKind::Jpeg: return module + QStringLiteral("/jpeg/") + name + QStringLiteral(".jpg");
    case TResourceKind::Png: return module + QStringLiteral("/png/") + name + QStringLiteral(".png");
    case TResourceKind::Gif: return module + QStringLiteral("/gif/") + name + QStringLiteral(".gif");
    case TResourceKind::Cursor: return module + QStringLiteral("/cursors/") + name + QStringLiteral(".png");
    case TResourceKind::Text: return module + QStringLiteral("/text/") + name + QStringLiteral(".txt");
  }
  return QString();
}

std::optional<QByteArray> ReadResource(const QString& module, TResourceKind kind, const QString& name) {
  // A name could otherwise climb out of its folder.
  if (name.isEmpty() || name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\'))) return std::nullopt;
  QFile file(ResourcePath(module, kind, name));
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  return file.readAll();
}

bool RegisterProgramResources(const QString& programFolder) {
  // Only success is remembered: after a failure, the next call tries to register again, and a
  // relative folder is refused before any registration.
  static bool registered = false;
  if (registered) return true;
  const QString file = QDir(programFolder).absoluteFilePath(QStringLiteral("Morvastel.rcc"));
  registered = QDir::isAbsolutePath(programFolder) && QResource::registerResource(file);
  return registered;
}
