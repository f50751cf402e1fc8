/*
 * Starts layout-render serve with port 0 and reads the chosen port from the first line of its
 * standard output. On stop it sends SIGTERM and falls back to SIGKILL after about 30 seconds. Stop
 * keeps the waitpid status in status_, so later calls and the destructor return it without
 * signalling again. ResidentKib reads VmRSS from /proc for the child.
 */
#include "tests/support/serve_process.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

#include "tests/support/build_paths.h"

namespace {

// Long enough for a sanitizer build on a busy machine; a server that needs more is broken.
constexpr int kStartMilliseconds = 60'000;
constexpr int kStopPolls = 300;  // of 100 ms each

// The first line the server writes: "layout-render serve: http://127.0.0.1:PORT/ ...".
int ReadPort(int fd) {
  std::string line;
  while (line.find('\n') == std::string::npos) {
    pollfd ready{fd, POLLIN, 0};
    // Each wait for more output is bounded, so a silent server gives port 0 rather than hanging
    // the test.
    if (::poll(&ready, 1, kStartMilliseconds) <= 0) return 0;
    char block[256];
    const ssize_t n = ::read(fd, block, sizeof block);
    if (n <= 0) return 0;
    line.append(block, static_cast<size_t>(n));
  }
  const size_t colon = line.find(':', line.find("//"));
  return colon == std::string::npos ? 0 : std::atoi(line.c_str() + colon + 1);
}

}  // namespace

ServeProcess::ServeProcess(const std::vector<std::string>& arguments) {
  std::vector<std::string> all = {kLayoutRenderBinary, "serve", "--port=0"};
  all.insert(all.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& argument : all) argv.push_back(argument.data());
  argv.push_back(nullptr);
  int out[2];
  // When pipe or fork fails, pid_ stays negative, so Stop and the destructor do nothing.
  if (::pipe(out) != 0 || (pid_ = ::fork()) < 0) {
    ADD_FAILURE() << "the server could not be started";
    return;
  }
  if (pid_ == 0) {
    ::dup2(out[1], STDOUT_FILENO);
    ::close(out[0]);
    ::close(out[1]);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  ::close(out[1]);
  port_ = ReadPort(out[0]);
  ::close(out[0]);
  if (port_ <= 0) ADD_FAILURE() << "the server did not tell its port";
}

ServeProcess::~ServeProcess() {
  if (pid_ > 0 && status_ == -1) Stop();
}

long ServeProcess::ResidentKib() const {
  std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
  for (std::string key; status >> key;) {
    if (key == "VmRSS:") {
      long kib = 0;
      status >> kib;
      return kib;
    }
  }
  return 0;
}

int ServeProcess::Stop() {
  if (status_ != -1 || pid_ <= 0) return status_;
  ::kill(pid_, SIGTERM);
  for (int poll = 0; poll < kStopPolls; ++poll) {
    if (::waitpid(pid_, &status_, WNOHANG) == pid_) return status_;
    ::usleep(100'000);
  }
  ADD_FAILURE() << "the server did not stop on SIGTERM";
  ::kill(pid_, SIGKILL);
  ::waitpid(pid_, &status_, 0);
  return status_;
}
