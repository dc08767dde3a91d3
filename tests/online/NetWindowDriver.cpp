// One copy of the program with its main window, in a process of its own,
// for the tests of network play at the window and of the program's end:
// the program's own wiring, windows, start-up and message loop, and its
// end once the main window has closed, as the program runs them (only its
// folder is a temporary one, with the player's row in its network players
// file). Its player leaves the title, logs in by his row and answers every
// window as it comes up, each once and only while it is the one shown:
//
//   net_window_driver host PLAYERS NAME  creates the game on a free port of
//                                        127.0.0.1, prints "PORT n" while
//                                        its wait dialog waits and presses
//                                        Ok once PLAYERS - 1 clients joined
//   net_window_driver client PORT NAME   joins the game at 127.0.0.1:PORT
//   net_window_driver start ADDRESSES NAME
//                                        only starts: the service addresses
//                                        file holds the lines of ADDRESSES
//                                        (separated by "|"), and the player
//                                        stays on the title
//
// and then does what the lines on its standard input say, each once no
// modal window is open:
//   say TEXT   types TEXT into the chat line, key by key, and presses Enter
//   close      closes the main window, as with its close button
// Every web request of the program waits far above need: only its answer
// or the program's end ends it.
//
// Every line it prints is one fact for the test:
//   PORT n      the host listens (its wait dialog is up)
//   TABLE       the series' first deal is on the table
//   STARTED     (start) the start-up has run, the title is shown
//   SAID TEXT   the line went out
//   BID         its bidding dialog opened; the player presses its first
//               button that may be pressed (pass, while he bids)
//   ASK text    a question, answered Yes; BOX text a message box, closed
//               with its button; LINK text an "Attention" box, closed
//   MODAL name  a modal window it does not know, left as it is
//   END         the message loop has ended
//   THREADS ... once the application object is gone: the names of the
//               threads still running beside the main one (none: "THREADS",
//               as soon as those waited for have left the system's list)
// Every message of Qt's (a warning above all) goes to the standard error as
// "QT type: text", also at the very end of the program.
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>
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
#include "platform/Http.h"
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

// What the copy is to do: host or join a game, or only start.
enum class TRole { Host, Client, Start };

// The player: looks at the screen every few milliseconds and answers what
// he finds. What he does that may open a modal window runs as an event of
// its own, so that he goes on looking while it is open; it is done only if
// its window is still the one shown when it runs. Each window shown is
// answered once: again only once it has been hidden and shown anew.
class TPlayer : public QObject {
 public:
  TPlayer(TRole role, int players, quint16 port) : Role(role), Host(role == TRole::Host), Players(players), Port(port) {
    connect(&Look, &QTimer::timeout, this, [this] { LookAtScreen(); });
    Look.start(5);
  }

