/*
 * Keeps the installed table port; installing null falls back to the silent one.
 */
#include "engine/TablePort.h"

namespace {
TSilentTablePort SilentPort;
TTablePort* InstalledPort = &SilentPort;
}  // namespace

TTablePort& TablePort() { return *InstalledPort; }

void SetTablePort(TTablePort* port) { InstalledPort = port != nullptr ? port : &SilentPort; }
