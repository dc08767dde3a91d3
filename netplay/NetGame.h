// The sockets of a network game: the host's listening socket and its client
// connections, or a client's one connection to the host; the join
// handshake; what happens when a peer leaves or breaks a rule.
//
// A player is bound to the connection that sent a valid join, never to the
// order of accepting, and the sender of every later message is that
// connection. Reads are cut into whole messages at once; the handshake is
// answered at once (it must work while the wait dialog runs its own event
// loop), but a deal or game message is applied only where the deal flow
// can take it: one that arrives inside a modal dialog, a web request's wait
// or the end of a series waits in a queue and is applied, in arrival order,
// when the main loop next runs. A chat text waits in the same queue only
// for the event loop's next turn, or for a card in flight to land: it is
// shown while the deal's messages wait (the bidding dialog open), the texts
// in their order among themselves. Nothing is applied inside a socket's own handler: a dialog
// that a message opens there would leave the bytes that arrive meanwhile
// unread. The host passes a client's message on to the other client when
// it reads it, not when it applies it. A copy that leaves lets its peers
// read all it wrote (an orderly close), and one that sees a peer leave
// reads what that peer sent first. What waits is bounded per connection: a
// peer that sends more than a deal could need is dropped at once (the host
// still shows the texts of it that it passed on), and a client keeps the
// newest few texts of each writer while its panel cannot show them, so
// that texts the host passes on never cost it the host. A connection that
// has not joined within a few seconds, or sends anything but a join, is
// closed; what it sends behind its join is its player's. What the window
// shows of it goes through TNetEvents, so the same code runs behind the
// window and headless.
#pragma once

#include <QAbstractSocket>
#include <QDeadlineTimer>
#include <QHostAddress>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <array>
#include <deque>
#include <functional>
#include <vector>

#include "protocol/MessageReader.h"
#include "protocol/PeerReceive.h"
#include "protocol/PeerSend.h"

class QTcpServer;
class QTcpSocket;

// What a network game shows or asks of the window.
struct TNetEvents {
  // Host: a client joined or left the wait; client: the status may have
  // changed (NetNoGameHint). The wait dialog redraws its lines and buttons.
  std::function<void()> WaitChanged;
  // Client: the host accepted the join (LoginDone is set): the wait dialog
  // and the login dialog close.
  std::function<void()> Joined;
  // The deal cannot go on (a peer left, broke a rule or the host aborted):
  // the error box, then back to the menu.
  std::function<void()> BrokenOff;
  // The connection of this copy to the game ended: the chat line is disabled.
  std::function<void()> ConnectionEnded;
  // A deal is broken off: the bidding dialog, if open, must close now.
  std::function<void()> CloseBiddingDialog;
  // After each deal, game or chat message taken from the queue (tests).
  std::function<void(const AnsiText& text, const TReceiveResult& result)> Received;
  // Every connection this copy closed has been let go (tests, bench).
  std::function<void()> ClosesEnded;
};

class TNetGame : public QObject, public TPeerTransport {
  Q_OBJECT

 public:
  explicit TNetGame(QObject* parent = nullptr);
  ~TNetGame() override;

  TNetEvents Events;
  // The event-loop level of the main loop: deeper means a modal dialog or a
  // wait runs its own loop (1 under QApplication::exec, 0 in tests that
  // turn the loop with processEvents).
  int MainLoopLevel = 1;
  // Whether a message may be applied now; by default no modal window is
  // open, no card is in flight, the input of a pause is not being let go
  // (table/PausedInput.h) and no loop runs inside the main one.
  std::function<bool()> CanApplyNow;
  // Whether a text may be shown in the message panel now; by default
  // whenever no card is in flight (the flight's picture covers the panel).
  // A text does not wait for a modal window or a loop inside the main one:
  // the player reads the table's talk while he decides his bid.
  std::function<bool()> CanShowTextNow;
  // How long an accepted connection may take to send its join.
  int JoinTimeoutMs = 5000;
  // How long a peer must be quiet before a text cut by the end of a read
  // counts as whole (a peer that writes byte by byte, a network that cuts
  // a write). A text that a message follows is whole at once.
  int ChatIdleMs = 250;
  // How much longer a held text waits whose end could be the start of the
  // next message or text cut off by the read ("yes", whose "s" may begin
  // the next text): a read late by less still comes out as sent. Only the
  // first copy it reaches waits so: the host passes a client's text on
  // settled, and the other client waits only its own quiet for it, so the
  // third copy too shows it a second after it was written.
  int ChatDoubtMs = 500;
  // The most that may wait in the queue for one connection: a whole deal's
  // messages and many chat texts take far less. A peer over it floods and
  // is dropped; at a client the host's texts (its own and those it passes
  // on) do not count, they wait ChatWaitMax to a writer.
  static constexpr std::size_t QueueCapBytes = 8192;
  // At a client, how many texts of one writer wait at most while its panel
  // cannot show them (a card in flight); the oldest goes when another
  // comes. Another player's flood costs this copy neither the host nor the
  // other players' lines.
  static constexpr std::size_t ChatWaitMax = 16;
  // How much of a client's messages the host passes on ahead of applying
  // them itself: far more than a player sends while a window is open, far
  // less than a flood, whose rest waits and is dropped with its sender.
  static constexpr std::size_t PassOnAheadBytes = 1024;
  // How long a copy that leaves lets its peers take to read to the end and
  // close their sides too, every connection at once, in the background.
  int CloseWaitMs = 2000;

