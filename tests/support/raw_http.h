#pragma once
// Plain TCP to a loopback port, for what an HTTP client library would not send: repeated
// headers, floods of headers, a client that trickles its request or leaves before the answer.

#include <chrono>
#include <string>
#include <string_view>

class RawConnection {
 public:
  // Connects to 127.0.0.1:port; Open() is false when it could not.
  explicit RawConnection(int port);
  ~RawConnection();
  RawConnection(const RawConnection&) = delete;
  RawConnection& operator=(const RawConnection&) = delete;

  bool Open() const { return fd_ >= 0; }
  // Sends all of bytes within a few seconds; false when the server closed or stopped reading.
  bool Send(std::string_view bytes);
  // What the server sends until it closes the connection or the time is up.
  std::string ReadUntilClosed(std::chrono::milliseconds within);
  // Whether the server has sent something (or closed) already.
  bool Answered() const;
  // Whether the server has closed the connection (reading shows its end), waiting at most within.
  bool ClosedByServer(std::chrono::milliseconds within);
  void Close();

 private:
  int fd_ = -1;
};

// The status of an HTTP answer's first line, 0 when there is none.
int StatusOf(const std::string& answer);
// The answer's head: its status line and headers.
std::string HeadOf(const std::string& answer);
