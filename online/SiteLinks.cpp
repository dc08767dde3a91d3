#include "online/SiteLinks.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QPointer>
#include <QProgressBar>
#include <QUrl>
#include <algorithm>
#include <memory>
#include <string_view>

#include "base/FileIO.h"
#include "base/SiteInfo.h"
#include "base/State.h"
#include "base/Words.h"
#include "platform/ExternalLink.h"
#include "platform/Forms.h"
#include "platform/HttpDownload.h"
#include "platform/QtText.h"
#include "ui/CanvasRoutines.h"
#include "ui/LinkMessage.h"

namespace {

// The download on its way, or null.
THttpDownload* Download = nullptr;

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

// Characters that are not shown as themselves: controls (C0, DEL and C1),
// format characters (among them the direction controls, which make
// "evil<U+202E>gpj.exe" look like "evilexe.jpg", the zero-width ones and
// the soft hyphen), and the line and paragraph separators. In an offered
// name they would hide what the name really is.
bool IsUnseenChar(char32_t c) {
  switch (QChar::category(c)) {
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
      return true;
    default:
      return c == 0x00AD;
  }
}

// The longest file name, in bytes, the file systems take.
constexpr qsizetype MaxNameBytes = 255;
// An extension longer than this is no extension worth keeping whole.
constexpr qsizetype MaxKeptExtensionBytes = 32;

// The name cut to fit the file systems' limit: the extension kept, the part
// before it shortened, no character cut in half.
QString FitNameLength(const QString& name) {
  if (name.toUtf8().size() <= MaxNameBytes) return name;
  QString ext = DownloadExtension(name);
  ext = ext.isEmpty() || ext.toUtf8().size() > MaxKeptExtensionBytes ? QString() : QLatin1Char('.') + ext;
  QString stem = name.left(name.size() - ext.size());
  while (!stem.isEmpty() && (stem + ext).toUtf8().size() > MaxNameBytes)
    stem.chop(stem.size() >= 2 && stem.back().isLowSurrogate() ? 2 : 1);
  return stem + ext;
}

// The download of the site's file came to nothing, in the Attention box:
// the file could not be written where the player chose (naming that path),
// or the site did not give it whole (naming the file).
void ReportFailedDownload(const QString& name, const QString& path, bool diskFailed) {
  if (diskFailed) {
    ShowLinkMessage(Q(LangText(TxtDiskWriteError)), path, QString());
    return;
  }
  ShowLinkMessage(QLatin1Char('"') + name + QStringLiteral("\" ") + Q(LangText(TxtApkUnavailable1)), QString(),
                  QString());
}

// Removes what downloads killed mid-way left, whatever file they were for:
// in the folder chosen now and in the program folder, where the save dialog
// starts. A download still on its way elsewhere keeps its own.
void RemoveStaleDownloads(const QString& path) {
  RemoveStaleTemporariesIn(QFileInfo(path).absolutePath().toStdString());
  if (!ExeDir.empty()) RemoveStaleTemporariesIn(ExeDir);
}

}  // namespace

QString DownloadFileName(const UText& link) {
  const QUrl url(Q(link));
  QString name = url.path();
  name = name.mid(name.lastIndexOf(QLatin1Char('/')) + 1);
  QString safe;
  // By whole characters: a format character may lie beyond the 16-bit ones.
  constexpr std::u32string_view reserved = U"\\:*?\"<>|";
  for (const char32_t c : name.toUcs4()) {
    const bool bad = reserved.find(c) != std::u32string_view::npos || IsUnseenChar(c);
    if (bad)
      safe += QLatin1Char('_');
    else
      safe += QStringView(QChar::fromUcs4(c));
  }
  while (safe.startsWith(QLatin1Char('.'))) safe.remove(0, 1);
  return safe.trimmed().isEmpty() ? QStringLiteral("download") : FitNameLength(safe);
}

QString DownloadExtension(const QString& fileName) {
  const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
  return dot < 0 ? QString() : fileName.mid(dot + 1);
}

void DownloadAdvertised() {
  PlayOpenSound();
  if (Download || !IsWebAddress(DownloadLink)) return;
  const QString name = DownloadFileName(DownloadLink);
  const QString ext = DownloadExtension(name);
  const QString filter = ext.isEmpty() ? QString() : ext + QStringLiteral(" (*.") + ext + QLatin1Char(')');
  const auto ask = AskSaveFilePath ? AskSaveFilePath : DialogSavePath;
  const QString path = ask(name, filter, Q(ExeDir));
  if (path.isEmpty()) return;
  RemoveStaleDownloads(path);
  // Written beside the chosen file and put in its place only whole.
  auto file = std::make_shared<TFileReplacer>(path.toStdString());
  if (!file->Ok()) {
    Sound("WWrongs");
    ReportFailedDownload(name, path, true);
    return;
  }
  QPointer<QProgressBar> bar = MakeProgressBar(name);
  // Whether the failure, if any, was the disk's rather than the site's.
  auto diskFailed = std::make_shared<bool>(false);
  TDownloadHandlers handlers;
  handlers.Write = [file, diskFailed](const char* data, std::size_t size) {
    *diskFailed = !file->Write(data, size);
    return !*diskFailed;
  };
  handlers.Progress = [bar](long long received, long long total) { ShowProgress(bar, received, total); };
  handlers.Done = [file, bar, path, name, diskFailed](bool ok) {
    const bool saved = ok && file->Commit();
    if (ok && !saved) *diskFailed = true;
    if (!saved) file->Abort();
    if (saved) DropRunPermissions(path);
    delete bar.data();
    if (Download) Download->deleteLater();
    Download = nullptr;
    Sound(saved ? "WToMenK" : "WWrongs");
    if (!saved) ReportFailedDownload(name, path, *diskFailed);
  };
  Download = new THttpDownload(Q(DownloadLink), std::move(handlers));
  // A download still on its way when the program ends goes with the
  // application, and its temporary file with it.
  Download->setParent(QCoreApplication::instance());
}

bool DownloadRunning() { return Download != nullptr; }

void OpenAdvertisedPage() {
  PlayOpenSound();
  if (IsWebAddress(StoreLink)) OpenExternalLink(Q(StoreLink));
}
