/*
 * Opens a plain TCP connection to a loopback port so tests can send raw bytes and watch the
 * server's answer. A failed connect leaves fd_ at -1, which every method checks, so later calls
 * report failure or nothing. Waits use poll with deadlines from a steady clock, and StatusOf and
 * HeadOf read text gathered by ReadUntilClosed.
 */
#include "tests/support/raw_http.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace {

using Clock = std::chrono::steady_clock;

int MillisecondsUntil(Clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
  // A passed deadline becomes 0, so poll returns at once instead of blocking.
  return left < 0 ? 0 : static_cast<int>(left);
}

}  // namespace

RawConnection::RawConnection(int port) {
  fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (fd_ >= 0 && ::connect(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) Close();
}

RawConnection::~RawConnection() { Close(); }

void RawConnection::Close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

bool RawConnection::Send(std::string_view bytes) {
  const auto deadline = Clock::now() + std::chrono::seconds(5);
  while (!bytes.empty() && fd_ >= 0) {
    pollfd ready{fd_, POLLOUT, 0};
    if (::poll(&ready, 1, MillisecondsUntil(deadline)) <= 0) return false;
    // MSG_NOSIGNAL turns a write to a closed peer into an error instead of SIGPIPE.
    const ssize_t n = ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return fd_ >= 0;
}

std::string RawConnection::ReadUntilClosed(std::chrono::milliseconds within) {
  std::string answer;
  const auto deadline = Clock::now() + within;
  // The loop stops on close, error or deadline and returns whatever arrived by then.
  while (fd_ >= 0) {
    pollfd ready{fd_, POLLIN, 0};
    if (::poll(&ready, 1, MillisecondsUntil(deadline)) <= 0) break;
    char block[16384];
    const ssize_t n = ::recv(fd_, block, sizeof block, 0);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    answer.append(block, static_cast<size_t>(n));
  }
  return answer;
}

bool RawConnection::Answered() const {
  pollfd ready{fd_, POLLIN, 0};
  return fd_ >= 0 && ::poll(&ready, 1, 0) > 0;
}

bool RawConnection::ClosedByServer(std::chrono::milliseconds within) {
  const auto deadline = Clock::now() + within;
  while (fd_ >= 0) {
    pollfd ready{fd_, POLLIN, 0};
    if (::poll(&ready, 1, MillisecondsUntil(deadline)) <= 0) return false;
    char block[4096];
    const ssize_t n = ::recv(fd_, block, sizeof block, 0);
    // Data that arrives is discarded and the wait goes on; only end of stream or a hard error
    // counts as closed, and a timeout gives false.
    if (n == 0 || (n < 0 && errno != EINTR && errno != EAGAIN)) return true;
  }
  return true;
}

int StatusOf(const std::string& answer) {
  // For "HTTP/1.1 200 OK", atoi at offset 9 gives 200; other or short answers give 0.
  if (!answer.starts_with("HTTP/1.1 ") || answer.size() < 12) return 0;
  return std::atoi(answer.c_str() + 9);
}

// With no blank line, find gives npos and the whole answer is returned.
std::string HeadOf(const std::string& answer) { return answer.substr(0, answer.find("\r\n\r\n")); }
