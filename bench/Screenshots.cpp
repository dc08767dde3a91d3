// Pictures of the running program for the README: the title screen, the menu
// screen and the table at the small window size, and every tab of the
// options dialog with the card-speed dialog, in English and in Russian. The program starts as it
// always does (main window, start-up windows, the start-up once shown) in a
// temporary copy of its folder, and a player is logged in through the real
// menu, login dialog and conventions dialog.
//
//   morv_screenshots <program folder> <output folder>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QComboBox>
#include <QTabWidget>
#include <QTimer>
#include <cstdio>

#include "app/Wiring.h"
#include "base/Random.h"
#include "base/State.h"
#include "dialogs/ConvDialog.h"
#include "dialogs/OptionsDialog.h"
#include "dialogs/SpeedDialog.h"
#include "engine/PhaseMachine.h"
#include "platform/Fonts.h"
#include "platform/Resources.h"
#include "table/FormPassword.h"
#include "table/MainForm.h"
#include "table/MenuHandlers.h"
#include "table/MenuScreen.h"
#include "table/StartUp.h"
#include "table/TitleScreen.h"
#include "table/WindowCommands.h"
#include "ui/Music.h"

namespace {

void Pump(int ms) {
  QElapsedTimer t;
  t.start();
  while (t.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

bool Save(const QString& folder, const QString& name, QWidget* window) {
  const QString path = folder + QLatin1Char('/') + name;
  if (!window->grab().save(path, "PNG")) {
    std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    return false;
  }
  std::printf("%s\n", qPrintable(path));
  return true;
}

bool Save(const QString& folder, const char* name) { return Save(folder, QLatin1String(name), Form1); }

// Acts on a modal window as soon as it is up.
void WhenShown(QWidget* window, std::function<void()> act, std::function<bool()> ready = nullptr) {
  auto* timer = new QTimer(qApp);
  timer->setInterval(20);
  QObject::connect(timer, &QTimer::timeout, timer, [timer, window, act, ready] {
    if (!window->isVisible() || (ready && !ready())) return;
    timer->stop();
    timer->deleteLater();
    act();
  });
  timer->start();
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: morv_screenshots <program folder> <output folder>\n");
    return 2;
  }
  QApplication app(argc, argv);
  const QString program = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
  const QString out = QDir(QString::fromLocal8Bit(argv[2])).absolutePath();
  QDir().mkpath(out);

  // A folder of its own, so the players file written here is not the build's.
  QTemporaryDir folder;
  for (const char* name : {"Morvastel.clb", "Morvastel.net", "Morvastel.sta"})
    QFile::copy(program + QLatin1Char('/') + QLatin1String(name), folder.path() + QLatin1Char('/') + QLatin1String(name));
  SeedRandom(20180214);
  ExeDir = folder.path().toStdString() + "/";
  if (!RegisterProgramResources(program)) {
    std::fprintf(stderr, "no Morvastel.rcc in %s\n", qPrintable(program));
    return 1;
  }
  InstallFontSubstitutes();
  InstallWindowHooks();
  InstallProgramWiring();

  TForm1 form;
  FormCreate(form);
  CreateStartUpWindows();
  form.show();
  Pump(200);
  if (FirstPaintPending != 0) return 1;
  MusicOn = 0;
  PlayMusic(false, form.MediaPlayer1);

  for (int i = 0; i < 140; ++i) TitleScreenStep(1, form);
  Pump(50);
  bool ok = Save(out, "title.png");

  LeaveTitleScreen();
  for (int i = 0; i < 3; ++i) ShowMainMenu(1);
  Pump(300);
  ok = Save(out, "menu.png") && ok;

  // The options dialog as the menu's button opens it: every tab, then the
  // speed dialog from its button; the same again in Russian, chosen in the
  // dialog's own list.
  WhenShown(FormOptions, [out, &ok] {
    static const char* const tabs[6] = {"general", "cards", "decks", "game", "fonts", "background"};
    static const char* const languages[2] = {"en", "ru"};
    for (int lang = 0; lang < 2; ++lang) {
      FormOptions->ComboBoxLan->setCurrentIndex(lang);
      FormOptions->ComboBoxLanChange();
      for (int t = 0; t < 6; ++t) {
        FormOptions->PageControl1->setCurrentIndex(t);
        Pump(100);
        ok = Save(out, QStringLiteral("options-%1-%2.png").arg(QLatin1String(tabs[t]), QLatin1String(languages[lang])),
                  FormOptions) && ok;
      }
      FormOptions->PageControl1->setCurrentIndex(0);
      WhenShown(FormSpeed, [out, &ok, lang] {
        Pump(100);
        ok = Save(out, QStringLiteral("speed-%1.png").arg(QLatin1String(languages[lang])), FormSpeed) && ok;
        FormSpeed->close();
      });
      FormOptions->Button3->click();
    }
    FormOptions->ComboBoxLan->setCurrentIndex(0);
    FormOptions->ComboBoxLanChange();
    FormOptions->Button1->click();
  });
  Button10Click();
  Pump(100);

  WhenShown(FormPassword, [] {
    FormPassword->Edit1->setText(QStringLiteral("Anna"));
    FormPassword->Edit2->setText(QStringLiteral("abc"));
    FormPassword->Edit3->setText(QStringLiteral("abc"));
    FormPassword->AcceptLogin();
  });
  // The player sees the dialog (it fills itself when painted) and closes it.
  WhenShown(FormConv, [] { FormConv->close(); }, [] { return !ConvFillForm; });
  NewPlayerClick();
  Pump(100);
  ActionButtonClick();  // "To Begin": the bidding opens
  Pump(100);
  ok = Save(out, "table.png") && ok;
  return ok ? 0 : 1;
}
