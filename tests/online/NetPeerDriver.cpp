// One copy of a network game without a window, for the tests that run the
// host and its clients as separate processes over real sockets on
// 127.0.0.1. The computer takes every step of this copy's player; the
// copy's messages go through the program's own sockets (TNetGame).
//
//   net_peer_driver host PLAYERS [SEED]   listens on a free port, prints "PORT n",
//                                         deals once PLAYERS - 1 clients joined
//   net_peer_driver client PORT NAME      joins the host on 127.0.0.1:PORT
//
// Every line it prints is one fact for the test:
//   D k digest   the deal after the n-th deal or game message this copy saw
//                in series s (sent or applied), k = s * 100000 + n, written
//                as player-numbered (rotation-free)
//   R reason     a message this copy rejected
//   SCORES a b c the series' scores of players 1, 2 and 3
//   SAVED d s    the player's line in the players file after the series:
//                deals and score
//   BROKEN       the deal was broken off (a peer left or broke a rule)
// and it ends with code 0 after the series, 3 when broken off, 2 on time-out.
// With MORV_DRIVER_QUIT_AFTER=n a copy leaves (closes its socket) as soon as
// it has seen n messages; with MORV_DRIVER_LAST_WORDS=a|b|... its player
// first types those lines into the chat line, one right after the other.
// Further settings, for a client or any copy:
//   MORV_DRIVER_SERIES=n        plays n series without restarting: after
//                               each (finished or broken off) the player's
//                               line is stored as at the end of a series
//                               and the player logs in again by his saved
//                               row; the host listens anew and prints
//                               "PORT n", a client reads the host's next
//                               "PORT n" line from its standard input
//   MORV_DRIVER_QUIT_SERIES=s   the series in which QUIT_AFTER leaves (1)
//   MORV_DRIVER_BUSY_AT_END=1   a client's player opens a modal window as
//                               soon as the last deal of the series waits
//                               only for the host's step (its last trick
//                               complete, or nobody whists), and closes it
//                               only once the host has closed the
//                               connection; prints "BUSY" and "BUSY-OK
//                               queued" (messages waiting)
//   MORV_DRIVER_DIALOG_MS=n     the conventions dialog is a real modal window
//                               that its player closes with Ok after n ms;
//                               prints "DIALOG deal" when it opens and
//                               "DIALOG-OK queued" (messages waiting) when it closes
//   MORV_DRIVER_DIALOG_QUEUED=n the player closes it as soon as n messages
//                               wait behind it (the deal's: the texts show
//                               while it is open; the n ms then only end a
//                               wait that would hang)
//   MORV_DRIVER_DIALOG_TAKEN=1  the player closes it once a number n has come
//                               on the standard input and the copy has taken
//                               n bytes from the host (the n ms as above)
//   MORV_DRIVER_DEALS_BEFORE=n  the player has played n deals before: he
//                               logs in by his saved row, which says so
//   MORV_DRIVER_CHAT=1          after each of its own game messages the copy
//                               writes a chat text as a plain peer does
//                               (unfiltered, alone in its write)
//   MORV_DRIVER_SAY=a|b|...     a client's player types these lines (UTF-8)
//                               into the chat line: the first as soon as
//                               the first deal has come, each next one
//                               when a line of another player has come;
//                               he takes no step of the deal
//   MORV_DRIVER_CHAT_QUIET_MS=n a text held at the end of a read waits n ms
//                               for each of its quiets (a long one: only
//                               what comes behind it ends it)
//   MORV_DRIVER_CHAT_DOUBT_MS=n a held text whose end is in doubt waits n ms
//                               more, after its first quiet
//   MORV_DRIVER_TIMEOUT_MS=n    gives up after n ms (default 540000: far above
//                               need, it only ends a copy that would hang)
// and it prints "PLAYER n" when its join is accepted, "M text" for each
// message it applied and "C writer text"
// for each chat line it shows.
#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <cstdio>
#include <iostream>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>
#include <poll.h>
#include <unistd.h>

