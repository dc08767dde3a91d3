#include "platform/Resources.h"

#include <QFile>

QString ResourcePath(const QString& module, TResourceKind kind, const QString& name) {
  switch (kind) {
    case TResourceKind::Sound: return module + QStringLiteral("/sounds/") + name + QStringLiteral(".wav");
    case TResourceKind::Jpeg: return module + QStringLiteral("/jpeg/") + name + QStringLiteral(".jpg");
    case TResourceKind::Png: return module + QStringLiteral("/png/") + name + QStringLiteral(".png");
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
