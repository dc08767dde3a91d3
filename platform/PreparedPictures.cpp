#include "platform/PreparedPictures.h"

#include <QThreadPool>
#include <condition_variable>
#include <map>
#include <mutex>
#include <optional>

namespace {

struct TPrepared {
  std::mutex Lock;
  std::condition_variable Done;
  // Nothing yet while the picture waits to be decoded or is being decoded.
  std::map<QString, std::optional<QImage>> Pictures;
};

TPrepared& Prepared() {
  static TPrepared prepared;
  return prepared;
}

QString Key(const TPictureRequest& r) {
  return r.Module + QLatin1Char('|') + QString::number(static_cast<int>(r.Kind)) + QLatin1Char('|') + r.Name +
         QLatin1Char('|') + QString::number(static_cast<int>(r.Format));
}

QImage Decode(const TPictureRequest& r) {
  const std::optional<QByteArray> bytes = ReadResource(r.Module, r.Kind, r.Name);
  QImage image;
  if (bytes) image.loadFromData(*bytes, r.Kind == TResourceKind::Jpeg ? "JPEG" : "PNG");
  return image.isNull() ? image : image.convertToFormat(r.Format);
}

}  // namespace

void PreparePictures(const std::vector<TPictureRequest>& requests) {
  TPrepared& p = Prepared();
  std::vector<TPictureRequest> waiting;
  {
    const std::lock_guard<std::mutex> hold(p.Lock);
    for (const TPictureRequest& r : requests)
      if (p.Pictures.emplace(Key(r), std::nullopt).second) waiting.push_back(r);
  }
  if (waiting.empty()) return;
  QThreadPool::globalInstance()->start([waiting] {
    TPrepared& prepared = Prepared();
    for (const TPictureRequest& r : waiting) {
      QImage image = Decode(r);
      {
        const std::lock_guard<std::mutex> hold(prepared.Lock);
        prepared.Pictures[Key(r)] = std::move(image);
      }
      prepared.Done.notify_all();
    }
  });
}

QImage DecodedPicture(const TPictureRequest& request) {
  TPrepared& p = Prepared();
  const QString key = Key(request);
  std::unique_lock<std::mutex> hold(p.Lock);
  p.Done.wait(hold, [&p, &key] {
    const auto found = p.Pictures.find(key);
    return found == p.Pictures.end() || found->second.has_value();
  });
  const auto found = p.Pictures.find(key);
  if (found == p.Pictures.end()) {
    hold.unlock();
    return Decode(request);
  }
  QImage image = std::move(*found->second);
  p.Pictures.erase(found);
  return image;
}
