// How texts leave this machine in network play: one transport (the sockets,
// which the window owns) behind a small interface, and SendToPeers, the
// routing that every message of a series goes through, and the deal flow's
// announcements made into messages.
#pragma once

#include <cstdint>

#include "base/Text1251.h"
#include "deal/DealAnnouncer.h"
#include "rules/Cards.h"

class TPeerTransport {
 public:
  virtual ~TPeerTransport() = default;
  // Host: writes the bytes on client connection 0, 1, ... (numbered in the
  // order the clients joined: player 2 on 0, player 3 on 1).
  virtual void SendToConnection(int connection, const AnsiText& bytes) = 0;
  // Client: writes the bytes to the host.
  virtual void SendToHost(const AnsiText& bytes) = 0;
};

// The installed transport, or null: then nothing is sent (a local game, a
// test that does not look).
TPeerTransport* PeerTransport();
// Installs a transport (not owned; it must outlive its use); null removes it.
// With a transport the protocol's deal announcer is installed too, so every
// step the deal flow announces leaves as its message; without one the deal
// flow tells no one.
void SetPeerTransport(TPeerTransport* transport);

// Sends text to the peers that must get it: every message that leaves this
// copy in a series (the deal, the steps of a deal, the chat texts, their
// relays and the abort) goes this way; only the join handshake answers one
// connection itself. role is NetRole of this machine: 0 sends nothing; 1
// (host) writes to every client connection c (0..2) for which NetPeers >= c,
// except the connection of player sender (sender − 2), so the host's own
// messages (sender 1) reach every client and a relayed one every client but
// its author; 2 and 3 (client) write to the host.
void SendToPeers(Byte role, Byte sender, const AnsiText& text);

// The deal flow's announcements made into messages (installed with the
// transport): each game step is built and routed where its message kind is
// (GameMessages.cpp), the host's deal where the deal message is
// (DealMessage.cpp).
class TPeerAnnouncer final : public TDealAnnouncer {
 public:
  void BidSaid(Byte seat, bool bids, TBidCode contract, TGamePhase nextPhase) override;
  void WhistSaid(Byte seat, bool whists, TGamePhase nextPhase) override;
  void WhistPlayChosen(bool closed) override;
  void TalonOpened() override;
  void TalonTaken() override;
  void Discarded(TStr2 first, TStr2 second, bool gaveUp, TBidCode contract) override;
  void DealTotalShown() override;
  void PlayStarted() override;
  void CardPlayed(Byte entry) override;
  void TrickCollected() override;
  void DealDealt(const TCardList& deck, const TValueList& values, Byte misereTenHelp,
                 int32_t dealNumber, const TConv& conventions) override;
};
