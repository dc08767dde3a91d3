// One copy of the program with its main window, in a process of its own,
// for the tests of network play at the window: the program's own wiring,
// windows, start-up and message loop, and its end once the main window has
// closed, as the program runs them (only its folder is a temporary one, with
// the player's row in its network players file). Its player leaves the
// title, logs in by his row and answers every window as it comes up:
//
//   net_window_driver host PLAYERS NAME  creates the game on a free port of
//                                        127.0.0.1, prints "PORT n" while
//                                        its wait dialog waits and presses
//                                        Ok once PLAYERS - 1 clients joined
//   net_window_driver client PORT NAME   joins the game at 127.0.0.1:PORT
//
// and then does what the lines on its standard input say, each once no
// modal window is open:
//   say TEXT   types TEXT into the chat line, key by key, and presses Enter
//   close      closes the main window, as with its close button
//
// Every line it prints is one fact for the test:
//   PORT n      the host listens (its wait dialog is up)
//   TABLE       the series' first deal is on the table
//   SAID TEXT   the line went out
//   BID         its bidding dialog opened; the player presses its first
//               button that may be pressed (pass, while he bids)
//   ASK text    a question, answered Yes; BOX text a message box, closed
//               with its button; LINK text an "Attention" box, closed
//   MODAL name  a modal window it does not know, left as it is
//   END         the message loop has ended
// Every message of Qt's (a warning above all) goes to the standard error as
// "QT type: text", also at the very end of the program.
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <filesystem>
#include <string>
#include <poll.h>
#include <unistd.h>

#include "app/Wiring.h"
#include "base/FileIO.h"
#include "base/Random.h"
#include "base/State.h"
#include "dialogs/ConvDialog.h"
#include "files/PlayersFile.h"
#include "files/Settings.h"
#include "netplay/FormWait.h"
#include "netplay/NetGame.h"
#include "netplay/NetWindow.h"
#include "platform/RadioGroup.h"
#include "platform/Resources.h"
#include "rules/GameState.h"
#include "rules/StatFile.h"
#include "screens/FormPassword.h"
#include "shell/MenuHandlers.h"
#include "shell/StartUp.h"
#include "table/BiddingDialog.h"
#include "table/MainForm.h"
#include "ui/LinkMessage.h"

namespace {

void Say(const std::string& line) {
  std::printf("%s\n", line.c_str());
  std::fflush(stdout);
}

void PrintQtMessage(QtMsgType type, const QMessageLogContext&, const QString& text) {
  static const char* const names[] = {"debug", "warning", "critical", "fatal", "info"};
  const int at = static_cast<int>(type);
  std::fprintf(stderr, "QT %s: %s\n", at >= 0 && at < 5 ? names[at] : "other", text.toLocal8Bit().constData());
  std::fflush(stderr);
}

// The player: looks at the screen every few milliseconds and answers what
// he finds. What he does that may open a modal window runs as an event of
// its own, so that he goes on looking while it is open.
class TPlayer : public QObject {
 public:
  TPlayer(bool host, int players, quint16 port) : Host(host), Players(players), Port(port) {
    connect(&Look, &QTimer::timeout, this, [this] { LookAtScreen(); });
    Look.start(5);
  }

 private:
  void Later(std::function<void()> act) { QTimer::singleShot(0, this, std::move(act)); }

  void LookAtScreen() {
    if (QWidget* modal = QApplication::activeModalWidget()) {
      Answer(modal);
      return;
    }
    if (!Form1 || !Form1->isVisible() || FirstPaintPending != 0) return;
    if (TitleMode != 0) {
      if (!TitleEnding()) QTest::mouseClick(Form1->Image1, Qt::LeftButton);
      return;
    }
    if (MenuMode != 0 && !LoggingIn) {
      LoggingIn = true;
      Later([] { PlayerSlotClick(1); });
      return;
    }
    if (!Dealt && GameState().GameOn && GameState().Phase != PhaseNone) {
      Dealt = true;
      Say("TABLE");
    }
    if (Dealt) TakeCommand();
  }

