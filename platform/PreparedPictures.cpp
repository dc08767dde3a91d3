#include "platform/PreparedPictures.h"

#include <QThreadPool>
#include <condition_variable>
#include <map>
#include <mutex>
#include <optional>
#include <set>

namespace {

struct TPrepared {
  std::mutex Lock;
  std::condition_variable Done;
  // Nothing yet while the picture waits to be decoded or is being decoded;
  // Decoding names those being decoded.
  std::map<QString, std::optional<QImage>> Pictures;
  std::set<QString> Decoding;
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
      const QString key = Key(r);
      {
        // One asked for before its turn came was taken by the asker.
        const std::lock_guard<std::mutex> hold(prepared.Lock);
        if (!prepared.Pictures.contains(key)) continue;
        prepared.Decoding.insert(key);
      }
      QImage image = Decode(r);
      {
        const std::lock_guard<std::mutex> hold(prepared.Lock);
        prepared.Decoding.erase(key);
        prepared.Pictures[key] = std::move(image);
      }
      prepared.Done.notify_all();
    }
  });
}

QImage DecodedPicture(const TPictureRequest& request) {
  TPrepared& p = Prepared();
  const QString key = Key(request);
  std::unique_lock<std::mutex> hold(p.Lock);
  // Waited for only while it is being decoded: one still in the queue,
  // behind others, is taken from it and decoded here at once.
  p.Done.wait(hold, [&p, &key] { return !p.Decoding.contains(key); });
  const auto found = p.Pictures.find(key);
  if (found == p.Pictures.end() || !found->second) {
    if (found != p.Pictures.end()) p.Pictures.erase(found);
    hold.unlock();
    return Decode(request);
  }
  QImage image = std::move(*found->second);
  p.Pictures.erase(found);
  return image;
}
