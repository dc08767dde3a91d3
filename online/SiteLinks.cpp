#include "online/SiteLinks.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileDialog>
#include <QPointer>
#include <QProgressBar>
#include <QUrl>
#include <algorithm>
#include <memory>

#include "base/FileIO.h"
#include "base/SiteInfo.h"
#include "base/State.h"
#include "platform/ExternalLink.h"
#include "platform/Forms.h"
#include "platform/HttpDownload.h"
#include "ui/CanvasRoutines.h"

namespace {

// The download on its way, or null.
THttpDownload* Download = nullptr;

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

// The bar at the bottom of the main window that shows how far the download
// has come: the file's name and the share that has arrived, or a moving bar
// while the size is not known.
QProgressBar* MakeProgressBar(const QString& name) {
  if (!MainForm) return nullptr;
  auto* bar = new QProgressBar(MainForm);
  bar->setObjectName(QStringLiteral("DownloadProgress"));
  bar->setGeometry(5, std::max(0, MainForm->height() - 25), std::min(300, MainForm->width() - 10), 20);
  bar->setRange(0, 0);
  bar->setFormat(name + QStringLiteral("  %p%"));
  bar->show();
  bar->raise();
  return bar;
}

void ShowProgress(QProgressBar* bar, long long received, long long total) {
  if (!bar) return;
  if (total <= 0) {
    bar->setRange(0, 0);
    return;
  }
  // Thousandths, so that a file of any size fits the bar's int range.
  bar->setRange(0, 1000);
  bar->setValue(static_cast<int>(std::min<long long>(1000, received * 1000 / total)));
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
  if (Download || !IsWebAddress(DownloadLink)) return;
  const QString name = DownloadFileName(DownloadLink);
  const QString ext = DownloadExtension(name);
  const QString filter = ext.isEmpty() ? QString() : ext + QStringLiteral(" (*.") + ext + QLatin1Char(')');
  const auto ask = AskSaveFilePath ? AskSaveFilePath : DialogSavePath;
  const QString path = ask(name, filter, Q(ExeDir));
  if (path.isEmpty()) return;
  // Written beside the chosen file and put in its place only whole.
  auto file = std::make_shared<TFileReplacer>(path.toStdString());
  if (!file->Ok()) {
    Sound("WWrongs");
    return;
  }
  QPointer<QProgressBar> bar = MakeProgressBar(name);
  TDownloadHandlers handlers;
  handlers.Write = [file](const char* data, std::size_t size) { return file->Write(data, size); };
  handlers.Progress = [bar](long long received, long long total) { ShowProgress(bar, received, total); };
  handlers.Done = [file, bar, path](bool ok) {
    const bool saved = ok && file->Commit();
    if (!saved) file->Abort();
    if (saved) DropRunPermissions(path);
    delete bar.data();
    if (Download) Download->deleteLater();
    Download = nullptr;
    Sound(saved ? "WToMenK" : "WWrongs");
  };
  Download = new THttpDownload(Utf8ToAnsi(DownloadLink), std::move(handlers));
  // A download still on its way when the program ends goes with the
  // application, and its temporary file with it.
  Download->setParent(QCoreApplication::instance());
}

bool DownloadRunning() { return Download != nullptr; }

void OpenAdvertisedPage() {
  Sound("WOpenFo");
  if (IsWebAddress(StoreLink)) OpenExternalLink(Q(StoreLink));
}
