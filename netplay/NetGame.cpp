#include "netplay/NetGame.h"

#include <QApplication>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <algorithm>
#include <cerrno>
#include <poll.h>
#include <sys/socket.h>

#include "base/State.h"
#include "deal/TablePort.h"
#include "protocol/ChatMessages.h"
#include "protocol/JoinMessages.h"
#include "protocol/WireFields.h"
#include "rules/GameState.h"
#include "rules/NetRoles.h"
#include "table/PausedInput.h"

namespace {

UText ShownName(const AnsiText& name) { return AnsiToUtf8(NetName(name)); }

bool DealOnThatMayNotEnd() { return GameState().GameOn && !GameState().SessionMayEnd; }

// The series' last deal has had its last step: it is scored, or is to be
// at the next tick. A client that loses its host now ends the series as
// usual.
bool LastDealPlayedOut() {
  const TGameState& g = GameState();
  return g.NetDealNumber % 10 == 0 && (g.Phase == PhaseDealOver || g.Phase == PhaseResult);
}

// Bytes are taken from a socket this many at a time, and the socket keeps
// no more than a few such pieces unread: a flood never sits in memory.
constexpr qint64 ReadPiece = 4096;
constexpr qint64 SocketBuffer = 4 * ReadPiece;

// What an item costs its connection's share of the queue.
std::size_t QueueCost(const AnsiText& text) { return text.size() + 16; }

}  // namespace

TNetGame::TNetGame(QObject* parent) : QObject(parent) {
  CanApplyNow = [this] {
    return QApplication::activeModalWidget() == nullptr && !FlyBufferOn && !PausedInputGoing() &&
           QThread::currentThread()->loopLevel() <= MainLoopLevel;
  };
  CanShowTextNow = [] { return !FlyBufferOn; };
  QueueTimer.setInterval(10);
  connect(&QueueTimer, &QTimer::timeout, this, &TNetGame::ApplyQueued);
  for (int slot = 0; slot < static_cast<int>(ChatQuiet.size()); ++slot) {
    QTimer& quiet = ChatQuiet[static_cast<size_t>(slot)];
    quiet.setSingleShot(true);
    connect(&quiet, &QTimer::timeout, this, [this, slot] { TakeHeldChats(slot, false); });
  }
  for (TMessageReader& r : ClientReaders) r.HoldChats = true;
  HostReader.HoldChats = true;
}

TNetGame::~TNetGame() {
  if (PeerTransport() == this) SetPeerTransport(nullptr);
  Events.ClosesEnded = nullptr;
  Close();
  FinishCloses();
}

// ---- Opening and closing ----------------------------------------------------------------

bool TNetGame::OpenHost(const QHostAddress& address, quint16 port, QAbstractSocket::SocketError* error) {
  Close();
  Server = new QTcpServer(this);
  connect(Server, &QTcpServer::newConnection, this, &TNetGame::OnNewConnection);
  if (!Server->listen(address, port)) {
    if (error) *error = Server->serverError();
    delete Server;
    Server = nullptr;
    return false;
  }
  return true;
}

void TNetGame::Join(const QString& address, quint16 port) {
  Close();
  ToHost = new QTcpSocket(this);
  ToHost->setReadBufferSize(SocketBuffer);
  ClientLost = false;
  connect(ToHost, &QTcpSocket::connected, this, &TNetGame::OnClientConnected);
  connect(ToHost, &QTcpSocket::readyRead, this, &TNetGame::OnClientRead);
  connect(ToHost, &QTcpSocket::disconnected, this, [this] { OnClientLost(true); });
  // A refused or broken connection is no error to report: the wait dialog
  // tells that no game is there.
  connect(ToHost, &QTcpSocket::errorOccurred, this, [this](QAbstractSocket::SocketError error) {
    NetNoGameHint() = 1;
    OnClientLost(error == QAbstractSocket::RemoteHostClosedError);
  });
  ToHost->connectToHost(address, port);
}

namespace {

// Reads what is left unread on a socket, in Qt's buffer and the system's: a
// socket closed with bytes unread makes the system reset the connection,
// and a reset throws away what was still on its way to the peer.
void DrainUnread(QTcpSocket* socket) {
  socket->readAll();
  const qintptr fd = socket->socketDescriptor();
  if (fd == -1) return;
  char piece[4096];
  while (::recv(static_cast<int>(fd), piece, sizeof piece, MSG_DONTWAIT) > 0) {
  }
}

}  // namespace

