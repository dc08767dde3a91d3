// A peer transport for tests: every message sent is kept as text, prefixed
// by the connection number it went to, or "host".
#pragma once

#include <string>
#include <vector>

#include "protocol/PeerSend.h"

class RecordingTransport : public TPeerTransport {
 public:
  std::vector<std::string> Sent;
  void SendToConnection(int connection, const AnsiText& bytes) override {
    Sent.push_back(std::to_string(connection) + ":" + bytes);
  }
  void SendToHost(const AnsiText& bytes) override { Sent.push_back("host:" + bytes); }
};
