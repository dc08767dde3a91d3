#include "online/SiteLinks.h"

#include <QFile>
#include <QFileDialog>
#include <QUrl>

#include "base/FileIO.h"
#include "base/SiteInfo.h"
#include "base/State.h"
#include "platform/ExternalLink.h"
#include "platform/Forms.h"
#include "platform/Http.h"
#include "table/StartUp.h"
#include "ui/CanvasRoutines.h"

namespace {

bool Downloading = false;

QString Q(const UText& text) { return QString::fromStdString(text); }

void Sound(const char* name) { PlaySoundResource(QLatin1String(name), false, SoundOn); }

QString DialogSavePath(const QString& fileName, const QString& filter, const QString& folder) {
  return QFileDialog::getSaveFileName(MainForm, QString(), folder + fileName, filter);
}

// The saved file may never be run from here: whatever it replaced, it is
// no program.
void DropRunPermissions(const QString& path) {
  QFile::setPermissions(path, QFile::permissions(path) &
                                  ~(QFileDevice::ExeOwner | QFileDevice::ExeUser | QFileDevice::ExeGroup |
                                    QFileDevice::ExeOther));
}

}  // namespace

QString DownloadFileName(const UText& link) {
  const QUrl url(Q(link));
  QString name = url.path();
  name = name.mid(name.lastIndexOf(QLatin1Char('/')) + 1);
  QString safe;
  for (const QChar c : name) {
    const bool bad = c.unicode() < 32 || c == QLatin1Char('\\') || c == QLatin1Char(':') ||
                     QStringLiteral("*?\"<>|").contains(c) || c.unicode() == 127;
    safe += bad ? QLatin1Char('_') : c;
  }
  while (safe.startsWith(QLatin1Char('.'))) safe.remove(0, 1);
  return safe.trimmed().isEmpty() ? QStringLiteral("download") : safe;
}

QString DownloadExtension(const QString& fileName) {
  const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
  return dot < 0 ? QString() : fileName.mid(dot + 1);
}

void DownloadAdvertised() {
  Sound("WOpenFo");
  if (Downloading || !IsWebAddress(DownloadLink)) return;
  const QString name = DownloadFileName(DownloadLink);
  const QString ext = DownloadExtension(name);
  const QString filter = ext.isEmpty() ? QString() : ext + QStringLiteral(" (*.") + ext + QLatin1Char(')');
  const auto ask = AskSaveFilePath ? AskSaveFilePath : DialogSavePath;
  const QString path = ask(name, filter, Q(ExeDir));
  if (path.isEmpty()) return;
  Downloading = true;
  const AnsiText url = Utf8ToAnsi(DownloadLink);
  const std::string target = path.toStdString();
  RunBesideWindow([url, target]() -> std::function<void()> {
    const THttpResult reply = HttpGet(url);
    const bool saved = reply.Ok && WriteFileAtomic(target, reply.Body);
    return [saved, target] {
      Downloading = false;
      if (saved) DropRunPermissions(QString::fromStdString(target));
      Sound(saved ? "WToMenK" : "WWrongs");
    };
  });
}

bool DownloadRunning() { return Downloading; }

void OpenAdvertisedPage() {
  Sound("WOpenFo");
  if (IsWebAddress(StoreLink)) OpenExternalLink(Q(StoreLink));
}