// Ends a connection so that the peer reads everything written on it (the
// last message of a series, the lines typed right before leaving): what
// waits in the socket goes out, then only the sending side is shut, and
// what the peer still sends is read and thrown away until it closes too.
// All of it runs in the background, every connection at once: the window
// goes on at once, a new game may open beside it, and each connection is
// let go when its peer has closed, or CloseWaitMs after the close began (a
// peer that is gone or stuck holds no one).
void TNetGame::CloseOrderly(QTcpSocket* socket) {
  socket->disconnect();
  if (socket->state() != QAbstractSocket::ConnectedState) {
    socket->abort();
    socket->deleteLater();
    return;
  }
  Closing.push_back({socket, QDeadlineTimer(CloseWaitMs)});
  auto shutWhenWritten = [socket] {
    if (socket->bytesToWrite() == 0 && socket->socketDescriptor() != -1)
      ::shutdown(static_cast<int>(socket->socketDescriptor()), SHUT_WR);
  };
  connect(socket, &QTcpSocket::bytesWritten, socket, shutWhenWritten);
  connect(socket, &QTcpSocket::readyRead, socket, [socket] { socket->readAll(); });
  connect(socket, &QTcpSocket::disconnected, this, [this, socket] { LetGo(socket); });
  connect(socket, &QTcpSocket::errorOccurred, this, [this, socket] { LetGo(socket); });
  QTimer::singleShot(CloseWaitMs, socket, [this, socket] { LetGo(socket); });
  shutWhenWritten();
  socket->readAll();
}

void TNetGame::LetGo(QTcpSocket* socket) {
  const auto it =
      std::find_if(Closing.begin(), Closing.end(), [socket](const TClosing& c) { return c.Socket == socket; });
  if (it == Closing.end()) return;
  Closing.erase(it);
  socket->disconnect();
  DrainUnread(socket);
  socket->abort();
  socket->deleteLater();
  if (Closing.empty() && Events.ClosesEnded) Events.ClosesEnded();
}

// The program ends while connections still close: with no loop left to
// run them, each is read here until its peer has closed too or its time is
// up (closed with bytes unread, it would be reset, and the peer could lose
// the last lines), all of them side by side; the window is gone already.
void TNetGame::FinishCloses() {
  while (!Closing.empty()) {
    qint64 left = Closing.front().Until.remainingTime();
    for (const TClosing& c : Closing) left = std::min(left, c.Until.remainingTime());
    if (left <= 0) {
      LetGo(Closing.front().Socket);
      continue;
    }
    std::vector<pollfd> waits;
    for (const TClosing& c : Closing) {
      QTcpSocket* socket = c.Socket;
      // What a stuck peer has not taken yet goes out first, as far as it
      // can within this connection's own time: the connections share the
      // wait, one stuck peer does not add its time to the next one's.
      while (socket->bytesToWrite() > 0 && c.Until.remainingTime() > 0 &&
             socket->waitForBytesWritten(static_cast<int>(c.Until.remainingTime()))) {
      }
      socket->readAll();
      const qintptr fd = socket->socketDescriptor();
      if (fd != -1) ::shutdown(static_cast<int>(fd), SHUT_WR);
      waits.push_back({static_cast<int>(fd), POLLIN, 0});
    }
    ::poll(waits.data(), waits.size(), static_cast<int>(left));
    std::vector<QTcpSocket*> ended;
    for (std::size_t i = 0; i < waits.size(); ++i) {
      if (waits[i].fd == -1) {
        ended.push_back(Closing[i].Socket);
        continue;
      }
      if (waits[i].revents == 0) continue;
      char piece[4096];
      ssize_t n = 0;
      while ((n = ::recv(waits[i].fd, piece, sizeof piece, MSG_DONTWAIT)) > 0) {
      }
      if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK)) ended.push_back(Closing[i].Socket);
    }
    for (QTcpSocket* socket : ended) LetGo(socket);
  }
}

void TNetGame::Close() {
  ForgetQueue();
  Stopped = false;
  for (QTimer& t : ChatQuiet) t.stop();
  auto drop = [this](QTcpSocket*& s, bool graceful) {
    if (!s) return;
    QTcpSocket* socket = s;
    s = nullptr;
    if (graceful) {
      CloseOrderly(socket);
      return;
    }
    socket->disconnect();
    socket->abort();
    socket->deleteLater();
  };
  for (QTcpSocket*& s : Clients) drop(s, true);
  for (TPending& p : Unjoined) drop(p.Socket, false);
  Unjoined.clear();
  for (TMessageReader& r : ClientReaders) r.Clear();
  drop(ToHost, true);
  HostReader.Clear();
  if (Server) {
    Server->close();
    Server->deleteLater();
    Server = nullptr;
  }
}