#include "base/FileIO.h"
#include "base/NumText.h"
#include "files/PlayersFile.h"
#include "base/Random.h"
#include "base/State.h"
#include "deal/AutoPlay.h"
#include "deal/NewDeal.h"
#include "deal/PhaseMachine.h"
#include "deal/TrickPlay.h"
#include "netplay/NetGame.h"
#include "players/DiscardGuesses.h"
#include "protocol/ChatMessages.h"
#include "rules/Conventions.h"
#include "rules/NetRoles.h"

namespace {

int EnvNumber(const char* name, int fallback) {
  const char* v = std::getenv(name);
  return v ? std::atoi(v) : fallback;
}

class TDriverPort : public TAutoPlayerPort {
 public:
  bool ActionEnabled = false;
  // The main timer: it runs on the menu screen, and a deal stops and
  // starts it.
  bool TimerOn = true;
  void SetTimerEnabled(bool on) override { TimerOn = on; }
  int DialogMs = -1;
  int DialogQueued = 0;
  bool DialogTaken = false;
  TNetGame* Net = nullptr;
  void SetButtonEnabled(Byte button, bool enabled) override {
    if (button == ActionButton) ActionEnabled = enabled;
  }
  void AddMessageLine(Byte source, const UText& text) override {
    std::printf("C %d %s\n", source, text.c_str());
    std::fflush(stdout);
  }
  // The player reads the conventions and presses Ok a moment later.
  void ShowConventionsDialog() override {
    if (DialogMs < 0) return;
    std::printf("DIALOG %d\n", GameState().DealNumber);
    std::fflush(stdout);
    QDialog dialog;
    QTimer::singleShot(DialogMs, &dialog, &QDialog::accept);
    QTimer look;
    std::string line;
    long long taken = -1;
    QObject::connect(&look, &QTimer::timeout, &dialog, [this, &dialog, &line, &taken] {
      // The texts that came are shown first, as the queue's next turn shows
      // them: what waits behind the dialog is the deal's.
      if (Net) Net->ApplyQueued();
      if (DialogQueued > 0 && Net && Net->QueuedCount() >= static_cast<std::size_t>(DialogQueued)) dialog.accept();
      pollfd in{0, POLLIN, 0};
      char c = 0;
      while (DialogTaken && taken < 0 && ::poll(&in, 1, 0) > 0 && ::read(0, &c, 1) == 1) {
        if (c != '\n') line += c;
        else taken = std::atoll(line.c_str());
      }
      if (taken >= 0 && Net && Net->BytesTaken() >= taken) dialog.accept();
    });
    look.start(10);
    dialog.exec();
    std::printf("DIALOG-OK %zu\n", Net ? Net->QueuedCount() : 0);
    std::fflush(stdout);
  }
};

// What a plain peer's players type: texts that hold the letters messages
// begin with, and Cyrillic (code page 1251).
const char* const PlainChats[] = {"hi", "h", "b", "club", "hello htorg", "yes3", "s1",
                                  "ok hgo", "\xF1\xEF\xE0\xF1\xE8\xE1\xEE"};

// Counts the messages this copy sends itself (not the host's relays).
class TCountingTransport : public TPeerTransport {
 public:
  explicit TCountingTransport(TNetGame& net) : Net(net) {}
  int Sent = 0;
  bool Chat = false;
  int Chats = 0;
  void SendToConnection(int connection, const AnsiText& bytes) override {
    // The host's own messages always go to connection 0, which every
    // client count includes.
    if (!Net.InsideReceive() && connection == 0 && !bytes.empty() && (bytes[0] == 'h' || bytes[0] == 'b')) {
      ++Sent;
      if (bytes[0] == 'h') SayAfter();
    }
    Net.SendToConnection(connection, bytes);
  }
  void SendToHost(const AnsiText& bytes) override {
    if (!bytes.empty() && bytes[0] == 'h') {
      ++Sent;
      SayAfter();
    }
    Net.SendToHost(bytes);
  }

