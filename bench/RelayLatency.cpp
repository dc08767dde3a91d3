// relaylatency [ROUNDS [SPEED]]: how long the host of a three-handed game
// takes to pass a client's card on to the other client, message in to
// message out. Two clients that follow the protocol (plain sockets, on a
// thread of their own) join a host of this program on 127.0.0.1; player 2
// plays a card, and the time runs from its write until player 3 has read
// the host's relay. ROUNDS cards each (200) with the host idle, with the
// host animating (a card's flight across the table at card speed SPEED,
// the setting's default 4, paced as on the table but drawn on no window,
// one flight after another until the relay is out) and with a modal window
// open on the host; the host applies each card once it is free again.
// Prints p50 / p99 / max in ms of each, the machine's load average before
// and after, and how long the host's flights took.
#include <QApplication>
#include <QDialog>
#include <QHostAddress>
#include <QTimer>
#include <algorithm>
#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <string>
#include <sys/socket.h>
#include <random>
#include <thread>
#include <unistd.h>
#include <vector>

#include "base/Scaling.h"
#include "bench/NetBench.h"
#include "base/State.h"
#include "deal/NewDeal.h"
#include "deal/TablePort.h"
#include "netplay/NetGame.h"
#include "protocol/DealMessage.h"
#include "protocol/GameMessages.h"
#include "protocol/JoinMessages.h"
#include "protocol/PeerReceive.h"
#include "protocol/PeerSend.h"
#include "rules/GameState.h"
#include "table/CardFlight.h"
#include "table/TableLayout.h"
#include "table/WindowTablePort.h"
#include "tests/online/HostLeadPosition.h"

namespace {

using TClock = std::chrono::steady_clock;

// The table's card flight, without a window to show it on.
class TFlightPort : public TSilentTablePort {
 public:
  double FlightMs = 0;
  int Flights = 0;
  void AnimateCardMove(TFlightPoint from, TFlightPoint to, TStr2 card, bool flush) override {
    const auto start = TClock::now();
    const QPoint a = FlightPointPixels(from), b = FlightPointPixels(to);
    ::AnimateCardMove(a.x(), a.y(), b.x(), b.y(), card, flush);
    FlightMs += std::chrono::duration<double, std::milli>(TClock::now() - start).count();
    ++Flights;
  }
};

// What the host is doing when a client's card comes.
enum class TBusy { Idle, Animating, Modal };
constexpr TBusy Busies[] = {TBusy::Idle, TBusy::Animating, TBusy::Modal};
const char* BusyName(TBusy b) {
  return b == TBusy::Idle ? "card, host idle" : b == TBusy::Animating ? "card, host animating" : "card, modal open";
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  app.setQuitOnLastWindowClosed(false);  // the modal window is not the program
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;
  CardSpeed = static_cast<Byte>(argc > 2 ? std::clamp(std::atoi(argv[2]), 1, 6) : CardSpeed);
  const std::string loadBefore = LoadAverage();

  WindowSize = 1;
  ApplyWindowSize(0, 0);
  ApplyCardSize();
  ApplyCardGap();
  ComputeTableLayout();
  SetTrickPlaces();
  SoundOn = 0;
  FlyCards = 1;
  NetGame = 1;
  NetRole() = 1;
  NetStage() = 1;
  NetPeers() = -1;
  PlayerName() = "Host";

  TFlightPort port;
  SetTablePort(&port);
  TNetGame net;
  SetPeerTransport(&net);
  if (!net.OpenHost(QHostAddress::LocalHost, 0)) return 1;
  const quint16 port0 = net.ListeningPort();

  // Host and clients take turns: the host sets the position and gets busy
  // (or not), a client plays into it, and once player 3 has the relay the
  // host stops being busy, applies the card and puts the position back.
  std::atomic<int> positionsSet{0};
  std::atomic<int> relaysSeen{0};
  TGameState lead;
  int served = 0;
  bool dealt = false;
  auto busyOf = [rounds](int k) { return Busies[std::min(k / rounds, 2)]; };
  auto serve = [&] {
    GameState() = lead;
    const int k = served;
    if (k >= 3 * rounds) {
      ++positionsSet;
      return;
    }
    switch (busyOf(k)) {
      case TBusy::Idle:
        ++positionsSet;
        break;
      case TBusy::Animating: {
        // A long flight across the table; the card comes while it runs.
        ++positionsSet;
        while (relaysSeen.load() <= k)
          port.AnimateCardMove({TFlightPoint::HandMiddle, 1}, {TFlightPoint::HandMiddle, 2}, TStr2("00"), true);
        break;
      }
      case TBusy::Modal: {
        QDialog about;
        about.setModal(true);
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, &about, [&] {
          if (relaysSeen.load() > k) about.accept();
        });
        watch.start(1);
        QTimer::singleShot(0, &about, [&] { ++positionsSet; });
        about.exec();
        break;
      }
    }
  };
  net.Events.WaitChanged = [&] {
    if (NetPeers() != 1 || dealt) return;
    dealt = true;
    QTimer::singleShot(0, [&] {
      MenuMode = 0;
      NewDeal(false);
      HostAwaitsPlayerTwosLead();
      lead = GameState();
      FlyCards = 0;  // the host's own flights are the long ones of the rounds
      serve();
    });
  };
  net.Events.Received = [&](const AnsiText&, const TReceiveResult& r) {
    if (!r.Rejected.empty()) {
      std::fprintf(stderr, "rejected: %s\n", r.Rejected.front().c_str());
      QApplication::exit(2);
      return;
    }
    ++served;
    QTimer::singleShot(0, serve);
  };