quint16 TNetGame::ListeningPort() const { return Server ? Server->serverPort() : 0; }

bool TNetGame::IsOpen() const {
  return (Server && Server->isListening()) ||
         (ToHost && ToHost->state() != QAbstractSocket::UnconnectedState);
}

int TNetGame::ConnectionOf(const QTcpSocket* socket) const {
  for (int c = 0; c < 2; ++c)
    if (socket && Clients[static_cast<size_t>(c)] == socket) return c;
  return -1;
}

// ---- Sending ----------------------------------------------------------------------------

namespace {

// A socket keeps what it is given until its loop next runs; the card's
// flight and the dialogs keep the loop from running, so the bytes are
// handed on now.
void WriteNow(QTcpSocket& socket, const AnsiText& bytes) {
  socket.write(bytes.data(), static_cast<qint64>(bytes.size()));
  socket.flush();
}

}  // namespace

void TNetGame::SendToConnection(int connection, const AnsiText& bytes) {
  if (connection < 0 || connection > 1) return;
  QTcpSocket* s = Clients[static_cast<size_t>(connection)];
  if (s && s->state() == QAbstractSocket::ConnectedState) WriteNow(*s, bytes);
}

void TNetGame::SendToHost(const AnsiText& bytes) {
  if (ToHost && ToHost->state() == QAbstractSocket::ConnectedState) WriteNow(*ToHost, bytes);
}

AnsiText TNetGame::SendChat(const AnsiText& typed) {
  if (FilterChatText(typed).empty()) return {};
  // The texts that came before it (the host: that it passed on before) are
  // on the panel first, as every other copy shows them: the player's line
  // may be let go at the end of a card's flight, while the texts read
  // during the flight still wait for their turn.
  ShowQueuedTexts();
  const AnsiText message = ChatMessage(NetRole(), typed);
  SendToPeers(NetRole(), NetRole(), message);
  return message;
}

// ---- The host ---------------------------------------------------------------------------

void TNetGame::OnNewConnection() {
  while (Server && Server->hasPendingConnections()) {
    QTcpSocket* socket = Server->nextPendingConnection();
    socket->setParent(this);
    socket->setReadBufferSize(SocketBuffer);
    // Small messages go out as they are written, not held for the last ACK.
    socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    Unjoined.push_back({socket, {}});
    // A connection that does not join in time goes.
    QTimer::singleShot(JoinTimeoutMs, socket, [this, socket] { CloseUnjoined(socket); });
    connect(socket, &QTcpSocket::readyRead, this, [this, socket] { OnHostRead(socket); });
    connect(socket, &QTcpSocket::disconnected, this, [this, socket] { OnHostLost(socket, true); });
    // An error on a client connection ends it like a disconnect.
    connect(socket, &QTcpSocket::errorOccurred, this, [this, socket](QAbstractSocket::SocketError error) {
      OnHostLost(socket, error == QAbstractSocket::RemoteHostClosedError);
    });
  }
}

void TNetGame::OnHostRead(QTcpSocket* socket) {
  // Everything there is, a piece at a time; a socket closed on the way
  // has nothing left to read.
  while (socket->bytesAvailable() > 0) {
    const QByteArray bytes = socket->read(ReadPiece);
    Taken += bytes.size();
    const std::string_view view(bytes.constData(), static_cast<size_t>(bytes.size()));
    if (!(ConnectionOf(socket) < 0 ? ReadJoin(socket, view) : ReadFromClient(socket, view))) return;
  }
  if (const int c = ConnectionOf(socket); c >= 0) WatchHeldChats(c);
  ScheduleApply();
}