 private:
  // A text right behind the message, in a write of its own.
  void SayAfter() {
    if (!Chat) return;
    const AnsiText text = AnsiText("s") + static_cast<char>('0' + NetRole()) +
                          PlainChats[Chats++ % std::size(PlainChats)];
    QTimer::singleShot(0, &Net, [this, text] {
      if (NetRole() == 1) {
        Net.SendToConnection(0, text);
        if (NetPeers() == 1) Net.SendToConnection(1, text);
      } else {
        Net.SendToHost(text);
      }
    });
  }
  TNetGame& Net;
};

Byte PlayerAtSeat(Byte seat) { return static_cast<Byte>((NetRole() + seat - 1) % 3 + 1); }

Byte CanonicalPhase(Byte phase) {
  auto turn = [](Byte base, Byte phase) { return static_cast<Byte>(base + PlayerAtSeat(static_cast<Byte>(phase - base))); };
  if (phase >= 1 && phase <= 3) return turn(0, phase);
  if (phase >= 11 && phase <= 13) return turn(10, phase);
  if (phase >= 21 && phase <= 23) return turn(20, phase);
  return phase;
}

// What every copy must agree on, written by player rather than by seat.
std::string Digest() {
  const TGameState& g = GameState();
  std::string s;
  auto num = [&s](int v) { s += std::to_string(v) + ","; };
  auto cards = [&s](const TCardList& list, int from, int to) {
    for (int i = from; i <= to; ++i) s.append(list[static_cast<size_t>(i)].Ch, 2);
    s += ";";
  };
  cards(g.Deck, 1, 32);
  cards(g.PlayedCards, 1, 32);
  num(g.Contract);
  num(g.PlayedCount);
  num(g.Declarer ? PlayerAtSeat(g.Declarer) : 0);
  num(CanonicalPhase(g.Phase));
  for (Byte p = 1; p <= 3; ++p) {
    const Byte seat = SeatOfPlayer(p);
    cards(g.Hands[seat], 1, 12);
    num(g.CardsLeft[seat]);
    num(g.Tricks[seat]);
    num(g.WhistFlags[seat]);
  }
  uint64_t h = 1469598103934665603ull;  // FNV-1a
  for (unsigned char c : s) h = (h ^ c) * 1099511628211ull;
  char out[17];
  std::snprintf(out, sizeof out, "%016llx", static_cast<unsigned long long>(h));
  return out;
}

std::string PlayersFilePath() { return ExeDir + NetPlayersFileName; }

struct TDriver {
  TDriverPort Port;
  TNetGame Net;
  TCountingTransport Counting{Net};
  int Applied = 0;
  int LastRecorded = -1;
  int Players = 3;
  int QuitAfter = -1;
  int QuitSeries = 1;
  std::vector<AnsiText> LastWords;
  int Series = 1;    // how many to play
  int SeriesNo = 1;  // the one under way
  bool Started = false;

  int Seen() const { return Counting.Sent + Applied; }

  void Record() {
    if (Seen() == LastRecorded) return;
    LastRecorded = Seen();
    std::printf("D %d %s\n", SeriesNo * 100000 + Seen(), Digest().c_str());
    std::fflush(stdout);
    if (QuitAfter >= 0 && SeriesNo == QuitSeries && Seen() >= QuitAfter) {
      QuitAfter = -1;
      for (const AnsiText& line : LastWords)
        if (const AnsiText sent = Net.SendChat(line); !sent.empty())
          Port.AddMessageLine(NetRole(), AnsiToUtf8("s" + sent.substr(2)));
      Net.Close();
      GameState().GameOn = false;
      std::printf("LEFT\n");
      std::fflush(stdout);
      if (SeriesNo < Series) QTimer::singleShot(0, [this] { NextSeries(); });
      else QApplication::exit(4);
    }
  }

  bool Finished = false;
  uint32_t ScoredSerial = 0;
  bool BusyAtEnd = false;
  QDialog* Busy = nullptr;  // the modal window while it is open

  // Every card of the series is played (or nobody whists): only the
  // host's step is left, and the player means to open his window now.
  bool BusyDue() const {
    const TGameState& g = GameState();
    return BusyAtEnd && !IsNetHost() && g.GameOn && g.NetDealNumber % 10 == 0 &&
           ((g.Phase == PhaseTrickDone && g.TrickNo == 10) || g.Phase == PhaseNoWhist);
  }

  // The player is busy in a window until the host has gone (at once when
  // it has gone already: a slow machine's player may open it that late).
  void BeBusy() {
    BusyAtEnd = false;
    std::printf("BUSY\n");
    std::fflush(stdout);
    QDialog dialog;
    Busy = &dialog;
    if (Net.IsOpen()) dialog.exec();
    Busy = nullptr;
    std::printf("BUSY-OK %zu\n", Net.QueuedCount());
    std::fflush(stdout);
  }

