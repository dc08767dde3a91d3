/*
 * Keeps the one installed transport and a single announcer that goes in and out with it, and
 * routes every outgoing text: the host writes to client connections except the sender's, and a
 * client writes to the host.
 */
#include "protocol/PeerSend.h"

#include "base/State.h"

namespace {

TPeerTransport* InstalledTransport = nullptr;
TPeerAnnouncer Announcer;

}  // namespace

TPeerTransport* PeerTransport() { return InstalledTransport; }

void SetPeerTransport(TPeerTransport* transport) {
  InstalledTransport = transport;
  SetDealAnnouncer(transport != nullptr ? &Announcer : nullptr);
}

void SendToPeers(Byte role, Byte sender, const AnsiText& text) {
  TPeerTransport* transport = InstalledTransport;
  if (transport == nullptr) return;
  if (role == 1) {
    // Sender 2 skips connection 0 and sender 3 skips connection 1; the host's own sender 1 gives
    // -1, which matches no connection.
    const int skipped = static_cast<int>(sender) - 2;
    for (int c = 0; c <= 2; ++c)
      if (c != skipped && NetPeers() >= c) transport->SendToConnection(c, text);
  } else if (role == 2 || role == 3) {
    transport->SendToHost(text);
  }
}
