// relaylatency [ROUNDS [SPEED]]: how long the host of a three-handed game
// takes to pass a client's card on to the other client, message in to
// message out. Two clients that follow the protocol (plain sockets, on a
// thread of their own) join a host of this program on 127.0.0.1; player 2
// plays a card, and the time runs from its write until player 3 has read
// the host's relay. The host replays every card as the table does, with
// the card's flight at card speed SPEED (the setting's default 4), paced as
// on the table but drawn on no window; then with flights off, for the
// relay's own cost. Prints p50 / p90 / max in ms of each, and how long the
// host's flights took.
#include <QApplication>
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
#include <thread>
#include <unistd.h>
#include <vector>

#include "base/Scaling.h"
#include "base/State.h"
#include "deal/NewDeal.h"
#include "deal/TablePort.h"
#include "online/NetGame.h"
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

// A client of the protocol over a plain blocking socket.
class TPlainClient {
 public:
  bool Connect(quint16 port) {
    Fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const int one = 1;
    ::setsockopt(Fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    return ::connect(Fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  }
  bool Write(const AnsiText& bytes) const {
    return ::send(Fd, bytes.data(), bytes.size(), 0) == static_cast<ssize_t>(bytes.size());
  }
  // Exactly n bytes, waiting as long as they take.
  AnsiText Read(std::size_t n) const {
    AnsiText got(n, '\0');
    std::size_t have = 0;
    while (have < n) {
      const ssize_t r = ::recv(Fd, got.data() + have, n - have, 0);
      if (r <= 0) return {};
      have += static_cast<std::size_t>(r);
    }
    return got;
  }
  ~TPlainClient() {
    if (Fd >= 0) ::close(Fd);
  }

 private:
  int Fd = -1;
};

void PrintFigures(const char* what, std::vector<double> ms) {
  if (ms.empty()) return;
  std::sort(ms.begin(), ms.end());
  auto at = [&ms](double q) { return ms[static_cast<std::size_t>(q * static_cast<double>(ms.size() - 1))]; };
  std::printf("%-22s p50 %7.2f   p90 %7.2f   max %7.2f ms  (%zu cards)\n", what, at(0.5), at(0.9), ms.back(),
              ms.size());
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 40;
  CardSpeed = static_cast<Byte>(argc > 2 ? std::clamp(std::atoi(argv[2]), 1, 6) : CardSpeed);

  WindowSize = 1;
  ApplyWindowSize(0, 0);
  ApplyCardSize();
  ApplyCardGap();
  ComputeTableLayout();
  SetTrickPlaces();
  SoundOn = 0;
  FlyCards = 1;
  NetGame = 1;
  NetRole = 1;
  NetStage = 1;
  NetPeers = -1;
  PlayerName = "Host";

  TFlightPort port;
  SetTablePort(&port);
  TNetGame net;
  SetPeerTransport(&net);
  if (!net.OpenHost(QHostAddress::LocalHost, 0)) return 1;
  const quint16 port0 = net.ListeningPort();

  // Host and clients take turns: the host sets the position, a client plays
  // into it, the host puts the position back.
  std::atomic<int> positionsSet{0};
  TGameState lead;
  int served = 0;
  bool dealt = false;
  net.Events.WaitChanged = [&] {
    if (NetPeers != 1 || dealt) return;
    dealt = true;
    QTimer::singleShot(0, [&] {
      MenuMode = 0;
      NewDeal(false);
      HostAwaitsPlayerTwosLead();
      lead = GameState;
      positionsSet = 1;
    });
  };
  net.Events.Received = [&](const AnsiText&, const TReceiveResult& r) {
    if (!r.Rejected.empty()) {
      std::fprintf(stderr, "rejected: %s\n", r.Rejected.front().c_str());
      QApplication::exit(2);
      return;
    }
    if (++served == rounds) FlyCards = 0;  // the second half without flights
    GameState = lead;
    ++positionsSet;
  };

  std::vector<double> withFlights, withoutFlights;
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
      for (int k = 0; k < 2 * rounds; ++k) {
        while (positionsSet.load() <= k) std::this_thread::sleep_for(std::chrono::microseconds(200));
        const auto start = TClock::now();
        if (!two.Write(card) || three.Read(GameMessageLength) != card) break;
        (k < rounds ? withFlights : withoutFlights)
            .push_back(std::chrono::duration<double, std::milli>(TClock::now() - start).count());
      }
      clientsOk = static_cast<int>(withoutFlights.size()) == rounds;
      // The host is done once it has put the last position back.
      while (positionsSet.load() <= 2 * rounds) std::this_thread::sleep_for(std::chrono::milliseconds(1));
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
  std::printf("card speed %d\n", CardSpeed);
  PrintFigures("card, flights on", withFlights);
  PrintFigures("card, flights off", withoutFlights);
  std::printf("%-22s mean %6.2f ms\n", "the host's flight",
              port.Flights ? port.FlightMs / port.Flights : 0.0);
  return 0;
}
