#include "platform/MediaBackend.h"

#include <QCoreApplication>
#include <QDir>
#include <QPluginLoader>

namespace {

bool LoadFfmpegBackend() {
  for (const QString& path : QCoreApplication::libraryPaths()) {
    const QDir folder(path + QStringLiteral("/multimedia"));
    for (const QString& file : folder.entryList({QStringLiteral("*ffmpegmediaplugin*")}, QDir::Files)) {
      // Loaded here, it stays loaded for the backend to use: a plugin whose
      // libraries are missing fails now, not inside a player.
      QPluginLoader plugin(folder.filePath(file));
      if (plugin.load()) return true;
    }
  }
  return false;
}

}  // namespace

bool MediaBackendReady() {
  static const bool ready = [] {
    if (!LoadFfmpegBackend()) return false;
    // Read when the first player is made, whatever the desktop's setting.
    qputenv("QT_MEDIA_BACKEND", "ffmpeg");
    return true;
  }();
  return ready;
}