  // The series is over and the host gone: the next one, or the end.
  void AfterSeries() {
    if (SeriesNo < Series) QTimer::singleShot(0, [this] { NextSeries(); });
    else QApplication::exit(0);
  }

  // The player's line stored as the end of a series stores it; the row
  // it lands in is the one he logs in by next time.
  void SaveSeries() {
    TGameState& g = GameState();
    NewRating() = CalcRating(g.DealNumber, g.SessionScore, PlayerRating(), PlayerDealsText());
    const AnsiText line = MakePlayerLine(PlayerName(), NewRating(), g.DealNumber, g.ScoreTotal,
                                         PlayerPasswordCode(), ConvToStr(Conv()));
    PlayerSlot() = ReplacePlayer(PlayersFilePath(), PlayerSlot(), line);
    const auto lines = ReadPlayersFile(PlayersFilePath());
    const AnsiText saved =
        lines && PlayerSlot() >= 1 && PlayerSlot() <= 5 ? (*lines)[PlayerSlot()] : AnsiText();
    std::printf("SAVED %d %d\n", saved.size() >= 44 ? std::atoi(saved.substr(30, 7).c_str()) : -1,
                saved.size() >= 44 ? std::atoi(saved.substr(38, 6).c_str()) : -1);
    std::fflush(stdout);
  }

  // The series is over here. A client waits for the host to close; the
  // host gives the clients a moment to score the last deal themselves.
  void Finish() {
    if (Finished) return;
    Finished = true;
    std::printf("SCORES");
    for (Byte p = 1; p <= 3; ++p) std::printf(" %.4f", GameState().Score[SeatOfPlayer(p)]);
    std::printf("\n");
    std::fflush(stdout);
    SaveSeries();
    if (!IsNetHost()) {
      if (!Net.IsOpen()) AfterSeries();  // the host has gone already
      return;
    }
    QTimer::singleShot(1000, [this] {
      Net.Close();
      GameState().GameOn = false;
      if (SeriesNo < Series) NextSeries();
      else QApplication::exit(0);
    });
  }

  // Back on the menu screen (its timer running), the player logs in again
  // by his saved row: the host listens anew, a client joins the host's
  // next game.
  void NextSeries() {
    ++SeriesNo;
    Counting.Sent = 0;
    Applied = 0;
    LastRecorded = -1;
    Finished = false;
    Started = false;
    GameState().GameOn = false;
    MenuMode = 1;
    NetAborted() = 0;
    Port.TimerOn = true;
    Port.ActionEnabled = false;
    if (NetRole() == 1) {
      NetStage() = 1;
      NetPeers() = -1;
      if (!Net.OpenHost(QHostAddress::LocalHost, 0)) QApplication::exit(65);
      std::printf("PORT %u\n", Net.ListeningPort());
      std::fflush(stdout);
      return;
    }
    std::string line;
    if (!std::getline(std::cin, line) || line.rfind("PORT ", 0) != 0) {
      QApplication::exit(66);
      return;
    }
    NetRole() = 2;
    NetStage() = 1;
    JoinedAsClient() = 1;
    Net.Join(QStringLiteral("127.0.0.1"), static_cast<quint16>(std::atoi(line.c_str() + 5)));
  }

