#include "table/TableDraw.h"

#include <QHash>
#include <QPainter>

#include "base/Pictures.h"
#include "base/State.h"
#include "platform/ImageControl.h"
#include "platform/Resources.h"
#include "table/MainForm.h"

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

void PaintTableBackground(TImageControl& image, const QRect& clip) {
  QImage& pic = image.Picture;
  if (pic.isNull()) return;
  const QRect area = clip.isNull() ? pic.rect() : clip.intersected(pic.rect());
  if (area.isEmpty()) return;
  QPainter p(&pic);
  p.setClipRect(area);
  p.fillRect(area, Form1 ? Form1->Color : ClGreen);
  if (Background1 != 0 && !BackgroundJpeg.isNull()) p.drawImage(-image.x(), -image.y(), BackgroundJpeg);
}

void DrawStretched(TImageControl& image, const QRect& dest, const QImage& picture) {
  if (picture.isNull() || dest.isEmpty()) return;
  if (picture.size() == dest.size()) {
    image.Canvas.Draw(dest.x(), dest.y(), picture);
    return;
  }
  image.Canvas.Draw(dest.x(), dest.y(),
                    picture.scaled(dest.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}
