// How long a large and odd records reply takes from the wire to the world
// top ten's page: a reply of seven rows whose nicks and cities are half a
// megabyte each (7 MB, under the reply cap), read and drawn by DrawPage; the
// same page drawn as if its fields had come whole (the fit's own bound); and
// the text fit on a one-megabyte text, fitted and cut for its place.
//
//   records_draw [ROUNDS]   prints the best and the median time of each, in ms
//
// Offscreen; not run by CI. Build in Release to measure.
#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "base/State.h"
#include "online/RecordsReply.h"
#include "online/WorldTopTenForm.h"
#include "platform/Canvas.h"
#include "platform/Fonts.h"
#include "platform/Resources.h"
#include "platform/TextFit.h"

namespace {

// Seven records with a nick and a city of half a megabyte each.
std::string LargeReply() {
  std::string reply;
  for (int place = 1; place <= 7; ++place) {
    const std::string nick(1 << 19, static_cast<char>('A' + place));
    const std::string city(1 << 19, 'W');
    reply += "$" + std::to_string(place) + " 0 " + std::to_string(9000 - place) + " " + nick + " 1-001 " + city +
             " M 5.2 # #*";
  }
  return reply;
}

void Report(const char* what, int rounds, const std::function<void()>& run) {
  std::vector<double> ms;
  for (int i = 0; i < rounds; ++i) {
    QElapsedTimer t;
    t.start();
    run();
    ms.push_back(static_cast<double>(t.nsecsElapsed()) / 1e6);
  }
  std::sort(ms.begin(), ms.end());
  std::printf("%-44s best %8.2f ms  median %8.2f ms\n", what, ms.front(), ms[ms.size() / 2]);
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
  ExeDir = MORV_PROGRAM_DIR "/";
  RegisterProgramResources(QStringLiteral(MORV_PROGRAM_DIR));
  InstallFontSubstitutes();
  TopTenAddr.clear();

  const std::string reply = LargeReply();
  std::printf("records reply: %zu bytes\n", reply.size());
  TFormServerRead form;
  form.FormShow();
  Report("7 MB reply read (twice: top ten, own places)", rounds, [&] {
    bool ok = false;
    (void)ParseRecordsReply(reply, GameId, ok);
    (void)ParseRecordsReply(reply, GameId, ok);
  });
  Report("7 MB reply read and drawn by DrawPage", rounds, [&] {
    TWorldTopTenPage page;
    page.Top = ParseRecordsReply(reply, GameId, page.TopOk);
    page.Own = ParseRecordsReply(reply, GameId, page.OwnOk);
    page.CountOk = true;
    page.Count = 123456;
    page.OwnNick = Nick;
    form.DrawPage(page);
  });

  // The fit alone, as if a reply's fields had come whole.
  TWorldTopTenPage whole;
  whole.TopOk = whole.OwnOk = true;
  for (size_t i = 1; i <= 7; ++i) {
    whole.Top[i].Place = static_cast<int32_t>(i);
    whole.Top[i].Score = 9000;
    whole.Top[i].Nick = std::string(1 << 19, 'N');
    whole.Top[i].City = std::string(1 << 19, 'W');
    whole.Own[i] = whole.Top[i];
  }
  whole.OwnNick = std::string(1 << 19, 'N');
  Report("DrawPage of seven uncut 512 KB nicks and cities", rounds, [&] { form.DrawPage(whole); });

  const QString huge(1 << 20, QLatin1Char('W'));
  const QFont font = MakeFont(QStringLiteral("Times New Roman"), 20, true);
  Report("FitFont of a 1 MB text in 150 x 20", rounds, [&] { (void)FitFont(font, huge, QSize(150, 20)); });
  const QString wide(500, QLatin1Char('W'));
  Report("FitFont of a 500-character text in 150 x 20", rounds,
         [&] { (void)FitFont(font, wide, QSize(150, 20)); });
  QImage picture(630, 500, QImage::Format_RGB32);
  TCanvas canvas(&picture);
  canvas.Font.Name = QStringLiteral("Times New Roman");
  Report("FitCanvasText and TextOut of a 1 MB text", rounds, [&] {
    canvas.Font.Height = 20;
    canvas.TextOut(160, 70, FitCanvasText(canvas, huge, QRect(160, 70, 150, 20)));
  });
  return 0;
}
