// The program's sound as it runs on a desktop with an audio device, for the
// test that listens on a PulseAudio sink of its own: the radio, the music
// and a spoken card, each through the program's own outputs (no recording
// one), driven by lines on standard input:
//   radio URL   the radio switched on at URL (StartRadio)
//   off         the radio switched off (StopRadio)
//   music       the song prepared and started (PrepareMusic, PlayMusic)
//   quiet       the song stopped
//   say         the ace of spades spoken, waiting for its end (SayCard)
//   quit        the sound freed (ShutdownAudio's output), then the end
// and, for the radio as the player meets it, through its icon and its
// dialog:
//   window FOLDER  the main window on the menu screen at the largest size
//                  (which shows the radio icon), its program folder
//                  FOLDER/bin/ with the radio's picture library and the
//                  station list above it; the radio's own handlers for its
//                  icon, its dialog and a station that fails; every
//                  "Attention" box is closed and printed as
//                  "told LINE1 | LINE2"
//   station URL NAME  the current station
//   silence MS     a station silent this long is given up
//   icon           a left click on the radio icon
//   dialog         a right click on it: the radio dialog, open until "close"
//   onoff          a click on the dialog's on/off picture
//   close          Escape on the dialog
//   state          "ok state RADIO ICON DIALOG": whether the radio is on,
//                  and what its icon and its dialog show ("on" or "off",
//                  "none" for a dialog not open)
//
//   radio_sound_driver PROGRAM_FOLDER   (the folder with Morvastel.rcc,
//                                        ZorCVoice1.rcc and ZorRadio02.rcc)
//
// Each command is answered with a line "ok COMMAND [facts]" once done;
// "failed" is printed whenever the radio reports a station it cannot play.
// Each command runs on its own from the event loop, so that the commands
// after one that opened a modal window run while it is open.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QSocketNotifier>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <deque>
#include <memory>
#include <string>
#include <unistd.h>

#include "base/FileIO.h"
#include "files/PlayersFile.h"
#include "files/RadioFiles.h"
#include "base/Scaling.h"
#include "base/State.h"
#include "online/Radio.h"
#include "online/RadioDialog.h"
#include "online/RadioPlayer.h"
#include "platform/ImageControl.h"
#include "platform/Resources.h"
#include "table/OpenersAndHooks.h"
#include "table/MainForm.h"
#include "shell/MainLoop.h"
#include "screens/MenuScreen.h"
#include "table/TableLayout.h"
#include "table/TablePanels.h"
#include "shell/WindowCommands.h"
#include "ui/CardDeck.h"
#include "ui/LinkMessage.h"
#include "ui/SongAndVoice.h"

namespace {

void Say(const std::string& line) {
  std::printf("%s\n", line.c_str());
  std::fflush(stdout);
}

std::string OnOff(bool on) { return on ? "1" : "0"; }

// A lamp as the pictures draw it: lit green when on, red when off.
std::string LampOf(QRgb pixel) {
  if (qGreen(pixel) > qRed(pixel)) return "on";
  return qRed(pixel) > qGreen(pixel) ? "off" : "?";
}

// The main window on the menu screen, with the radio usable.
class TWindow {
 public:
  TWindow(const QString& program, const QString& folder) {
    QDir().mkpath(folder + QStringLiteral("/bin"));
    QFile::copy(program + QStringLiteral("/ZorRadio02.rcc"), folder + QStringLiteral("/bin/ZorRadio02.rcc"));
    ExeDir = folder.toStdString() + "/bin/";
    WriteFileAtomic(folder.toStdString() + "/" + StationFileName, ExampleStationFile());
    TPlayersLines players = MakeNewPlayersFile('0', "abc");
    StampChecksum(players);
    WriteFileAtomic(ExeDir + ClubFileName, PlayersFileText(players));
    SetDefaultOptions();
    form_ = std::make_unique<TForm1>();
    ConnectMainLoop(*form_);
    form_->Timer1->SetEnabled(false);
    ConnectWindowCommands();
    WindowOpeners.RadioIcon = [](Qt::MouseButton button) { RadioIconMouseDown(button); };
    DrawRadioButtonHook = [] { DrawRadioButton(); };
    form_->show();
    WindowSize = 5;
    ApplyWindowSize(0, 0);
    ApplyCardSize();
    ApplyCardGap();
    ApplyTableColor();
    form_->ApplyClientSize();
    LayoutTable();
    SetTrickPlaces();
    DetectRadio();
    ShowMainMenu(0);
    // Every "Attention" box is read and closed as soon as it is up.
    boxes_.setInterval(5);
    QObject::connect(&boxes_, &QTimer::timeout, [] {
      for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<TFormLink*>(w); box && box->isVisible()) {
          Say("told " + LinkText1.toStdString() + " | " + LinkText2.toStdString());
          box->reject();
        }
    });
    boxes_.start();
  }
  ~TWindow() { form_.reset(); }