 protected:
  // A window answered is answered again only once it has been hidden.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Hide) Forget(static_cast<QWidget*>(watched));
    return QObject::eventFilter(watched, event);
  }

 private:
  void Later(std::function<void()> act) { QTimer::singleShot(0, this, std::move(act)); }

  bool IsAnswered(QWidget* window) const {
    return std::any_of(Answered.begin(), Answered.end(), [window](const QPointer<QWidget>& w) { return w == window; });
  }
  void Forget(QWidget* window) {
    std::erase_if(Answered, [window](const QPointer<QWidget>& w) { return w.isNull() || w == window; });
    window->removeEventFilter(this);
  }
  // The window counts as answered from now on; act runs as an event of its
  // own, and only while window is still the one shown (visible, the active
  // modal window). A window that another one covers by then is answered
  // afresh once it is the one shown again; one that has gone is not.
  void AnswerLater(QWidget* window, std::function<void()> act) {
    Answered.emplace_back(window);
    window->installEventFilter(this);
    Later([this, window = QPointer<QWidget>(window), act = std::move(act)] {
      if (!window || !window->isVisible()) return;
      if (QApplication::activeModalWidget() != window) {
        Forget(window);
        return;
      }
      act();
    });
  }

  void LookAtScreen() {
    if (QWidget* modal = QApplication::activeModalWidget()) {
      if (!IsAnswered(modal)) Answer(modal);
      return;
    }
    if (!Form1 || !Form1->isVisible() || FirstPaintPending != 0) return;
    if (Role == TRole::Start) {
      if (!Ready) {
        Ready = true;
        Say("STARTED");
      }
      TakeCommand();
      return;
    }
    if (TitleMode != 0) {
      if (!TitleEnding()) QTest::mouseClick(Form1->Image1, Qt::LeftButton);
      return;
    }
    if (MenuMode != 0 && !LoggingIn) {
      LoggingIn = true;
      Later([this] {
        // Only from the menu itself: a window that came up meanwhile is
        // answered first, and the login is tried again after it.
        if (MenuMode == 0 || QApplication::activeModalWidget()) {
          LoggingIn = false;
          return;
        }
        PlayerSlotClick(1);
      });
      return;
    }
    if (!Ready && GameState().GameOn && GameState().Phase != PhaseNone) {
      Ready = true;
      Say("TABLE");
    }
    if (Ready) TakeCommand();
  }

  void Answer(QWidget* modal) {
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
      QAbstractButton* yes = box->button(QMessageBox::Yes);
      Say((yes ? "ASK " : "BOX ") + box->text().simplified().toStdString());
      QAbstractButton* press = yes ? yes : box->buttons().value(0);
      AnswerLater(box, [press = QPointer<QAbstractButton>(press)] {
        if (press) QTest::mouseClick(press, Qt::LeftButton);
      });
    } else if (auto* link = qobject_cast<TFormLink*>(modal)) {
      Say("LINK " + LinkText1.simplified().toStdString());
      AnswerLater(link, [link] { QTest::mouseClick(link->Button1, Qt::LeftButton); });
    } else if (modal == FormConv) {
      AnswerLater(modal, [] { QTest::mouseClick(FormConv->Button1, Qt::LeftButton); });
    } else if (modal == FormPassword) {
      TFormPassword& p = *FormPassword;
      p.RadioGroup1->SetItemIndex(Host ? 0 : 1);
      if (!Host) p.Edit4->setText(QStringLiteral("127.0.0.1"));
      p.Edit2->setText(QStringLiteral("pw"));
      p.Edit5->setText(QString::number(Host ? 4000 : Port));
      AnswerLater(modal, [] { FormPassword->AcceptLogin(); });
    } else if (modal == FormWait) {
      if (Host && !Listening) {
        Listening = true;
        Say("PORT " + std::to_string(NetSockets->ListeningPort()));
      }
      if (Host && FormWait->Button1->isEnabled() && NetPeers() + 2 >= Players)
        AnswerLater(modal, [] { QTest::mouseClick(FormWait->Button1, Qt::LeftButton); });
    } else if (modal == FormTorg) {
      Say("BID");
      AnswerLater(modal, [] {
        for (int code = 0; code <= 26; ++code)
          if (FormTorg->BitBtn(code)->isEnabled()) {
            QTest::mouseClick(FormTorg->BitBtn(code), Qt::LeftButton);
            return;
          }
      });
    } else {
      Answered.emplace_back(modal);
      modal->installEventFilter(this);
      Say("MODAL " + std::string(modal->metaObject()->className()));
    }
  }

  // The next command, once its line is whole: one a look, so that the next
  // waits for the screen to answer.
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
      Commands.push_back(Line);
      Line.clear();
      break;
    }
    if (Commands.empty()) return;
    const std::string command = Commands.front();
    Commands.pop_front();
    Do(command);
  }

  void Do(const std::string& command) {
    if (command.rfind("say ", 0) == 0) {
      const QString text = QString::fromStdString(command.substr(4));
      Form1->Edit1->setFocus();
      QTest::keyClicks(Form1->Edit1, text);
      QTest::keyClick(Form1->Edit1, Qt::Key_Return);
      Say("SAID " + command.substr(4));
    } else if (command == "close") {
      Later([this, command] {
        // From the screen the command was taken on: a window that came up
        // meanwhile is answered first, and the command waits for its end.
        if (QApplication::activeModalWidget()) {
          Commands.push_front(command);
          return;
        }
        if (Form1) Form1->close();
      });
    }
  }

  TRole Role;
  bool Host;
  int Players;
  quint16 Port;
  QTimer Look;
  std::vector<QPointer<QWidget>> Answered;  // the windows answered while shown
  bool LoggingIn = false;
  bool Listening = false;
  bool Ready = false;  // the table (host, client) or the title (start) is shown
  bool InputEnded = false;
  std::string Line;
  std::deque<std::string> Commands;  // taken, not yet done
};

// The names of this process's threads other than the calling one.
std::vector<std::string> OtherThreads() {
  std::vector<std::string> names;
  const std::string self = std::to_string(::gettid());
  for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
    if (task.path().filename() == self) continue;
    std::ifstream comm(task.path() / "comm");
    std::string name;
    std::getline(comm, name);
    names.push_back(name.empty() ? "?" : name);
  }
  return names;
}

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
  if (argc < 4) return 64;
  const std::string roleName = argv[1];
  const TRole role = roleName == "host" ? TRole::Host : roleName == "start" ? TRole::Start : TRole::Client;
  const AnsiText name = argv[3];
  const int players = role == TRole::Host ? std::atoi(argv[2]) : 0;
  const quint16 port = role == TRole::Client ? static_cast<quint16>(std::atoi(argv[2])) : 0;
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("morv-window-" + std::to_string(::getpid()));
  int code = 0;
  {
    QApplication app(argc, argv);
    // The folder above the program's holds nothing of another program.
    if (!MakeProgramFolder(dir / "bin", name)) return 67;
    if (role == TRole::Start) {
      std::string lines = argv[2];
      std::replace(lines.begin(), lines.end(), '|', '\n');
      if (!WriteFileAtomic(ExeDir + ServiceAddressesFileName, lines + "\n")) return 67;
    }
    NetListenAddress = QHostAddress(QHostAddress::LocalHost);
    NetListenOnFreePort = true;
    // A web request, and a wait for one, lasts far longer than a test: only
    // its answer or the program's end ends it.
    HttpTimeoutTestMs = 600000;
    HttpTimeoutLimitMs = 600000;
    InstallProgramWiring();
    // The program's window and loop, on the generated resources.
    SeedRandomFromClock();
    RegisterProgramResources(QStringLiteral(MORV_PROGRAM_DIR));
    QObject::connect(&app, &QCoreApplication::aboutToQuit, [] { Say("END"); });
    TPlayer player(role, players, port);
    code = RunWindowAndLoop();
  }
  // A thread that was waited for may take a moment more to leave the
  // system's list; one that still runs never does (the limit only ends the
  // look for it).
  std::vector<std::string> left = OtherThreads();
  for (int look = 0; look < 6000 && !left.empty(); ++look) {
    ::usleep(10000);
    left = OtherThreads();
  }
  std::string threads = "THREADS";
  for (const std::string& thread : left) threads += " " + thread;
  Say(threads);
  std::filesystem::remove_all(dir);
  return code;
}