bool TNetGame::ReadFromClient(QTcpSocket* socket, std::string_view bytes) {
  const int c = ConnectionOf(socket);
  TMessageReader& reader = ClientReaders[static_cast<size_t>(c)];
  // Once the series has begun no one joins: the letters of a join in a
  // text are the text's.
  reader.ReadsJoins = NetStage() == 1;
  const auto read = ReadPeer(reader, c, bytes);
  for (const TNetText& m : read.Messages) {
    // A connection joins once; a second request changes nothing. An abort
    // notice from a client means nothing at the host.
    if (m.Kind == TNetKind::JoinRequest || m.Kind == TNetKind::Abort) continue;
    const bool kept = m.Kind == TNetKind::JoinReply || m.Kind == TNetKind::PeerJoined
                          ? Enqueue({TItemKind::Garbage, c, socket, m})
                          : EnqueueFromClient(c, socket, m);
    if (!kept) return false;
  }
  // Bytes that begin no message: the connection breaks the protocol.
  if (!read.Dropped.empty()) {
    DropPeer(c);
    return false;
  }
  return true;
}

// Before its join a connection gets no answer to anything else, and
// anything else closes it. What comes behind the join, in the same read
// or later, is read as the player's.
bool TNetGame::ReadJoin(QTcpSocket* socket, std::string_view bytes) {
  auto it = UnjoinedOf(socket);
  if (it == Unjoined.end()) return false;
  it->Got.append(bytes);
  if (it->Got.size() < JoinRequestLength) {
    if (MayBeginJoinRequest(it->Got, GameId)) return true;
    CloseUnjoined(socket);
    return false;
  }
  const AnsiText got = std::move(it->Got);
  if (!TryJoin(socket, got.substr(0, JoinRequestLength))) {
    CloseUnjoined(socket);
    return false;
  }
  const std::string_view behind = std::string_view(got).substr(JoinRequestLength);
  return behind.empty() || ReadFromClient(socket, behind);
}

std::vector<TNetGame::TPending>::iterator TNetGame::UnjoinedOf(const QTcpSocket* socket) {
  return std::find_if(Unjoined.begin(), Unjoined.end(), [socket](const TPending& p) { return p.Socket == socket; });
}

void TNetGame::CloseUnjoined(QTcpSocket* socket) {
  auto it = UnjoinedOf(socket);
  if (it == Unjoined.end()) return;
  Unjoined.erase(it);
  socket->disconnect();
  socket->abort();
  socket->deleteLater();
}

bool TNetGame::TryJoin(QTcpSocket* socket, const AnsiText& text) {
  if (NetStage() != 1) return false;  // the series has begun: no answer
  const auto name = ParseJoinRequest(text, GameId);
  if (!name) return false;
  // Two clients play already: a fourth player is refused.
  if (NetPeers() >= 1) return false;
  auto it = UnjoinedOf(socket);
  if (it != Unjoined.end()) Unjoined.erase(it);
  ++NetPeers();
  Clients[static_cast<size_t>(NetPeers())] = socket;
  ClientReaders[static_cast<size_t>(NetPeers())].Clear();
  SeatNames()[2] = ShownName(ComputerSeatNetName);
  SeatNames()[static_cast<size_t>(NetPeers() + 1)] = ShownName(*name.Value);
  SeatNames()[3] = ShownName(PlayerName());
  const AnsiText own = NetName(Utf8ToAnsi(SeatNames()[3]));
  const AnsiText seat1 = NetName(Utf8ToAnsi(SeatNames()[1]));
  const AnsiText seat2 = NetName(Utf8ToAnsi(SeatNames()[2]));
  SendToConnection(NetPeers(), JoinReply({static_cast<Byte>(NetPeers() + 2), own, seat1, seat2}));
  if (NetPeers() == 1) SendToConnection(0, PeerJoined({own, seat1, seat2}));
  if (Events.WaitChanged) Events.WaitChanged();
  return true;
}

// Clients whose seats no longer fit cannot be told so (the join reply gave
// each its player number for good): outside a deal every client goes, and
// the host waits for new joins.
void TNetGame::ReleaseAllClients() {
  for (QTcpSocket*& s : Clients) {
    if (!s) continue;
    QTcpSocket* socket = s;
    s = nullptr;
    socket->disconnect();
    socket->abort();
    socket->deleteLater();
  }
  for (TMessageReader& r : ClientReaders) r.Clear();
  ChatQuiet[0].stop();
  ChatQuiet[1].stop();
  DiscardQueued(0);
  DiscardQueued(1);
  NetPeers() = -1;
  SeatNames()[1] = ShownName("");
  SeatNames()[2] = ShownName(ComputerSeatNetName);
}

