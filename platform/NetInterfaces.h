// The computer's own IPv4 interfaces, described for the player who hosts a
// network game and wants to tell the others where to connect.
#pragma once

#include <string_view>

#include "base/Text1251.h"

// One description line: " IP=a, Mask=m, Broadcast=b, Interface UP|DOWN,
// Broadcasts supported|NOT supported, Loopback|Network interface" + CR LF.
UText FormatInterfaceLine(std::string_view ip, std::string_view mask, std::string_view broadcast, bool up,
                          bool canBroadcast, bool loopback);

// Fills LocalIPs with the first six IPv4 addresses (the rest empty) and
// gives one line per address, at most 13, in the system's order.
UText ListNetworkInterfaces();
