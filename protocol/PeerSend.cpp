#include "protocol/PeerSend.h"

#include "base/State.h"
#include "deal/DealAnnouncer.h"
#include "protocol/NetMessages.h"

namespace {

TPeerTransport* InstalledTransport = nullptr;

// A step of this copy's deal flow, from this copy (its player's number).
void Send(const AnsiText& text) { SendToPeers(NetRole, NetPeers, NetRole, text); }

// Each step of the deal flow as its message to the peers.
class TPeerAnnouncer final : public TDealAnnouncer {
 public:
  void BidSaid(Byte seat, bool bids, TBidCode contract, TGamePhase nextPhase) override {
    Send(BidMessage(seat, bids, contract, nextPhase, NetRole));
  }
  void WhistSaid(Byte seat, bool whists, TGamePhase nextPhase) override {
    Send(WhistMessage(seat, whists, nextPhase, NetRole));
  }
  void WhistPlayChosen(bool closed) override { Send(WhistPlayMessage(closed, NetRole)); }
  void TalonOpened() override { Send(OpenTalonMessage(NetRole)); }
  void TalonTaken() override { Send(TakeTalonMessage(NetRole)); }
  void Discarded(TStr2 first, TStr2 second, bool gaveUp, TBidCode contract) override {
    Send(DiscardMessage(first, second, gaveUp ? DiscardGaveUp : contract, NetRole));
  }
  void DealTotalShown() override { Send(DealTotalMessage(NetRole)); }
  void PlayStarted() override { Send(StartPlayMessage(NetRole)); }
  void CardPlayed(Byte entry) override { Send(CardMessage(entry, NetRole)); }
  void TrickCollected() override { Send(CollectTrickMessage(NetRole)); }
  // The host's deal goes to each client connection, not through the
  // routing: player 3's connection only when it is a player's.
  void DealDealt(const TCardList& deck, const TValueList& values, Byte misereTenHelp,
                 int32_t dealNumber, const TConv& conventions) override {
    TDealMessage deal;
    deal.Deck = deck;
    deal.DeckValues = values;
    deal.MisereTenHelp = misereTenHelp;
    deal.DealNumber = dealNumber;
    deal.Conventions = conventions;
    const AnsiText text = BuildDealMessage(deal);
    if (TPeerTransport* transport = InstalledTransport) {
      transport->SendToConnection(0, text);
      if (NetPeers == 1) transport->SendToConnection(1, text);
    }
  }
};

TPeerAnnouncer Announcer;

}  // namespace

TPeerTransport* PeerTransport() { return InstalledTransport; }

void SetPeerTransport(TPeerTransport* transport) {
  InstalledTransport = transport;
  SetDealAnnouncer(transport != nullptr ? &Announcer : nullptr);
}

void SendToPeers(Byte role, int32_t /*peers*/, Byte sender, const AnsiText& text) {
  TPeerTransport* transport = InstalledTransport;
  if (transport == nullptr) return;
  if (role == 1) {
    const int skipped = static_cast<int>(sender) - 2;
    for (int c = 0; c <= 2; ++c)
      if (c != skipped && NetPeers >= c) transport->SendToConnection(c, text);
  } else if (role == 2 || role == 3) {
    transport->SendToHost(text);
  }
}