void TNetGame::OnHostLost(QTcpSocket* socket, bool closedByClient) {
  if (closedByClient && ConnectionOf(socket) >= 0 && socket->bytesAvailable() > 0) {
    // The client's last bytes first; a rule they break drops the client here.
    OnHostRead(socket);
  }
  const int c = ConnectionOf(socket);
  if (c < 0) {
    // A connection that never joined: nothing to tell anyone.
    CloseUnjoined(socket);
    return;
  }
  Clients[static_cast<size_t>(c)] = nullptr;
  socket->disconnect();
  socket->abort();
  socket->deleteLater();
  // What the player of a connection he closed said before leaving still
  // shows and reaches the other client: the texts that wait, and the text
  // held at the end of the last read, which is whole now. A peer dropped
  // for breaking a rule is heard no more, but for the texts that went on
  // to the other client already: every copy shows what the host passed on.
  for (TItem& item : Queue)
    if (item.Kind == TItemKind::Text && item.Connection == c && item.IsChat() && (closedByClient || item.PassedOn))
      item.FromGonePeer = true;
  if (closedByClient)
    for (const TNetText& m : FlushReader(ClientReaders[static_cast<size_t>(c)], true))
      EnqueueFromClient(c, nullptr, m, true);
  ClientReaders[static_cast<size_t>(c)].Clear();
  ChatQuiet[static_cast<size_t>(c)].stop();
  DiscardQueued(c, true);
  if (Events.ConnectionEnded) Events.ConnectionEnded();
  if (NetRole() == 1 && DealOnThatMayNotEnd()) {
    StopDealNow();
    Enqueue({TItemKind::BrokenOff, c, nullptr, {}});
    ScheduleApply();
    return;
  }
  if (NetRole() == 1 && GameState().GameOn) return;  // the series ends anyway
  // In the wait or between series: the seat is free again, and no deal is
  // written to a dead connection.
  ReleaseAllClients();
  if (Events.WaitChanged) Events.WaitChanged();
}

// ---- The client -------------------------------------------------------------------------

void TNetGame::OnClientConnected() {
  // Small messages go out as they are written, not held for the last ACK.
  if (ToHost) ToHost->setSocketOption(QAbstractSocket::LowDelayOption, 1);
  if (NetRole() > 1 && NetStage() == 1) SendToHost(JoinRequest(GameId, PlayerName()));
}

