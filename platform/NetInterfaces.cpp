/*
 * Writes one text line for each IPv4 address of every interface, up to 13 addresses in all. While
 * it goes, it stores the addresses in LocalIPs, as many as LocalIPs has room for. Each line shows
 * the address, mask and broadcast, followed by the interface's flags.
 */
#include "platform/NetInterfaces.h"

#include <QHostAddress>
#include <QNetworkInterface>

#include "base/State.h"

namespace {

std::string Dotted(const QHostAddress& a) {
  // An address that is null, such as an absent broadcast, is shown as 0.0.0.0.
  return a.isNull() ? std::string("0.0.0.0") : a.toString().toStdString();
}

}  // namespace

UText FormatInterfaceLine(std::string_view ip, std::string_view mask, std::string_view broadcast, bool up,
                          bool canBroadcast, bool loopback) {
  UText line;
  line.append(" IP=").append(ip).append(",");
  line.append(" Mask=").append(mask).append(",");
  line.append(" Broadcast=").append(broadcast).append(",");
  line += up ? " Interface UP," : " Interface DOWN,";
  line += canBroadcast ? " Broadcasts supported," : " Broadcasts NOT supported,";
  line += loopback ? " Loopback interface" : " Network interface";
  line += "\r\n";
  return line;
}

UText ListNetworkInterfaces() {
  // The system's answer had room for 13 interfaces; more are not listed.
  constexpr int kMaxEntries = 13;
  // LocalIPs is reset first so that no address from an earlier call stays in it.
  LocalIPs = {};
  UText text;
  int count = 0;
  for (const QNetworkInterface& iface : QNetworkInterface::allInterfaces()) {
    // The flags belong to the interface, so each of its addresses shows the same ones.
    const auto flags = iface.flags();
    for (const QNetworkAddressEntry& entry : iface.addressEntries()) {
      if (entry.ip().protocol() != QAbstractSocket::IPv4Protocol) continue;
      // At the 14th IPv4 address the text so far is returned.
      if (count == kMaxEntries) return text;
      const std::string ip = Dotted(entry.ip());
      // Once LocalIPs is full, addresses are still listed but no longer stored.
      if (count < static_cast<int>(LocalIPs.size())) LocalIPs[static_cast<size_t>(count)] = ip;
      text += FormatInterfaceLine(ip, Dotted(entry.netmask()), Dotted(entry.broadcast()),
                                  flags.testFlag(QNetworkInterface::IsUp),
                                  flags.testFlag(QNetworkInterface::CanBroadcast),
                                  flags.testFlag(QNetworkInterface::IsLoopBack));
      ++count;
    }
  }
  return text;
}
