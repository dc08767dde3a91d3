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
//
//   radio_sound_driver PROGRAM_FOLDER   (the folder with Morvastel.rcc and
//                                        ZorCVoice1.rcc)
//
// Each command is answered with a line "ok COMMAND [facts]" once done;
// "failed" is printed whenever the radio reports a station it cannot play.
#include <QApplication>
#include <QSocketNotifier>
#include <cstdio>
#include <string>
#include <unistd.h>

#include "base/State.h"
#include "online/RadioPlayer.h"
#include "platform/Resources.h"
#include "ui/SongAndVoice.h"

namespace {

void Say(const std::string& line) {
  std::printf("%s\n", line.c_str());
  std::fflush(stdout);
}

std::string OnOff(bool on) { return on ? "1" : "0"; }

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
  RadioStreamFailed = [] { Say("failed"); };
  Radio.Volume = 80;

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
      if (line.rfind("radio ", 0) == 0) {
        Radio.URL = line.substr(6);
        Radio.Enabled = true;
        StartRadio();
        Say("ok radio " + std::to_string(RadioStream));
      } else if (line == "off") {
        Radio.Enabled = false;
        StopRadio();
        Say("ok off");
      } else if (line == "music") {
        PrepareMusic(player);
        PlayMusic(true, player);
        Say("ok music " + OnOff(player.Playing()));
      } else if (line == "quiet") {
        PlayMusic(false, player);
        Say("ok quiet " + OnOff(player.Playing()));
      } else if (line == "say") {
        Say("ok say " + OnOff(SayCard(CardsFromAscii("As")[0], true)));
      } else if (line == "quit") {
        RadioOutput().Free();
        Say("ok quit");
        app.quit();
      }
    }
  });
  return app.exec();
}
