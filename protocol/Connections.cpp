/*
 * Decides whether a message's claimed author may arrive on a given connection, from this copy's
 * network role.
 */
#include "protocol/Connections.h"

#include "base/State.h"
#include "rules/NetRoles.h"

bool SenderFits(Byte sender, int connection) {
  if (sender == NetRole()) return false;
  // On the host, connection 0 carries player 2 and connection 1 player 3; connections beyond
  // NetPeers() carry nobody.
  if (IsNetHost()) return connection <= NetPeers() && sender == connection + 2;
  return sender == 1 || (NetPeers() == 1 && (sender == 2 || sender == 3));
}
