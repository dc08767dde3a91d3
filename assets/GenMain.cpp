// The asset generator: draws every picture, synthesises every sound, composes
// and renders the song, speaks the card names, and packs the program's own
// resources and the five libraries as Qt binary resource files.
//
//   morv_assets_gen <work folder> <output folder> <rcc> <fluidsynth> <sound font> <espeak-ng>
//
// Writes <output folder>/Morvastel.rcc (the program's own resources,
// registered at start), ZorCards06A.rcc, ZorCards06B.rcc, ZorBackG03.rcc,
// ZorCVoice1.rcc, ZorRadio02.rcc and ZorCalendar01.rcc. A missing tool ends
// the run with a message and exit code 1.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPainter>
#include <QProcess>
#include <QTextStream>
#include <cstdio>

#include "assets/GenAudio.h"
#include "assets/GenBackgrounds.h"
#include "assets/GenCards.h"
#include "assets/GenCommon.h"
#include "assets/GenDecor.h"
#include "base/Calendar.h"
#include "files/RadioFiles.h"
#include "ui/CardNames.h"

namespace {

void WriteQrc(const QString& module) {
  const std::vector<QString> files = ModuleFiles(module);
  if (files.empty()) Fail(QStringLiteral("nothing generated for ") + module);
  QFile f(OutputRoot() + QLatin1Char('/') + module + QStringLiteral(".qrc"));
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) Fail(QStringLiteral("cannot write ") + f.fileName());
  QTextStream out(&f);
  out << "<!DOCTYPE RCC><RCC version=\"1.0\">\n<qresource prefix=\"/\">\n";
  for (const QString& file : files) out << "  <file alias=\"" << file << "\">" << module << '/' << file << "</file>\n";
  out << "</qresource>\n</RCC>\n";
}

void PackModule(const QString& rcc, const QString& module, const QString& target) {
  WriteQrc(module);
  QProcess process;
  process.setWorkingDirectory(OutputRoot());
  // Pictures and compressed sounds are stored as they are; only what shrinks
  // well is compressed.
  process.start(rcc, {QStringLiteral("--binary"), QStringLiteral("--threshold"), QStringLiteral("30"),
                      QStringLiteral("--compress-algo"), QStringLiteral("zlib"), QStringLiteral("-o"), target,
                      module + QStringLiteral(".qrc")});
  if (!process.waitForFinished(300000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
    Fail(QStringLiteral("rcc failed for ") + module + QStringLiteral(": ") +
         QString::fromLocal8Bit(process.readAllStandardError()));
}

}  // namespace

// A quick look at some faces while working on the art:
//   morv_assets_gen --preview <out.png> <large: 0|1> <set> [<set>...]
int Preview(const QStringList& args) {
  const bool large = args[3] == QStringLiteral("1");
  const int w = large ? 146 : 69, h = large ? 198 : 94;
  const int cards[][2] = {{1, 0}, {3, 1}, {4, 2}, {4, 3}, {5, 0}, {6, 1}, {7, 2}, {7, 3}, {8, 0}, {8, 3}};
  const int sets = static_cast<int>(args.size()) - 4;
  QImage sheet((w + 4) * 11, (h + 4) * sets, QImage::Format_ARGB32);
  sheet.fill(QColor(0, 100, 40));
  QPainter p(&sheet);
  for (int r = 0; r < sets; ++r) {
    const int set = args[4 + r].toInt();
    for (int i = 0; i < 10; ++i)
      p.drawImage(2 + i * (w + 4), 2 + r * (h + 4),
                  DrawFace(set, cards[i][0], cards[i][1], set >= 28 && large ? 126 : w, h, !large));
    p.drawImage(2 + 10 * (w + 4), 2 + r * (h + 4), DrawBack(set % 13, 1 + r % 7, w, h, !large));
  }
  p.end();
  if (args[3] == QStringLiteral("2")) sheet = sheet.scaled(sheet.size() * 2, Qt::IgnoreAspectRatio, Qt::FastTransformation);
  return sheet.save(args[2]) ? 0 : 1;
}

// Every picture of a folder side by side on a grey table, for a look:
//   morv_assets_gen --tiles <folder> <out.png>
int Tiles(const QStringList& args) {
  const QStringList names = QDir(args[2]).entryList({QStringLiteral("*.png")}, QDir::Files, QDir::Name);
  const int width = 1400;
  int x = 0, y = 0, rowH = 0;
  std::vector<std::pair<QPoint, QImage>> placed;
  for (const QString& n : names) {
    QImage img(args[2] + QLatin1Char('/') + n);
    if (img.width() > 400) img = img.scaledToWidth(400, Qt::SmoothTransformation);
    if (x + img.width() > width) { x = 0; y += rowH + 6; rowH = 0; }
    placed.emplace_back(QPoint(x, y), img);
    x += img.width() + 6;
    rowH = std::max(rowH, img.height());
  }
  QImage sheet(width, y + rowH + 6, QImage::Format_ARGB32);
  sheet.fill(QColor(60, 110, 70));
  QPainter p(&sheet);
  for (const auto& [at, img] : placed) p.drawImage(at, img);
  p.end();
  return sheet.save(args[3]) ? 0 : 1;
}

int main(int argc, char* argv[]) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  const QStringList args = app.arguments();
  if (args.size() >= 5 && args[1] == QStringLiteral("--preview")) return Preview(args);
  if (args.size() == 4 && args[1] == QStringLiteral("--tiles")) return Tiles(args);
  if (args.size() != 7)
    Fail(QStringLiteral("usage: morv_assets_gen <work> <output> <rcc> <fluidsynth> <sound font> <espeak-ng>"));
  const QString work = QFileInfo(args[1]).absoluteFilePath(), output = QFileInfo(args[2]).absoluteFilePath();
  TAudioTools tools{args[4], args[5], args[6]};
  CheckAudioTools(tools);

  QDir(work).removeRecursively();
  QDir().mkpath(work);
  QDir().mkpath(output);
  SetOutputRoot(work);

  std::vector<std::function<void()>> jobs;
  AddVoiceJobs(jobs, tools);
  AddMusicJobs(jobs, tools);
  AddBackgroundJobs(jobs);
  AddFaceJobs(jobs);
  AddBackJobs(jobs);
  AddDecorJobs(jobs);
  AddFlagJobs(jobs);
  AddRadioJobs(jobs);
  AddCalendarJobs(jobs);
  AddSoundJobs(jobs);
  RunJobs(jobs);

  const QString rcc = args[3];
  const QString modules[] = {ProgramModule, QString::fromLatin1(FaceLibraryA), QString::fromLatin1(FaceLibraryB),
                             QString::fromLatin1(BackgroundLibrary), QString::fromLatin1(VoiceLibrary),
                             QString::fromLatin1(RadioLibrary), QString::fromLatin1(CalendarLibrary)};
  std::vector<std::function<void()>> packs;
  for (const QString& module : modules)
    packs.push_back([&, module] { PackModule(rcc, module, output + QLatin1Char('/') + module + QStringLiteral(".rcc")); });
  RunJobs(packs);
  return 0;
}