  void Answer(QWidget* modal) {
    if (modal == Answered) return;
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
      Answered = modal;
      QAbstractButton* yes = box->button(QMessageBox::Yes);
      Say((yes ? "ASK " : "BOX ") + box->text().simplified().toStdString());
      QAbstractButton* press = yes ? yes : box->buttons().value(0);
      Later([press = QPointer<QAbstractButton>(press)] {
        if (press) QTest::mouseClick(press, Qt::LeftButton);
      });
    } else if (auto* link = qobject_cast<TFormLink*>(modal)) {
      Answered = modal;
      Say("LINK " + LinkText1.simplified().toStdString());
      Later([link = QPointer<TFormLink>(link)] {
        if (link) QTest::mouseClick(link->Button1, Qt::LeftButton);
      });
    } else if (modal == FormConv) {
      Answered = modal;
      Later([] { QTest::mouseClick(FormConv->Button1, Qt::LeftButton); });
    } else if (modal == FormPassword) {
      Answered = modal;
      TFormPassword& p = *FormPassword;
      p.RadioGroup1->SetItemIndex(Host ? 0 : 1);
      if (!Host) p.Edit4->setText(QStringLiteral("127.0.0.1"));
      p.Edit2->setText(QStringLiteral("pw"));
      p.Edit5->setText(QString::number(Host ? 4000 : Port));
      Later([] { FormPassword->AcceptLogin(); });
    } else if (modal == FormWait) {
      if (Host && !Listening) {
        Listening = true;
        Say("PORT " + std::to_string(NetSockets->ListeningPort()));
      }
      if (Host && FormWait->Button1->isEnabled() && NetPeers() + 2 >= Players) {
        Answered = modal;
        Later([] { QTest::mouseClick(FormWait->Button1, Qt::LeftButton); });
      }
    } else if (modal == FormTorg) {
      Answered = modal;
      Say("BID");
      Later([] {
        if (!FormTorg) return;
        for (int code = 0; code <= 26; ++code)
          if (FormTorg->BitBtn(code)->isEnabled()) {
            QTest::mouseClick(FormTorg->BitBtn(code), Qt::LeftButton);
            return;
          }
      });
    } else {
      Answered = modal;
      Say("MODAL " + std::string(modal->metaObject()->className()));
    }
  }

  // A line of the standard input, when one is whole.
  void TakeCommand() {
    pollfd in{0, POLLIN, 0};
    char c = 0;
    while (!InputEnded && ::poll(&in, 1, 0) > 0) {
      if (::read(0, &c, 1) != 1) {
        InputEnded = true;
        break;
      }
      if (c != '\n') {
        Line += c;
        continue;
      }
      const std::string command = Line;
      Line.clear();
      Do(command);
      return;  // one command a look: the next waits for the screen to answer
    }
  }

  void Do(const std::string& command) {
    if (command.rfind("say ", 0) == 0) {
      const QString text = QString::fromStdString(command.substr(4));
      Form1->Edit1->setFocus();
      QTest::keyClicks(Form1->Edit1, text);
      QTest::keyClick(Form1->Edit1, Qt::Key_Return);
      Say("SAID " + command.substr(4));
    } else if (command == "close") {
      Later([] {
        if (Form1) Form1->close();
      });
    }
  }

  bool Host;
  int Players;
  quint16 Port;
  QTimer Look;
  QPointer<QWidget> Answered;  // the modal window answered last
  bool LoggingIn = false;
  bool Listening = false;
  bool Dealt = false;
  bool InputEnded = false;
  std::string Line;
};

// The program folder: the players files (the player's row in the network
// one), the statistics file and the settings of a network player, without
// sound or music.
bool MakeProgramFolder(const std::filesystem::path& folder, const AnsiText& name) {
  std::filesystem::create_directories(folder);
  ExeDir = folder.string() + "/";
  TPlayersLines club = MakeNewPlayersFile('0', "abc");
  StampChecksum(club);
  TPlayersLines net = club;
  net[1] = MakePlayerLine(name, 0, 0, 0, EncodePassword("pw"), AnsiText(20, '0'));
  StampChecksum(net);
  if (!WriteFileAtomic(ExeDir + ClubFileName, PlayersFileText(club))) return false;
  if (!WriteFileAtomic(ExeDir + NetPlayersFileName, PlayersFileText(net))) return false;
  if (!WriteFileAtomic(ExeDir + StatFileName, StatFileText(TStatValues{}))) return false;
  SetDefaultOptions();
  NetGame = 1;
  SoundOn = 0;
  MusicOn = 0;
  SaveOptions();
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  qInstallMessageHandler(PrintQtMessage);
  QApplication app(argc, argv);
  if (argc < 4) return 64;
  const bool host = std::string(argv[1]) == "host";
  const AnsiText name = argv[3];
  const int players = host ? std::atoi(argv[2]) : 0;
  const quint16 port = host ? 0 : static_cast<quint16>(std::atoi(argv[2]));
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("morv-window-" + std::to_string(::getpid()));
  // The folder above the program's holds nothing of another program.
  if (!MakeProgramFolder(dir / "bin", name)) return 67;
  NetListenAddress = QHostAddress(QHostAddress::LocalHost);
  NetListenOnFreePort = true;
  InstallProgramWiring();
  // The program's window and loop, on the generated resources.
  SeedRandomFromClock();
  RegisterProgramResources(QStringLiteral(MORV_PROGRAM_DIR));
  QObject::connect(&app, &QCoreApplication::aboutToQuit, [] { Say("END"); });
  int code = 0;
  {
    TPlayer player(host, players, port);
    code = RunWindowAndLoop();
  }
  std::filesystem::remove_all(dir);
  return code;
}
