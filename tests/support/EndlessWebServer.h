// A web server on 127.0.0.1 that answers one request with a body that never
// ends, sent from a thread of its own as fast as the client takes it, so a
// test may stop its own event loop while the sending goes on. It tells how
// far it got and how much of that still waits in the kernel's socket
// buffers (its own send queue and the client's receive queue): the rest has
// been taken into the client process.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

class TEndlessWebServer {
 public:
  // Stops sending at limit bytes. The client counts as held up for good
  // once the socket has taken nothing for quietMs; that only ends the
  // waiting of WaitHeld, it is asserted nowhere.
  TEndlessWebServer(long long limit, int quietMs);
  ~TEndlessWebServer();
  TEndlessWebServer(const TEndlessWebServer&) = delete;
  TEndlessWebServer& operator=(const TEndlessWebServer&) = delete;

  // "http://127.0.0.1:<port>" + path.
  std::string Url(std::string_view path) const;

  struct THeld {
    long long Sent = 0;      // bytes of the chunked body the kernel took
                             // from the server
    long long InKernel = 0;  // of those, still in the two sockets' queues
  };
  // Blocks the calling thread until the client takes no more, or the limit
  // was sent; what was sent by then.
  THeld WaitHeld();

  // Ends the answer with a reset: the client's download fails.
  void Reset();

 private:
  void Run();
  long long InKernelNow() const;

  int listen_ = -1;
  int conn_ = -1;
  uint16_t port_ = 0;
  uint16_t clientPort_ = 0;
  long long limit_;
  int quietMs_;
  std::mutex mutex_;
  std::condition_variable changed_;
  long long sent_ = 0;
  bool held_ = false, done_ = false, stop_ = false;
  std::thread thread_;
};