  // Host: listens (NetRole 1, NetStage 1 set by the caller); false when the
  // port cannot be opened, and why in error when given.
  bool OpenHost(const QHostAddress& address, quint16 port, QAbstractSocket::SocketError* error = nullptr);
  // Client: connects; the join request goes out when the connection is up.
  void Join(const QString& address, quint16 port);
  // Closes every socket of the game at once, each in an orderly close that
  // ends in the background; nothing is reported.
  void Close();
  // How many connections closed by Close are still being let go.
  std::size_t ClosingCount() const { return Closing.size(); }

  quint16 ListeningPort() const;
  bool IsOpen() const;  // listening, or connected or connecting to the host
  // Whether a message is being applied or passed on now (a send from here
  // is a relay).
  bool InsideReceive() const { return Receiving; }

  // How many messages and notices wait in the queue.
  std::size_t QueuedCount() const { return Queue.size(); }
  // How many bytes this game has taken from its peers' connections.
  qint64 BytesTaken() const { return Taken; }
  // Shows the texts that wait, when CanShowTextNow allows, and applies
  // the deal's messages that wait, in their order, when CanApplyNow allows.
  void ApplyQueued();
  // Takes every text held at the end of a read as whole, as the quiets of
  // ChatIdleMs and then ChatDoubtMs do (tests stand for the waits with it).
  void FlushHeldChats();

  // TPeerTransport: writes only to connections still open, and at once:
  // the bytes are on their way before the caller goes on (a move passed
  // on before the card's flight does not wait for the flight).
  void SendToConnection(int connection, const AnsiText& bytes) override;
  void SendToHost(const AnsiText& bytes) override;

  // A line the player typed, sent as this copy's text ("s", the player's
  // number, the line filtered) by the routing every message takes
  // (SendToPeers): from the host to every client, from a client to the
  // host. Returns what went out; a line that is empty once
  // filtered (control characters only) sends nothing and returns nothing.
  // The texts waiting to be shown that came before it (at the host, those
  // it passed on) are shown first (ShowQueuedTexts), so that the writer's
  // panel shows the lines in the order the others get them.
  AnsiText SendChat(const AnsiText& typed);

 private:
  // HostGone: a client's host closed its connection after what waits
  // before it; whether that breaks the deal off is judged once that is in.
  enum class TItemKind { Text, Garbage, BrokenOff, Abort, HostGone };
  struct TItem {
    TItemKind Kind = TItemKind::Text;
    int Connection = 0;
    QPointer<QTcpSocket> From;  // the connection it came on
    TNetText Message;           // Text and Abort: as the reader cut it
    bool FromGonePeer = false;  // sent by a peer that closed its connection since
    bool PassedOn = false;      // host: passed on to the other client when read
    bool IsChat() const { return Message.Kind == TNetKind::Chat; }
  };
  struct TPending {
    QTcpSocket* Socket = nullptr;
    AnsiText Got;  // its bytes so far, up to its join
  };

