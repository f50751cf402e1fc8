#pragma once
// The HTTP library's server with the bounds a thread-per-connection server lacks: a request
// line and headers must arrive whole within a deadline and within a size and a count (431
// beyond, read no further, so a flood of headers costs no memory); at most max_connections
// are open, and a new one past that takes the place of the oldest still sending its headers
// (so slow clients cannot lock out the rest); the listen backlog is the system's usual one.
// A handler can ask for the connection its request came on, to notice a client that left.

#include <httplib.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <map>
#include <mutex>

struct HttpBounds {
  size_t max_connections = 512;
  std::chrono::milliseconds head_time{10'000};  // request line and headers, whole
  std::chrono::milliseconds idle_time{5'000};   // for the next request on an open connection
  std::chrono::milliseconds body_time{60'000};  // a request's body, whole
  size_t max_head_bytes = 64u << 10;
  size_t max_header_count = 100;
  int max_requests_per_connection = 100;
};

class BoundedHttpServer : public httplib::Server {
 public:
  explicit BoundedHttpServer(HttpBounds bounds = {});

  // After binding: the backlog of pending connections widened from the library's 5.
  void WidenBacklog();
  // Stops listening and ends the connections that wait for a request.
  void StopAll();
  // In a handler: the socket of the connection the request came on; -1 elsewhere.
  static int ClientSocket();

 private:
  bool process_and_close_socket(socket_t sock) override;
  // Counts the connection in, making room if needed; false when there is none to make.
  bool Admit(int sock, uint64_t& ticket);
  void Leave(uint64_t ticket);
  void MarkReadingHead(uint64_t ticket, int sock, bool reading);

  const HttpBounds bounds_;
  std::mutex mutex_;
  size_t open_ = 0;
  uint64_t next_ticket_ = 0;
  std::map<uint64_t, int> reading_heads_;  // ticket (oldest first) → socket
};
