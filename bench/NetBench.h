// What the network benches share: a client of the protocol over a plain
// blocking socket, the figures' percentiles and the machine's load.
#pragma once

#include <QtGlobal>
#include <algorithm>
#include <arpa/inet.h>
#include <cstdio>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <string>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

#include "base/Text1251.h"

// A client of the protocol over a plain blocking socket.
class TPlainClient {
 public:
  bool Connect(quint16 port) {
    Fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const int one = 1;
    ::setsockopt(Fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    return ::connect(Fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  }
  bool Write(const AnsiText& bytes) const {
    return ::send(Fd, bytes.data(), bytes.size(), 0) == static_cast<ssize_t>(bytes.size());
  }
  // Exactly n bytes, waiting as long as they take.
  AnsiText Read(std::size_t n) const {
    AnsiText got(n, '\0');
    std::size_t have = 0;
    while (have < n) {
      const ssize_t r = ::recv(Fd, got.data() + have, n - have, 0);
      if (r <= 0) return {};
      have += static_cast<std::size_t>(r);
    }
    return got;
  }
  ~TPlainClient() {
    if (Fd >= 0) ::close(Fd);
  }

 private:
  int Fd = -1;
};

// p50, p99 and the maximum of a series of times in ms.
inline void PrintFigures(const char* what, std::vector<double> ms, const char* unit = "cards") {
  if (ms.empty()) return;
  std::sort(ms.begin(), ms.end());
  auto at = [&ms](double q) { return ms[static_cast<std::size_t>(q * static_cast<double>(ms.size() - 1))]; };
  std::printf("%-22s p50 %7.2f   p99 %7.2f   max %7.2f ms  (%zu %s)\n", what, at(0.5), at(0.99), ms.back(),
              ms.size(), unit);
}

// The machine's load as the kernel counts it, for the figures' context.
inline std::string LoadAverage() {
  std::FILE* f = std::fopen("/proc/loadavg", "r");
  if (!f) return "?";
  char line[128] = {};
  const bool read = std::fgets(line, sizeof line, f) != nullptr;
  std::fclose(f);
  std::string text = read ? line : "?";
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
  return text;
}