  std::vector<std::vector<double>> figures(3);
  bool clientsOk = false;
  std::thread clients([&] {
    TPlainClient two, three;
    // Anna is player 2 before Boris asks to join; then the deal comes.
    const bool joined =
        two.Connect(port0) && two.Write(JoinRequest(GameId, "Anna")) && !two.Read(JoinReplyLength).empty() &&
        three.Connect(port0) && three.Write(JoinRequest(GameId, "Boris")) &&
        !three.Read(JoinReplyLength).empty() && !two.Read(PeerJoinedLength).empty() &&
        !two.Read(DealMessageLength).empty() && !three.Read(DealMessageLength).empty();
    if (joined) {
      const AnsiText card = CardMessage(1, 2);
      std::mt19937 rng(7);
      for (int k = 0; k < 3 * rounds; ++k) {
        while (positionsSet.load() <= k) std::this_thread::sleep_for(std::chrono::microseconds(200));
        // The card comes at any moment of the host's flights, not just as
        // the first begins.
        if (busyOf(k) == TBusy::Animating) std::this_thread::sleep_for(std::chrono::microseconds(rng() % 150000));
        const auto start = TClock::now();
        if (!two.Write(card) || three.Read(GameMessageLength) != card) break;
        figures[static_cast<std::size_t>(k / rounds)].push_back(
            std::chrono::duration<double, std::milli>(TClock::now() - start).count());
        ++relaysSeen;
      }
      clientsOk = static_cast<int>(figures[2].size()) == rounds;
      // The host is done once it has put the last position back.
      while (positionsSet.load() <= 3 * rounds) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    QMetaObject::invokeMethod(&app, [] { QApplication::exit(0); }, Qt::QueuedConnection);
  });
  const int code = app.exec();
  clients.join();
  SetPeerTransport(nullptr);
  SetTablePort(nullptr);
  if (code != 0 || !clientsOk) {
    std::fprintf(stderr, "the clients did not get every relay\n");
    return code != 0 ? code : 3;
  }
  std::printf("card speed %d, load average before %s, after %s\n", CardSpeed, loadBefore.c_str(),
              LoadAverage().c_str());
  for (TBusy b : Busies) PrintFigures(BusyName(b), figures[static_cast<std::size_t>(b)]);
  std::printf("%-22s mean %6.2f ms\n", "the host's flight", port.Flights ? port.FlightMs / port.Flights : 0.0);
  return 0;
}