  void OnNewConnection();
  void OnHostRead(QTcpSocket* socket);
  // False when the connection was closed (or is not waiting to join).
  bool ReadJoin(QTcpSocket* socket, std::string_view bytes);
  // The bytes of a joined client's read; false when it was dropped.
  bool ReadFromClient(QTcpSocket* socket, std::string_view bytes);
  void CloseUnjoined(QTcpSocket* socket);
  std::vector<TPending>::iterator UnjoinedOf(const QTcpSocket* socket);
  // closedByClient: the client closed the connection (rather than broke a
  // rule): the texts it sent before still count.
  void OnHostLost(QTcpSocket* socket, bool closedByClient = false);
  // Whether the request seated the connection's player.
  bool TryJoin(QTcpSocket* socket, const AnsiText& text);
  void ReleaseAllClients();
  void OnClientConnected();
  void OnClientRead();
  // closedByHost: the host closed the connection (rather than broke a
  // rule): what it sent before still counts.
  void OnClientLost(bool closedByHost = false);
  void HandleJoinReply(const AnsiText& text);
  void HandlePeerJoined(const AnsiText& text);
  // A deal on the table stops at once (the bidding dialog closes); what
  // waits in the queue for it is dropped, and the rest of the breaking off
  // waits there.
  void StopDealNow();
  // The readers' slots: the host's client connections 0 and 1, and a
  // client's connection to the host.
  static constexpr int HostSlot = 2;
  TMessageReader& ReaderOf(int slot);
  // After a read of a connection: waits ChatIdleMs for the rest of a text
  // it holds.
  void WatchHeldChats(int slot);
  // That writer's quiet: held texts are taken as whole, but for one whose
  // end is in doubt, which waits ChatDoubtMs more (final: the peer is gone,
  // everything is whole now).
  void TakeHeldChats(int slot, bool final);
  void CloseOrderly(QTcpSocket* socket);
  // A closing connection's end: its peer closed, it failed, or its time
  // is up.
  void LetGo(QTcpSocket* socket);
  // The program ends: the closes still under way finish here, at once.
  void FinishCloses();
  static std::vector<TNetText> FlushReader(TMessageReader& reader, bool final);
  // False when the connection went over its share and was dropped.
  bool Enqueue(TItem item);
  // Whether an item counts towards its connection's share of the queue.
  bool CountsToShare(const TItem& item) const;
  // Host: a client's deal, game or chat message, passed on to the other
  // client at once and queued to be applied here.
  bool EnqueueFromClient(int connection, QTcpSocket* from, const TNetText& message, bool fromGonePeer = false);
  void ScheduleApply();
  // The texts that wait go to the panel now, in their order, ahead of the
  // deal's messages that wait for the table (not, at the host, a text it
  // has still to pass on: it goes on in its place).
  void ShowQueuedTexts();
  // The item at that place, out of the queue and its connection's share.
  TItem TakeFromQueue(std::deque<TItem>::iterator at);
  // Forgets what waits from a connection that is gone; with keepTexts, its
  // chat texts stay (its player's last words still show).
  void DiscardQueued(int connection, bool keepTexts = false);
  bool DealFlowCanTake(const TItem& item) const;
  void Process(const TItem& item);
  void DropPeer(int connection);
  void ForgetQueue();
  int ConnectionOf(const QTcpSocket* socket) const;

  QTcpServer* Server = nullptr;
  std::vector<TPending> Unjoined;               // accepted, no valid join yet
  std::array<QTcpSocket*, 2> Clients{};         // host: connection 0 player 2, 1 player 3
  std::array<TMessageReader, 2> ClientReaders;  // host: cuts each client's stream
  QTcpSocket* ToHost = nullptr;                 // client
  TMessageReader HostReader;                    // client: cuts the host's stream
  bool ClientLost = false;                      // client: the loss was handled
  std::deque<TItem> Queue;
  std::array<std::size_t, 2> QueuedBytes{};  // per connection
  QTimer QueueTimer;
  std::array<QTimer, 3> ChatQuiet;            // per reader slot
  struct TClosing {
    QTcpSocket* Socket = nullptr;
    QDeadlineTimer Until;  // its time is up then
  };
  std::vector<TClosing> Closing;  // in their orderly close
  bool Draining = false;
  bool ShowingTexts = false;
  bool Receiving = false;
  // A deal was stopped: its steps still to come, before and after its
  // breaking off, go unread until the connections close.
  bool Stopped = false;
  qint64 Taken = 0;
};
