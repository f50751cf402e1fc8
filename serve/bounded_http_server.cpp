#include "serve/bounded_http_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "serve/fd_wait.h"

namespace {

using Clock = std::chrono::steady_clock;

// Threads beyond the connection bound: they close connections past it at once.
constexpr size_t kSpareThreads = 16;
// What a refused client may still send before its connection closes, so that it reads the
// answer rather than a reset.
constexpr size_t kMaxDrainBytes = 8u << 20;
constexpr std::chrono::milliseconds kDrainTime{1'000};

thread_local int current_client = -1;
// Set when the answer just written closes its connection (a refusal whose body was not read).
thread_local bool close_after_answer = false;

// Threads made as connections need them, up to a bound, and kept for later ones.
class GrowingPool : public httplib::TaskQueue {
 public:
  explicit GrowingPool(size_t max_threads) : max_threads_(max_threads) {}

  void enqueue(std::function<void()> fn) override {
    {
      const std::lock_guard lock(mutex_);
      jobs_.push_back(std::move(fn));
      if (jobs_.size() > idle_ && threads_.size() < max_threads_) threads_.emplace_back([this] { Work(); });
    }
    ready_.notify_one();
  }

  void shutdown() override {
    {
      const std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    ready_.notify_all();
    for (std::thread& thread : threads_) thread.join();
  }

 private:
  void Work() {
    std::unique_lock lock(mutex_);
    for (;;) {
      ++idle_;
      ready_.wait(lock, [&] { return stopping_ || !jobs_.empty(); });
      --idle_;
      if (jobs_.empty()) return;
      std::function<void()> job = std::move(jobs_.front());
      jobs_.pop_front();
      lock.unlock();
      job();
      lock.lock();
    }
  }

  const size_t max_threads_;
  std::mutex mutex_;
  std::condition_variable ready_;
  std::deque<std::function<void()>> jobs_;
  std::vector<std::thread> threads_;
  size_t idle_ = 0;
  bool stopping_ = false;
};

void AddressOf(int sock, bool peer, std::string& ip, int& port) {
  sockaddr_storage address{};
  socklen_t length = sizeof address;
  const int got = peer ? ::getpeername(sock, reinterpret_cast<sockaddr*>(&address), &length)
                       : ::getsockname(sock, reinterpret_cast<sockaddr*>(&address), &length);
  if (got != 0) return;
  char text[INET6_ADDRSTRLEN] = {};
  if (address.ss_family == AF_INET) {
    const auto* v4 = reinterpret_cast<const sockaddr_in*>(&address);
    ::inet_ntop(AF_INET, &v4->sin_addr, text, sizeof text);
    port = ntohs(v4->sin_port);
  } else if (address.ss_family == AF_INET6) {
    const auto* v6 = reinterpret_cast<const sockaddr_in6*>(&address);
    ::inet_ntop(AF_INET6, &v6->sin6_addr, text, sizeof text);
    port = ntohs(v6->sin6_port);
  }
  ip = text;
}

// A connection as the library reads and writes it: first the bytes read ahead with the
// request's head, then the socket, each read within the request's deadline.
class ConnectionStream : public httplib::Stream {
 public:
  explicit ConnectionStream(int sock) : sock_(sock) {}

  std::string& Buffer() { return buffer_; }
  // The bytes read so far that the library has not taken yet.
  std::string_view Unread() const { return std::string_view(buffer_).substr(taken_); }
  void DropTaken() {
    buffer_.erase(0, taken_);
    taken_ = 0;
  }
  void SetDeadline(Clock::time_point deadline) { deadline_ = deadline; }

  bool is_readable() const override { return taken_ < buffer_.size() || WaitFor(sock_, POLLIN, ReadBy()); }
  bool is_writable() const override { return WaitFor(sock_, POLLOUT, Clock::now() + kWriteTime); }

  ssize_t read(char* ptr, size_t size) override {
    if (taken_ < buffer_.size()) {
      const size_t n = std::min(size, buffer_.size() - taken_);
      std::copy_n(buffer_.data() + taken_, n, ptr);
      taken_ += n;
      return static_cast<ssize_t>(n);
    }
    if (!WaitFor(sock_, POLLIN, ReadBy())) return -1;
    for (;;) {
      const ssize_t n = ::recv(sock_, ptr, size, 0);
      if (n >= 0 || errno != EINTR) return n;
    }
  }

  ssize_t write(const char* ptr, size_t size) override {
    if (!is_writable()) return -1;
    for (;;) {
      const ssize_t n = ::send(sock_, ptr, size, MSG_NOSIGNAL);
      if (n >= 0 || errno != EINTR) return n;
    }
  }

  void get_remote_ip_and_port(std::string& ip, int& port) const override { AddressOf(sock_, true, ip, port); }
  void get_local_ip_and_port(std::string& ip, int& port) const override { AddressOf(sock_, false, ip, port); }
  socket_t socket() const override { return sock_; }

 private:
  static constexpr std::chrono::seconds kWriteTime{5};
  static constexpr std::chrono::seconds kReadPause{5};  // the longest pause between two reads

  Clock::time_point ReadBy() const { return std::min(deadline_, Clock::now() + kReadPause); }

  int sock_;
  std::string buffer_;
  size_t taken_ = 0;
  Clock::time_point deadline_ = Clock::now();
};

enum class Head { kWhole, kGone, kTooLarge };

// Reads until the buffer holds a whole request head (through its empty line), within the
// deadline and the bounds.
Head ReadHead(int sock, std::string& buffer, Clock::time_point deadline, const HttpBounds& bounds) {
  size_t searched = 0;
  size_t lines = 0;
  for (;;) {
    for (size_t end; (end = buffer.find("\r\n", searched)) != std::string::npos;) {
      if (end == 0 && lines == 0) {  // an empty line before the request line is skipped
        buffer.erase(0, 2);
        continue;
      }
      if (end == searched) return Head::kWhole;
      ++lines;
      searched = end + 2;
      if (lines > bounds.max_header_count + 1) return Head::kTooLarge;
    }
    if (buffer.size() > bounds.max_head_bytes) return Head::kTooLarge;
    if (!WaitFor(sock, POLLIN, deadline)) return Head::kGone;
    char block[4096];
    const ssize_t n = ::recv(sock, block, std::min(sizeof block, bounds.max_head_bytes + 1 - buffer.size()), 0);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return Head::kGone;
    buffer.append(block, static_cast<size_t>(n));
  }
}

// Ends the sending side and reads what the client still sends, briefly, so that the answer
// is read rather than lost to a reset.
void Linger(int sock) {
  ::shutdown(sock, SHUT_WR);
  const auto deadline = Clock::now() + kDrainTime;
  size_t drained = 0;
  char block[16384];
  while (drained < kMaxDrainBytes && WaitFor(sock, POLLIN, deadline)) {
    const ssize_t n = ::recv(sock, block, sizeof block, 0);
    if (n <= 0) break;
    drained += static_cast<size_t>(n);
  }
}

void RefuseHead(int sock) {
  constexpr std::string_view kWhy = "the request's headers are too many or too long\n";
  const std::string answer = "HTTP/1.1 431 Request Header Fields Too Large\r\nContent-Type: text/plain; charset=utf-8\r\n"
                             "Content-Length: " + std::to_string(kWhy.size()) + "\r\nConnection: close\r\n\r\n" +
                             std::string(kWhy);
  size_t done = 0;
  while (done < answer.size() && WaitFor(sock, POLLOUT, Clock::now() + std::chrono::seconds(1))) {
    const ssize_t n = ::send(sock, answer.data() + done, answer.size() - done, MSG_NOSIGNAL);
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
  Linger(sock);
}

}  // namespace

BoundedHttpServer::BoundedHttpServer(HttpBounds bounds) : bounds_(bounds) {
  new_task_queue = [threads = bounds.max_connections + kSpareThreads] { return new GrowingPool(threads); };
  // What the answers' Keep-Alive header tells the client.
  set_keep_alive_max_count(static_cast<size_t>(bounds.max_requests_per_connection));
  set_keep_alive_timeout(std::chrono::duration_cast<std::chrono::seconds>(bounds.idle_time).count());
  set_logger([](const httplib::Request&, const httplib::Response& response) {
    close_after_answer = response.get_header_value("Connection") == "close";
  });
}

void BoundedHttpServer::WidenBacklog() {
  const int sock = svr_sock_;
  if (sock != INVALID_SOCKET) ::listen(sock, SOMAXCONN);
}

int BoundedHttpServer::ClientSocket() { return current_client; }

void BoundedHttpServer::StopAll() {
  stop();
  // Connections waiting for a request end now rather than at their deadline.
  const std::lock_guard lock(mutex_);
  for (const auto& [ticket, sock] : reading_heads_) ::shutdown(sock, SHUT_RDWR);
}

bool BoundedHttpServer::Admit(int sock, uint64_t& ticket) {
  const std::lock_guard lock(mutex_);
  if (open_ >= bounds_.max_connections) {
    if (reading_heads_.empty()) return false;
    // The oldest connection still sending its headers gives way; its reader sees the end.
    const auto oldest = reading_heads_.begin();
    ::shutdown(oldest->second, SHUT_RDWR);
    reading_heads_.erase(oldest);
  }
  ++open_;
  ticket = next_ticket_++;
  reading_heads_.emplace(ticket, sock);
  return true;
}

void BoundedHttpServer::MarkReadingHead(uint64_t ticket, int sock, bool reading) {
  const std::lock_guard lock(mutex_);
  if (reading) {
    reading_heads_.emplace(ticket, sock);
  } else {
    reading_heads_.erase(ticket);
  }
}

void BoundedHttpServer::Leave(uint64_t ticket) {
  const std::lock_guard lock(mutex_);
  reading_heads_.erase(ticket);
  --open_;
}

bool BoundedHttpServer::process_and_close_socket(socket_t sock) {
  uint64_t ticket = 0;
  if (!Admit(sock, ticket)) {
    ::close(sock);
    return false;
  }
  ConnectionStream stream(sock);
  current_client = sock;
  bool served = false;
  bool refused = false;
  for (int count = 0; count < bounds_.max_requests_per_connection && is_running(); ++count) {
    stream.DropTaken();
    if (count > 0) {
      // An idle connection gives way to a new one as a slow one does.
      MarkReadingHead(ticket, sock, true);
      if (stream.Unread().empty() && !WaitFor(sock, POLLIN, Clock::now() + bounds_.idle_time)) break;
    }
    const Head head = ReadHead(sock, stream.Buffer(), Clock::now() + bounds_.head_time, bounds_);
    MarkReadingHead(ticket, sock, false);
    if (head == Head::kTooLarge) refused = true;
    if (head != Head::kWhole) break;
    stream.SetDeadline(Clock::now() + bounds_.body_time);
    close_after_answer = false;
    bool closed = false;
    served = process_request(stream, count + 1 == bounds_.max_requests_per_connection, closed, nullptr);
    if (!served || closed || close_after_answer) {
      if (close_after_answer) Linger(sock);
      break;
    }
  }
  current_client = -1;
  // Out of the registry before the socket's number is free for another connection.
  Leave(ticket);
  if (refused) RefuseHead(sock);
  ::shutdown(sock, SHUT_RDWR);
  ::close(sock);
  return served;
}