  // One step of this copy's player, when one is due.
  void Act() {
    TGameState& g = GameState();
    if (!g.GameOn || QApplication::activeModalWidget()) return;
    if (g.StartState == 1) {
      // The main timer takes the deal's steps before "To Begin" too, where
      // it runs.
      if (Port.TimerOn && DealTimerTick()) return;
      if (Port.ActionEnabled) ActionButtonClick();  // "To Begin"
      return;
    }
    if (BusyDue()) {
      BeBusy();
      return;
    }
    // The lone whister plays closed in every other deal.
    if (AutoPlayerStep(Port, [&] { return g.NetDealNumber % 2 == 0; }) != TAutoStep::None) return;
    switch (g.Phase) {
      case PhaseResult:
        if (ScoredSerial != DealSerial()) {
          ScoredSerial = DealSerial();
          std::printf("S %d", g.NetDealNumber);
          for (Byte p = 1; p <= 3; ++p) std::printf(" %.4f/%d", g.Score[SeatOfPlayer(p)], g.Tricks[SeatOfPlayer(p)]);
          std::printf(" c%d d%d w%d\n", g.Contract, g.Declarer ? PlayerAtSeat(g.Declarer) : 0,
                      DealResult().WithoutThree);
          std::fflush(stdout);
        }
        if (g.SessionMayEnd) Finish();
        else if (IsNetHost() && Port.ActionEnabled) ActionButtonClick();  // the next deal
        break;
      default:
        if (DealTimerTick()) break;
        if (Port.ActionEnabled && g.Phase != PhaseBid3) ActionButtonClick();
        break;
    }
  }
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  // The conventions dialog may be the only window this copy ever shows.
  app.setQuitOnLastWindowClosed(false);
  if (argc < 3) return 64;
  const std::string role = argv[1];
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("morv-peer-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  ExeDir = dir.string() + "/";

  NetGame = 1;
  FlyCards = 0;
  SoundOn = 0;
  MisereTenHelp = 2;
  ApplyDefaultConventions(Conv());
  Conv().DarkWhistAllowed = 1;
  Conv().WithoutThreeAllowed = 1;

  // The network players file; a player who has played before has his row.
  PlayerName() = role == "host" ? "Host" : argc > 3 ? argv[3] : "Guest";
  PlayerPasswordCode() = EncodePassword("     ");
  TPlayersLines lines = MakeNewPlayersFile('0', "abc");
  PlayerSlot() = 6;
  if (const int before = EnvNumber("MORV_DRIVER_DEALS_BEFORE", 0); before > 0) {
    lines[1] = MakePlayerLine(PlayerName(), 0, before, 0, PlayerPasswordCode(), ConvToStr(Conv()));
    PlayerSlot() = 1;
  }
  StampChecksum(lines);
  if (!WriteFileAtomic(PlayersFilePath(), PlayersFileText(lines))) return 67;

  TDriver d;
  SetTablePort(&d.Port);
  SetPeerTransport(&d.Counting);
  if (const char* quit = std::getenv("MORV_DRIVER_QUIT_AFTER")) d.QuitAfter = std::atoi(quit);
  d.QuitSeries = EnvNumber("MORV_DRIVER_QUIT_SERIES", 1);
  if (const char* words = std::getenv("MORV_DRIVER_LAST_WORDS")) {
    std::istringstream lines(words);
    std::string line;
    while (std::getline(lines, line, '|')) d.LastWords.push_back(line);
  }
  d.Series = EnvNumber("MORV_DRIVER_SERIES", 1);

  d.Port.DialogMs = EnvNumber("MORV_DRIVER_DIALOG_MS", -1);
  d.Port.DialogQueued = EnvNumber("MORV_DRIVER_DIALOG_QUEUED", 0);
  d.Port.DialogTaken = EnvNumber("MORV_DRIVER_DIALOG_TAKEN", 0) != 0;
  d.Port.Net = &d.Net;
  d.Counting.Chat = EnvNumber("MORV_DRIVER_CHAT", 0) != 0;
  if (const int quiet = EnvNumber("MORV_DRIVER_CHAT_QUIET_MS", 0); quiet > 0) {
    d.Net.ChatIdleMs = quiet;
    d.Net.ChatDoubtMs = quiet;
  }
  if (const int doubt = EnvNumber("MORV_DRIVER_CHAT_DOUBT_MS", 0); doubt > 0) d.Net.ChatDoubtMs = doubt;
  d.Net.Events.Received = [&d](const AnsiText& text, const TReceiveResult& r) {
    for (const std::string& why : r.Rejected) std::printf("R %s: %s\n", why.c_str(), text.c_str());
    // Chat lines are no step of the deal: the copies hear different ones.
    // Each text given here is one message; a chat text whose end the
    // reader held (it could have begun a message) is applied along with
    // the message behind it, whenever that comes, and counts no step.
    const bool chat = !text.empty() && text[0] == 's';
    if (r.Applied > 0 && !chat) {
      std::printf("M %s\n", text.c_str());
      ++d.Applied;
    }
    d.Record();
  };
  d.Net.Events.BrokenOff = [&d] {
    std::printf("BROKEN\n");
    std::fflush(stdout);
    GameState().GameOn = false;
    if (d.SeriesNo >= d.Series) {
      QApplication::exit(3);
      return;
    }
    // Back to the menu, whose timer closes a host's game; then the next.
    QTimer::singleShot(0, [&d] {
      d.Net.Close();
      d.NextSeries();
    });
  };

  bool chatOnly = false;  // the player only chats
  if (role == "host") {
    d.Players = std::atoi(argv[2]);
    SeedRandom(argc > 3 ? std::strtoull(argv[3], nullptr, 10) : 1);
    NetRole() = 1;
    NetStage() = 1;
    NetPeers() = -1;
    if (!d.Net.OpenHost(QHostAddress::LocalHost, 0)) return 65;
    std::printf("PORT %u\n", d.Net.ListeningPort());
    std::fflush(stdout);
    d.Net.Events.WaitChanged = [&d] {
      if (d.Started || NetPeers() != d.Players - 2) return;
      // The wait dialog's Ok: the series begins with the first deal.
      d.Started = true;
      QTimer::singleShot(0, [&d] {
        MenuMode = 0;
        NewDeal(false);
        d.Record();
      });
    };
  } else {
    NetRole() = 2;
    NetStage() = 1;
    JoinedAsClient() = 1;
    // The series starts at once, before a deal message in the same read;
    // the menu's timer still runs (the table must wait for the deal all
    // the same).
    d.Net.Events.Joined = [] {
      std::printf("PLAYER %d\n", NetRole());
      std::fflush(stdout);
      MenuMode = 0;
      NewDeal(false);
    };
    d.Net.Events.ConnectionEnded = [&d] {
      if (d.Busy) d.Busy->accept();
      if (d.Finished) d.AfterSeries();
    };
    d.BusyAtEnd = EnvNumber("MORV_DRIVER_BUSY_AT_END", 0) != 0;
    // The host's next steps wait until the window is open, however soon
    // they come: on a loaded machine this copy may read and apply them
    // before its step timer would see the last trick done.
    if (d.BusyAtEnd) d.Net.CanApplyNow = [&d, canApply = d.Net.CanApplyNow] { return !d.BusyDue() && canApply(); };
    if (const char* say = std::getenv("MORV_DRIVER_SAY")) {
      chatOnly = true;
      std::vector<std::string> lines;
      for (std::string rest = say;;) {
        const std::size_t bar = rest.find('|');
        lines.push_back(rest.substr(0, bar));
        if (bar == std::string::npos) break;
        rest.erase(0, bar + 1);
      }
      d.Net.Events.Received = [&d, received = d.Net.Events.Received, lines, said = std::size_t{0}](
                                  const AnsiText& text, const TReceiveResult& r) mutable {
        received(text, r);
        if (said >= lines.size() || text.empty()) return;
        // The first line answers the deal, every next one a line of another.
        if (said == 0 ? text[0] != 'b' || r.Applied == 0 : text[0] != 's') return;
        // As the chat line sends it, and shown here as it is.
        const AnsiText message = d.Net.SendChat(Utf8ToAnsi(lines[said++]));
        d.Port.AddMessageLine(NetRole(), ChatPanelLine(message));
      };
    }
    d.Net.Join(QStringLiteral("127.0.0.1"), static_cast<quint16>(std::atoi(argv[2])));
  }

  // The player looks for a step of his every millisecond. A copy that
  // waits for its peers (or for its search) sleeps meanwhile, where a timer
  // of no interval would keep a core busy: a test runs up to thirty copies
  // at once, beside other tests.
  QTimer steps;
  QObject::connect(&steps, &QTimer::timeout, [&d] {
    const int before = d.Counting.Sent;
    d.Act();
    if (d.Counting.Sent != before) d.Record();
  });
  if (!chatOnly) steps.start(1);
  QTimer::singleShot(EnvNumber("MORV_DRIVER_TIMEOUT_MS", 540000), [] {
    std::printf("TIMEOUT\n");
    std::fflush(stdout);
    QApplication::exit(2);
  });
  const int code = app.exec();
  SetPeerTransport(nullptr);
  SetTablePort(nullptr);
  std::filesystem::remove_all(dir);
  return code;
}
