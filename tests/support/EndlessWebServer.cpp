#include "tests/support/EndlessWebServer.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <linux/sockios.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int PollStepMs = 50;

uint16_t LocalPort(int fd) {
  sockaddr_in a{};
  socklen_t len = sizeof a;
  if (::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len) != 0 || a.sin_family != AF_INET) return 0;
  return ntohs(a.sin_port);
}

// Whether fd can be read or written (events) within one poll step.
bool Ready(int fd, short events) {
  pollfd p{fd, events, 0};
  return ::poll(&p, 1, PollStepMs) > 0;
}

}  // namespace

TEndlessWebServer::TEndlessWebServer(long long limit, int quietMs) : limit_(limit), quietMs_(quietMs) {
  listen_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  a.sin_port = 0;
  if (listen_ < 0 || ::bind(listen_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(listen_, 4) != 0)
    return;
  port_ = LocalPort(listen_);
  thread_ = std::thread([this] { Run(); });
}

TEndlessWebServer::~TEndlessWebServer() {
  Reset();
  if (thread_.joinable()) thread_.join();
  if (listen_ >= 0) ::close(listen_);
}

std::string TEndlessWebServer::Url(std::string_view path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + std::string(path);
}

void TEndlessWebServer::Reset() {
  const std::lock_guard<std::mutex> hold(mutex_);
  stop_ = true;
  changed_.notify_all();
}

TEndlessWebServer::THeld TEndlessWebServer::WaitHeld() {
  std::unique_lock<std::mutex> hold(mutex_);
  changed_.wait(hold, [this] { return held_ || done_ || stop_; });
  return {sent_, InKernelNow()};
}

// The server's unsent bytes and the client's unread ones; the client's
// socket is the one of this process whose port the connection came from.
long long TEndlessWebServer::InKernelNow() const {
  long long queued = 0;
  int n = 0;
  if (conn_ >= 0 && ::ioctl(conn_, SIOCOUTQ, &n) == 0) queued += n;
  DIR* fds = ::opendir("/proc/self/fd");
  if (!fds) return queued;
  while (const dirent* e = ::readdir(fds)) {
    const int fd = std::atoi(e->d_name);
    struct stat st {};
    if (fd <= 2 || fd == conn_ || fd == listen_ || ::fstat(fd, &st) != 0 || !S_ISSOCK(st.st_mode)) continue;
    if (LocalPort(fd) == clientPort_ && ::ioctl(fd, FIONREAD, &n) == 0) queued += n;
  }
  ::closedir(fds);
  return queued;
}

void TEndlessWebServer::Run() {
  const auto stopped = [this] {
    const std::lock_guard<std::mutex> hold(mutex_);
    return stop_;
  };
  while (!stopped() && !Ready(listen_, POLLIN)) {
  }
  if (stopped()) return;
  const int conn = ::accept4(listen_, nullptr, nullptr, SOCK_CLOEXEC);
  if (conn < 0) return;
  sockaddr_in peer{};
  socklen_t len = sizeof peer;
  ::getpeername(conn, reinterpret_cast<sockaddr*>(&peer), &len);
  {
    const std::lock_guard<std::mutex> hold(mutex_);
    conn_ = conn;
    clientPort_ = ntohs(peer.sin_port);
  }
  // The request, up to its blank line.
  std::string request;
  char buf[4096];
  while (!stopped() && request.find("\r\n\r\n") == std::string::npos) {
    if (!Ready(conn, POLLIN)) continue;
    const ssize_t n = ::read(conn, buf, sizeof buf);
    if (n <= 0) break;
    request.append(buf, static_cast<size_t>(n));
  }
  // In chunks, with no length: a body that ends before its last chunk is
  // cut short, which a body that merely ends at the close would not be.
  const std::string head =
      "HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\nTransfer-Encoding: chunked\r\n"
      "Connection: close\r\n\r\n";
  bool ok = ::send(conn, head.data(), head.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(head.size());
  ::fcntl(conn, F_SETFL, ::fcntl(conn, F_GETFL) | O_NONBLOCK);
  std::string chunk(64 * 1024, '\0');
  for (size_t i = 0; i < chunk.size(); ++i) chunk[i] = static_cast<char>(i * 7 + (i >> 8));
  const std::string frame = "10000\r\n" + chunk + "\r\n";
  size_t at = 0;  // where in the frame the sending stands
  int quiet = 0;
  while (ok && !stopped()) {
    long long sent;
    {
      const std::lock_guard<std::mutex> hold(mutex_);
      sent = sent_;
    }
    if (sent >= limit_) {
      const std::lock_guard<std::mutex> hold(mutex_);
      done_ = true;
      changed_.notify_all();
      break;
    }
    const ssize_t n = ::send(conn, frame.data() + at, frame.size() - at, MSG_NOSIGNAL);
    if (n > 0) {
      quiet = 0;
      at = (at + static_cast<size_t>(n)) % frame.size();
      const std::lock_guard<std::mutex> hold(mutex_);
      sent_ += n;
      held_ = false;
      continue;
    }
    if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) break;
    if (Ready(conn, POLLOUT)) continue;
    quiet += PollStepMs;
    if (quiet >= quietMs_) {
      const std::lock_guard<std::mutex> hold(mutex_);
      held_ = true;
      changed_.notify_all();
    }
  }
  while (!stopped()) Ready(conn, POLLIN);
  // A reset, not an orderly end: a body without a length would count as
  // whole at an orderly close.
  const linger reset{1, 0};
  ::setsockopt(conn, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
  {
    const std::lock_guard<std::mutex> hold(mutex_);
    conn_ = -1;
  }
  ::close(conn);
}
