#include "platform/MediaBackend.h"

#include <QCoreApplication>
#include <QDir>
#include <QPluginLoader>
#include <future>
#include <mutex>

namespace {

bool LoadFfmpegBackend() {
  for (const QString& path : QCoreApplication::libraryPaths()) {
    const QDir folder(path + QStringLiteral("/multimedia"));
    for (const QString& file : folder.entryList({QStringLiteral("*ffmpegmediaplugin*")}, QDir::Files)) {
      // Loaded here, it stays loaded for the backend to use: a plugin whose
      // libraries are missing fails now, not inside a player.
      QPluginLoader plugin(folder.filePath(file));
      if (plugin.load()) {
        // Read when the first player is made, whatever the desktop's setting.
        qputenv("QT_MEDIA_BACKEND", "ffmpeg");
        return true;
      }
    }
  }
  return false;
}

std::shared_future<bool>& Load() {
  static std::shared_future<bool> load;
  return load;
}

}  // namespace

void PrepareMediaBackend() {
  static std::once_flag started;
  std::call_once(started, [] { Load() = std::async(std::launch::async, LoadFfmpegBackend).share(); });
}

bool MediaBackendKnown() {
  PrepareMediaBackend();
  return Load().wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

bool MediaBackendReady() {
  PrepareMediaBackend();
  return Load().get();
}
