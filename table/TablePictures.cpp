#include "table/TablePictures.h"

#include <QHash>

#include "platform/Resources.h"

const QImage& TablePicture(const QString& name) {
  static QHash<QString, QImage> cache;
  const QString key = ProgramResources + QLatin1Char('|') + name;
  auto it = cache.find(key);
  if (it == cache.end()) {
    QImage picture;
    if (const auto bytes = ReadResource(ProgramResources, TResourceKind::Png, name))
      picture.loadFromData(*bytes, "PNG");
    // A picture not found is looked for again next time: the resources may
    // not have been registered yet.
    static const QImage none;
    if (picture.isNull()) return none;
    it = cache.insert(key, picture.convertToFormat(QImage::Format_ARGB32_Premultiplied));
  }
  return *it;
}
