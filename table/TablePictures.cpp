#include "table/TablePictures.h"

#include <QHash>

#include "platform/PreparedPictures.h"
#include "platform/Resources.h"

void PrepareTablePictures(const QStringList& names) {
  std::vector<TPictureRequest> wanted;
  for (const QString& name : names)
    wanted.push_back({ProgramResources, TResourceKind::Png, name, QImage::Format_ARGB32_Premultiplied});
  PreparePictures(wanted);
}

const QImage& TablePicture(const QString& name) {
  static QHash<QString, QImage> cache;
  const QString key = ProgramResources + QLatin1Char('|') + name;
  auto it = cache.find(key);
  if (it == cache.end()) {
    QImage picture = DecodedPicture({ProgramResources, TResourceKind::Png, name, QImage::Format_ARGB32_Premultiplied});
    // A picture not found is looked for again next time: the resources may
    // not have been registered yet.
    static const QImage none;
    if (picture.isNull()) return none;
    it = cache.insert(key, picture);
  }
  return *it;
}
