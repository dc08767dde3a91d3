// netwaits [ROUNDS]: what a player of a network game waits for, measured
// from outside with real sockets on 127.0.0.1.
//  - Leaving: a host of this program with two clients that follow the
//    protocol on plain sockets and never close their ends leaves the game
//    (ROUNDS / 4 times, at least 3); the longest pause of its window (the
//    gap between two turns of a 1 ms timer) from just before it leaves
//    until 2.5 s after; and, to compare, the same while it stays.
//  - A text in doubt: player 3, a plain socket, writes "yes", "ok a" or
//    "no s" (ROUNDS texts, 24 by default), each of whose ends could begin
//    what comes next; the time from its write until the host shows it, and
//    until player 2, a copy of this program in a process of its own, shows
//    the text the host passed on.
// Prints p50 / p99 / max in ms and the machine's load before and after.
// "netwaits client PORT" is that player 2.
#include <QApplication>
#include <QHostAddress>
#include <QProcess>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "base/State.h"
#include "bench/NetBench.h"
#include "deal/TablePort.h"
#include "netplay/NetGame.h"
#include "protocol/ChatMessages.h"
#include "protocol/JoinMessages.h"
#include "protocol/PeerSend.h"
#include "rules/NetRoles.h"

namespace {

using TClock = std::chrono::steady_clock;

// The steady clock is the system's monotonic one, the same in every process.
long long NowNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(TClock::now().time_since_epoch()).count();
}

double MsSince(long long ns, long long from) { return static_cast<double>(ns - from) / 1e6; }

// Turns the loop until done, or gives up after ms.
bool TurnUntil(const std::function<bool()>& done, int ms = 120000) {
  const auto end = TClock::now() + std::chrono::milliseconds(ms);
  while (!done()) {
    if (TClock::now() > end) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
  }
  return true;
}

// The chat lines a copy shows, with when.
class TChatPort : public TSilentTablePort {
 public:
  std::function<void(Byte source, const UText& text)> Shown;
  void AddMessageLine(Byte source, const UText& text) override {
    if (Shown) Shown(source, text);
  }
};

// Player 2: prints "READY" once player 3 has joined too, and
// "SHOWN ns writer text" for each line it shows; ends with its connection.
int RunClient(quint16 port) {
  NetGame = 1;
  NetRole() = 2;
  NetStage() = 1;
  PlayerName() = "Anna";
  TChatPort table;
  table.Shown = [](Byte source, const UText& text) {
    std::printf("SHOWN %lld %d %s\n", NowNs(), source, text.c_str());
    std::fflush(stdout);
  };
  SetTablePort(&table);
  TNetGame net;
  SetPeerTransport(&net);
  net.Events.WaitChanged = [] {
    if (NetPeers() != 1) return;
    std::printf("READY\n");
    std::fflush(stdout);
  };
  net.Events.ConnectionEnded = [] { QApplication::exit(0); };
  net.Join(QStringLiteral("127.0.0.1"), port);
  const int code = QApplication::exec();
  SetPeerTransport(nullptr);
  SetTablePort(nullptr);
  return code;
}

void HostOpens(TNetGame& net) {
  NetGame = 1;
  NetRole() = 1;
  NetStage() = 1;
  NetPeers() = -1;
  PlayerName() = "Host";
  net.MainLoopLevel = 0;  // the loop is turned here, not under exec
  net.OpenHost(QHostAddress::LocalHost, 0);
}

// The window's longest pause while a host of two clients that never close
// leaves (or, for comparison, stays), in ms.
double LongestPause(bool leave) {
  TNetGame net;
  SetPeerTransport(&net);
  HostOpens(net);
  TPlainClient anna, boris;
  anna.Connect(net.ListeningPort());
  anna.Write(JoinRequest(GameId, "Anna"));
  TurnUntil([] { return NetPeers() == 0; });
  boris.Connect(net.ListeningPort());
  boris.Write(JoinRequest(GameId, "Boris"));
  TurnUntil([] { return NetPeers() == 1; });
  net.SendChat("ciao");

  long long last = NowNs();
  double longest = 0;
  auto turn = [&] {
    const long long now = NowNs();
    longest = std::max(longest, MsSince(now, last));
    last = now;
  };
  QTimer tick;
  QObject::connect(&tick, &QTimer::timeout, turn);
  tick.start(1);
  const auto settle = TClock::now() + std::chrono::milliseconds(50);
  TurnUntil([&] { return TClock::now() > settle; });
  longest = 0;
  turn();
  if (leave) net.Close();
  turn();
  const auto end = TClock::now() + std::chrono::milliseconds(2500);
  TurnUntil([&] { return TClock::now() > end; });
  SetPeerTransport(nullptr);
  return longest;
}

