// A client's time-out tested without a race: the fake web server ends the
// wait of each request as its time-out would (HttpTimeoutNow) the moment it
// holds the request, however long the request's way to it took. Meanwhile
// HttpTimeoutTestMs must be far above need, so that nothing else ends the
// wait; a reply the server sends after that comes after the time-out.
//
//   TTimeoutOnArrival timeOut(server);
//   EXPECT_FALSE(HttpGet(server.Url("/x"), 100).Ok);
//   timeOut.Cut == std::vector<int>{100}
#pragma once

#include <vector>

#include "platform/Http.h"
#include "tests/support/FakeWebServer.h"

class TTimeoutOnArrival {
 public:
  explicit TTimeoutOnArrival(FakeWebServer& server) : server_(server) {
    server_.SetOnRequest([this](const TFakeRequest&) {
      for (const int ms : HttpTimeoutNow()) Cut.push_back(ms);
    });
  }
  ~TTimeoutOnArrival() { server_.SetOnRequest(nullptr); }
  TTimeoutOnArrival(const TTimeoutOnArrival&) = delete;
  TTimeoutOnArrival& operator=(const TTimeoutOnArrival&) = delete;

  // The time-out of each request ended so, in the order they came.
  std::vector<int> Cut;

 private:
  FakeWebServer& server_;
};