void TNetGame::OnClientRead() {
  // Everything there is, a piece at a time; the connection may end on the way.
  while (ToHost && ToHost->bytesAvailable() > 0) {
    const QByteArray bytes = ToHost->read(ReadPiece);
    Taken += bytes.size();
    const auto read =
        ReadPeer(HostReader, 0, std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
    QPointer<QTcpSocket> from = ToHost;
    for (const TNetText& m : read.Messages) {
      bool kept = true;
      switch (m.Kind) {
        case TNetKind::JoinReply:
          if (NetStage() == 1) HandleJoinReply(m.Text);
          break;
        case TNetKind::PeerJoined:
          if (NetRole() == 2 && NetStage() == 2) HandlePeerJoined(m.Text);
          break;
        case TNetKind::Abort:
          if (NetStage() >= 2) {
            StopDealNow();
            kept = Enqueue({TItemKind::Abort, 0, from, m});
          }
          break;
        case TNetKind::JoinRequest:
          break;
        default:
          if (NetStage() >= 2) kept = Enqueue({TItemKind::Text, 0, from, m});
          break;
      }
      if (!kept || !ToHost) return;
    }
    if (!read.Dropped.empty() && NetStage() >= 2) {
      DropPeer(0);
      return;
    }
  }
  WatchHeldChats(HostSlot);
  ScheduleApply();
}

void TNetGame::HandleJoinReply(const AnsiText& text) {
  const auto reply = ParseJoinReply(text);
  if (!reply) return;
  const TJoinReply& r = *reply.Value;
  NetStage() = 2;
  LoginDone = 1;
  if (r.PlayerNumber == 3) NetRole() = 3;
  if (NetRole() == 2) {
    SeatNames()[2] = ShownName(r.HostName);
    SeatNames()[3] = ShownName(r.Seat1Name);
    SeatNames()[1] = ShownName(r.Seat2Name);
    NetPeers() = 0;
  } else {
    SeatNames()[1] = ShownName(r.HostName);
    SeatNames()[2] = ShownName(r.Seat1Name);
    SeatNames()[3] = ShownName(r.Seat2Name);
    NetPeers() = 1;
  }
  if (Events.Joined) Events.Joined();
}

void TNetGame::HandlePeerJoined(const AnsiText& text) {
  const auto names = ParsePeerJoined(text);
  if (!names) return;
  NetPeers() = 1;
  SeatNames()[2] = ShownName(names.Value->Player1Name);
  SeatNames()[3] = ShownName(names.Value->Player2Name);
  SeatNames()[1] = ShownName(names.Value->Player3Name);
  if (Events.WaitChanged) Events.WaitChanged();
}

void TNetGame::OnClientLost(bool closedByHost) {
  if (!ToHost || ClientLost) return;
  if (closedByHost) {
    // The host's last bytes first; a rule they break drops the host here.
    OnClientRead();
    if (!ToHost || ClientLost) return;
  }
  ClientLost = true;
  QTcpSocket* socket = ToHost;
  ToHost = nullptr;
  socket->disconnect();
  socket->abort();
  socket->deleteLater();
  for (TItem& item : Queue) item.FromGonePeer = closedByHost;
  // A text held at the end of the last read is whole now.
  for (const TNetText& m : FlushReader(HostReader, true))
    if (closedByHost && NetStage() >= 2) Enqueue({TItemKind::Text, 0, nullptr, m, true});
  HostReader.Clear();
  // A host that closes in the series' last deal may have sent its last
  // steps first (the end of the series while this copy's window was busy):
  // they are applied, and then the loss is judged. In any other deal, and
  // from a host that broke a rule, the deal stops at once.
  const bool sentBefore =
      closedByHost && GameState().NetDealNumber % 10 == 0 &&
      std::any_of(Queue.begin(), Queue.end(),
                  [](const TItem& item) { return item.Kind == TItemKind::Text && !item.IsChat(); });
  if (!closedByHost) DiscardQueued(0);
  if (NetStage() == 1) NetNoGameHint() = 1;
  if (Events.ConnectionEnded) Events.ConnectionEnded();
  if (NetRole() > 1 && DealOnThatMayNotEnd() && !LastDealPlayedOut()) {
    if (sentBefore) {
      Enqueue({TItemKind::HostGone, 0, nullptr, {}});
    } else {
      StopDealNow();
      Enqueue({TItemKind::BrokenOff, 0, nullptr, {}});
    }
    ScheduleApply();
  } else if (Events.WaitChanged) {
    Events.WaitChanged();
  }
}

// ---- Breaking off -----------------------------------------------------------------------

void TNetGame::StopDealNow() {
  // What waits for the deal is dropped, never applied here: a deal or a
  // step applied inside the socket's handler would open its dialogs there,
  // for a deal that is gone. Texts still show.
  std::erase_if(Queue, [this](const TItem& item) {
    if (item.Kind != TItemKind::Text || item.IsChat()) return false;  // a game or deal message
    std::size_t& share = QueuedBytes[static_cast<size_t>(item.Connection)];
    share -= std::min(share, QueueCost(item.Message.Text));
    return true;
  });
  if (!GameState().GameOn) return;
  Stopped = true;
  // Code waiting behind the bidding dialog sees the deal gone and sends
  // nothing more for it.
  StopDeal();
  if (Events.CloseBiddingDialog) Events.CloseBiddingDialog();
}

void TNetGame::DropPeer(int connection) {
  if (NetRole() == 1) {
    if (QTcpSocket* s = Clients[static_cast<size_t>(connection)]) OnHostLost(s);
  } else {
    OnClientLost();
  }
}

void TNetGame::ForgetQueue() {
  Queue.clear();
  QueuedBytes = {};
  QueueTimer.stop();
}

// ---- Texts cut by the reads -------------------------------------------------------------

TMessageReader& TNetGame::ReaderOf(int slot) {
  return slot == HostSlot ? HostReader : ClientReaders[static_cast<size_t>(slot)];
}

void TNetGame::WatchHeldChats(int slot) {
  // Every read restarts its connection's wait, and only its own: a text
  // still coming in is not over, whatever the other connection brings.
  QTimer& quiet = ChatQuiet[static_cast<size_t>(slot)];
  if (ReaderOf(slot).HoldsChat()) quiet.start(ChatIdleMs);
  else quiet.stop();
}

void TNetGame::FlushHeldChats() {
  for (int slot = 0; slot < static_cast<int>(ChatQuiet.size()); ++slot) TakeHeldChats(slot, true);
}

std::vector<TNetText> TNetGame::FlushReader(TMessageReader& reader, bool final) {
  std::vector<TNetText> out = reader.FlushChat().Messages;
  if (final && reader.HoldsChat()) {
    const auto more = reader.FlushChat().Messages;
    out.insert(out.end(), more.begin(), more.end());
  }
  return out;
}

void TNetGame::TakeHeldChats(int slot, bool final) {
  ChatQuiet[static_cast<size_t>(slot)].stop();
  TMessageReader& reader = ReaderOf(slot);
  if (slot == HostSlot) {
    if (ToHost && NetStage() >= 2)
      for (const TNetText& m : FlushReader(reader, final))
        if (!Enqueue({TItemKind::Text, 0, ToHost, m})) break;
  } else if (QTcpSocket* socket = Clients[static_cast<size_t>(slot)]) {
    // The host passes the text on now that it knows where it ends.
    for (const TNetText& m : FlushReader(reader, final))
      if (!EnqueueFromClient(slot, socket, m)) break;
  }
  if (reader.HoldsChat()) ChatQuiet[static_cast<size_t>(slot)].start(ChatDoubtMs);
  ScheduleApply();
}

// ---- The queue --------------------------------------------------------------------------

bool TNetGame::CountsToShare(const TItem& item) const {
  return (item.Kind == TItemKind::Text || item.Kind == TItemKind::Garbage) &&
         !(NetRole() != 1 && item.IsChat());
}

bool TNetGame::Enqueue(TItem item) {
  if (item.Kind == TItemKind::Text && item.IsChat() && NetRole() != 1) {
    // A client's texts never cost it the host. Each waits only for the
    // event loop's next turn, to be shown (no more than a read brings, and
    // none is lost); however many come while its panel cannot show them,
    // each writer's newest ChatWaitMax wait, and the oldest goes when
    // another comes (the panel shows the last few lines anyway).
    const char writer = item.Message.Text[1];
    auto same = [writer](const TItem& i) {
      return i.Kind == TItemKind::Text && i.IsChat() && i.Message.Text[1] == writer;
    };
    if (!CanShowTextNow() && static_cast<std::size_t>(std::count_if(Queue.begin(), Queue.end(), same)) >= ChatWaitMax)
      Queue.erase(std::find_if(Queue.begin(), Queue.end(), same));
  } else if (CountsToShare(item)) {
    std::size_t& share = QueuedBytes[static_cast<size_t>(item.Connection)];
    share += QueueCost(item.Message.Text);
    if (share > QueueCapBytes) {
      // More than any deal needs: the peer floods, and goes now, not once
      // a dialog closes.
      share -= QueueCost(item.Message.Text);
      DropPeer(item.Connection);
      return false;
    }
  }
  Queue.push_back(std::move(item));
  if (!QueueTimer.isActive()) QueueTimer.start();
  return true;
}

bool TNetGame::EnqueueFromClient(int connection, QTcpSocket* from, const TNetText& message, bool fromGonePeer) {
  // The other client has it now, whatever this copy's window is doing; this
  // copy applies it when its deal flow can. Only so much goes on ahead of
  // this copy's table (a flood is not passed on), and never ahead of a
  // message of the same connection that waits to go on when applied.
  const bool heldBack = std::any_of(Queue.begin(), Queue.end(), [connection](const TItem& item) {
    return item.Kind == TItemKind::Text && item.Connection == connection && !item.PassedOn;
  });
  TItem item{TItemKind::Text, connection, from, message, fromGonePeer};
  if (!heldBack && QueuedBytes[static_cast<size_t>(connection)] + QueueCost(message.Text) <= PassOnAheadBytes) {
    const bool outer = Receiving;
    Receiving = true;
    item.PassedOn = PassOnFromClient(connection, message);
    Receiving = outer;
  }
  return Enqueue(std::move(item));
}

// The queue is applied from the main loop, never inside a socket's handler.
void TNetGame::ScheduleApply() {
  if (!Queue.empty()) QTimer::singleShot(0, this, &TNetGame::ApplyQueued);
}

void TNetGame::DiscardQueued(int connection, bool keepTexts) {
  std::erase_if(Queue, [connection, keepTexts](const TItem& item) {
    return (item.Kind == TItemKind::Text || item.Kind == TItemKind::Garbage) &&
           item.Connection == connection && !(keepTexts && item.FromGonePeer);
  });
  QueuedBytes[static_cast<size_t>(connection)] = 0;
}

TNetGame::TItem TNetGame::TakeFromQueue(std::deque<TItem>::iterator at) {
  TItem item = std::move(*at);
  Queue.erase(at);
  if (CountsToShare(item)) {
    std::size_t& share = QueuedBytes[static_cast<size_t>(item.Connection)];
    share -= std::min(share, QueueCost(item.Message.Text));
  }
  return item;
}

// A text is no step of the deal: it is shown whatever the table waits for
// (a modal window, a loop inside the main one, a message being applied that
// opened a dialog), so the player reads the table's talk while he decides.
// The texts keep their order among themselves, and a text that the host
// has still to pass on waits in its place: the other client gets it when
// the host applies it, never ahead of what came before it.
void TNetGame::ShowQueuedTexts() {
  if (ShowingTexts) return;
  ShowingTexts = true;
  while (CanShowTextNow()) {
    const auto text = std::find_if(Queue.begin(), Queue.end(),
                                   [](const TItem& item) { return item.Kind == TItemKind::Text && item.IsChat(); });
    if (text == Queue.end() || (NetRole() == 1 && !text->PassedOn)) break;
    Process(TakeFromQueue(text));
  }
  ShowingTexts = false;
}

void TNetGame::ApplyQueued() {
  ShowQueuedTexts();
  if (!Draining) {
    Draining = true;
    while (!Queue.empty() && CanApplyNow() && DealFlowCanTake(Queue.front())) Process(TakeFromQueue(Queue.begin()));
    Draining = false;
  }
  if (Queue.empty()) QueueTimer.stop();
  else if (!QueueTimer.isActive()) QueueTimer.start();
}

bool TNetGame::DealFlowCanTake(const TItem& item) const {
  // The next deal waits until this copy has scored the last one itself:
  // a host that deals at once must not wipe a deal still to be scored.
  if (item.Kind == TItemKind::Text && item.Message.Kind == TNetKind::Deal)
    return !(GameState().GameOn && GameState().Phase == PhaseDealOver);
  return true;
}

void TNetGame::Process(const TItem& item) {
  switch (item.Kind) {
    case TItemKind::HostGone: {
      // What the host sent is in. The last deal of the series, played to
      // its last trick, is scored as usual; any other deal is broken off.
      if (!DealOnThatMayNotEnd() || LastDealPlayedOut()) return;
      StopDealNow();
      Process({TItemKind::BrokenOff, 0, nullptr, {}});
      return;
    }
    case TItemKind::BrokenOff:
    case TItemKind::Abort: {
      TablePort().PlaySoundResource("WWrongs", false);
      if (item.Kind == TItemKind::BrokenOff && NetRole() == 1) {
        // The remaining client hears of it; a gone one gets nothing.
        if (NetPeers() == 1) SendToPeers(1, AbortSender, AbortMessage);
        NetAborted() = 1;
      }
      if (item.Kind == TItemKind::Abort) {
        // The host's abort: this copy's connection closes without a second report.
        ClientLost = true;
        if (ToHost) {
          QTcpSocket* socket = ToHost;
          ToHost = nullptr;
          socket->disconnect();
          socket->abort();
          socket->deleteLater();
        }
        if (Events.ConnectionEnded) Events.ConnectionEnded();
      }
      ForgetQueue();
      if (Events.BrokenOff) Events.BrokenOff();
      return;
    }
    case TItemKind::Garbage:
      if (!item.From) return;  // its connection is gone already
      DropPeer(item.Connection);
      return;
    case TItemKind::Text: {
      // A message of a connection dropped since, or for a deal stopped
      // since, waits no more: also a client's step that crossed the host's
      // abort on its way (sent before that client heard of it).
      if ((Stopped && !item.IsChat()) || (!item.From && !item.FromGonePeer) ||
          (NetRole() == 1 && ConnectionOf(item.From) != item.Connection && !item.FromGonePeer) ||
          (NetRole() != 1 && item.From != ToHost && !item.FromGonePeer))
        return;
      // A text may be shown while a message is being applied (its dialog
      // open): that message is still inside its receive when the text is done.
      const bool outer = Receiving;
      Receiving = true;
      // The reader cut it whole: it is applied as it stands.
      TReceiveResult r;
      // The host passed a client's message on when it read it, or does now.
      ApplyMessage(item.Connection, item.Message, r, item.PassedOn);
      Receiving = outer;
      if (Events.Received) Events.Received(item.Message.Text, r);
      // A copy that breaks a rule is treated as gone: the copies must never
      // drift apart in silence.
      if (!r.Rejected.empty()) DropPeer(item.Connection);
      return;
    }
  }
}