struct TChatFigures {
  std::vector<double> AtHost, AtThird;
  bool Ok = false;
};

TChatFigures ChatPath(int rounds, const char* self) {
  TChatFigures figures;
  TNetGame net;
  SetPeerTransport(&net);
  HostOpens(net);
  long long shownAtHost = 0;
  int hostLines = 0;
  TChatPort table;
  table.Shown = [&](Byte, const UText&) {
    shownAtHost = NowNs();
    ++hostLines;
  };
  SetTablePort(&table);

  QProcess anna;
  QByteArray out;
  QObject::connect(&anna, &QProcess::readyReadStandardOutput, [&] { out += anna.readAllStandardOutput(); });
  anna.start(QString::fromLocal8Bit(self), {"client", QString::number(net.ListeningPort())});
  TPlainClient boris;
  auto lines = [&out](const char* start) {
    std::vector<std::string> found;
    std::istringstream in(out.toStdString());
    for (std::string line; std::getline(in, line);)
      if (line.rfind(start, 0) == 0) found.push_back(line);
    return found;
  };
  const bool joined =
      TurnUntil([] { return NetPeers() == 0; }) && boris.Connect(net.ListeningPort()) &&
      boris.Write(JoinRequest(GameId, "Boris")) && TurnUntil([] { return NetPeers() == 1; }) &&
      TurnUntil([&] { return !lines("READY").empty(); });
  const AnsiText texts[] = {"yes", "ok a", "no s"};
  for (int k = 0; joined && k < rounds; ++k) {
    const long long start = NowNs();
    boris.Write("s3" + texts[k % 3]);
    if (!TurnUntil([&] { return hostLines == k + 1; }) ||
        !TurnUntil([&] { return static_cast<int>(lines("SHOWN ").size()) == k + 1; }))
      break;
    std::istringstream shown(lines("SHOWN ")[static_cast<std::size_t>(k)].substr(6));
    long long at = 0;
    shown >> at;
    figures.AtHost.push_back(MsSince(shownAtHost, start));
    figures.AtThird.push_back(MsSince(at, start));
  }
  figures.Ok = static_cast<int>(figures.AtThird.size()) == rounds;
  net.Close();
  TurnUntil([&] { return anna.state() == QProcess::NotRunning; }, 10000);
  if (anna.state() != QProcess::NotRunning) anna.kill();
  anna.waitForFinished(5000);
  SetPeerTransport(nullptr);
  SetTablePort(nullptr);
  return figures;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  if (argc > 2 && std::string(argv[1]) == "client") return RunClient(static_cast<quint16>(std::atoi(argv[2])));
  SoundOn = 0;
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 24;
  const std::string loadBefore = LoadAverage();

  std::vector<double> pauses, idle;
  for (int k = 0; k < std::max(3, rounds / 4); ++k) {
    pauses.push_back(LongestPause(true));
    idle.push_back(LongestPause(false));
  }
  const TChatFigures chat = ChatPath(rounds, argv[0]);
  if (!chat.Ok) {
    std::fprintf(stderr, "player 2 did not show every text\n");
    return 3;
  }
  std::printf("load average before %s, after %s\n", loadBefore.c_str(), LoadAverage().c_str());
  PrintFigures("window pause, leaving", pauses, "leaves");
  PrintFigures("window pause, staying", idle, "runs");
  PrintFigures("text in doubt, host", chat.AtHost, "texts");
  PrintFigures("text in doubt, third", chat.AtThird, "texts");
  return 0;
}