  bool Ready() const { return Radio.CanUse && form_->ImRadio->isVisible(); }
  TImageControl* Icon() const { return form_->ImRadio; }
  std::string State() const {
    const std::string dialog = FormRadio ? LampOf(FormRadio->Image1->Picture.pixel(104, 66)) : "none";
    return std::string(Radio.Enabled ? "on" : "off") + " " + LampOf(Icon()->Picture.pixel(37 + 104, 6 + 66)) + " " +
           dialog;
  }

 private:
  std::unique_ptr<TForm1> form_;
  QTimer boxes_;
};

}  // namespace

// Built with the leak checker, this process would end in failure for a few
// dozen bytes a stream that are not ours: Qt 6.4's FFmpeg backend does not
// free the options it hands FFmpeg with each source it opens (allocated by
// libavutil, whose frames are all the checker can see of it).
extern "C" const char* __lsan_default_suppressions() { return "leak:libavutil.so\n"; }

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc < 2) return 2;
  const QString folder = QString::fromLocal8Bit(argv[1]);
  ProgramResources = QStringLiteral(":");
  ExeDir = folder.toStdString() + "/";
  if (!RegisterProgramResources(folder)) return 2;
  TMediaPlayer player;
  std::unique_ptr<TWindow> window;
  RadioStreamFailed = [&window] {
    Say("failed");
    if (window) RadioNoConnect();
  };
  Radio.Volume = 80;

  const auto run = [&](const std::string& line) {
    const std::string word = line.substr(0, line.find(' '));
    const std::string rest = line.size() > word.size() ? line.substr(word.size() + 1) : std::string();
    if (word == "radio") {
      Radio.URL = rest;
      Radio.Enabled = true;
      StartRadio();
      Say("ok radio " + std::to_string(RadioStream));
    } else if (word == "off") {
      Radio.Enabled = false;
      StopRadio();
      Say("ok off");
    } else if (word == "music") {
      PrepareMusic(player);
      PlayMusic(true, player);
      Say("ok music " + OnOff(player.Playing()));
    } else if (word == "quiet") {
      PlayMusic(false, player);
      Say("ok quiet " + OnOff(player.Playing()));
    } else if (word == "say") {
      Say("ok say " + OnOff(SayCard(CardsFromAscii("As")[0], true)));
    } else if (word == "window") {
      window = std::make_unique<TWindow>(folder, QString::fromStdString(rest));
      Say("ok window " + OnOff(window->Ready()));
    } else if (word == "station") {
      Radio.URL = rest.substr(0, rest.find(' '));
      Radio.Name = rest.find(' ') == std::string::npos ? std::string() : rest.substr(rest.find(' ') + 1);
      Say("ok station");
    } else if (word == "silence") {
      RadioSilenceMs = std::stoi(rest);
      Say("ok silence");
    } else if (word == "icon" && window) {
      QTest::mouseClick(window->Icon(), Qt::LeftButton, {}, QPoint(110, 60));
      Say("ok icon " + OnOff(Radio.Enabled));
    } else if (word == "dialog" && window) {
      // Answered from inside: the click returns when the dialog closes.
      QTimer::singleShot(0, [] { Say("ok dialog " + OnOff(FormRadio && FormRadio->isVisible())); });
      QTest::mouseClick(window->Icon(), Qt::RightButton, {}, QPoint(110, 60));
    } else if (word == "onoff" && FormRadio) {
      QTest::mouseClick(FormRadio->Image1, Qt::LeftButton, {}, QPoint(70, 45));
      Say("ok onoff " + OnOff(Radio.Enabled));
    } else if (word == "close" && FormRadio) {
      QTest::keyClick(FormRadio, Qt::Key_Escape);
      Say("ok close");
    } else if (word == "state" && window) {
      Say("ok state " + window->State());
    } else if (word == "quit") {
      RadioOutput().Free();
      window.reset();
      Say("ok quit");
      app.quit();
    } else {
      Say("unknown " + line);
    }
  };

  std::string input;
  QSocketNotifier notifier(STDIN_FILENO, QSocketNotifier::Read);
  QObject::connect(&notifier, &QSocketNotifier::activated, [&] {
    char chunk[512];
    const ssize_t n = ::read(STDIN_FILENO, chunk, sizeof chunk);
    if (n <= 0) {
      notifier.setEnabled(false);
      app.quit();
      return;
    }
    input.append(chunk, static_cast<size_t>(n));
    for (size_t end; (end = input.find('\n')) != std::string::npos;) {
      const std::string line = input.substr(0, end);
      input.erase(0, end + 1);
      QTimer::singleShot(0, [&run, line] { run(line); });
    }
  });
  return app.exec();
}
