/*
 * Runs a program as a child with its standard streams on pipes, feeding its input and collecting
 * its output and errors in one poll loop, then waits for it. The child's address space may be
 * capped with setrlimit. Exit code 126 marks a failed cap and 127 a failed exec. A death by signal
 * is reported as 128 plus the signal number.
 */
#include "tests/support/run_binary.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <stdexcept>

#include "tests/support/build_paths.h"

namespace {

void Pipe(int fds[2]) {
  // O_CLOEXEC keeps the parent's pipe ends out of the exec'd program, while the dup2 copies in the
  // child lose the flag and stay open.
  if (::pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
}

}  // namespace

BinaryResult RunLayoutRender(const std::optional<std::string>& stdin_bytes,
                             const std::vector<std::string>& arguments,
                             std::optional<size_t> address_space_bytes) {
  return RunProgram(kLayoutRenderBinary, stdin_bytes, arguments, address_space_bytes);
}

BinaryResult RunProgram(const std::string& program, const std::optional<std::string>& stdin_bytes,
                        const std::vector<std::string>& arguments, std::optional<size_t> address_space_bytes) {
  int in[2], out[2], err[2];
  Pipe(in);
  Pipe(out);
  Pipe(err);
  // With SIGPIPE ignored, writing to a child that closed its input becomes a failed write, handled
  // below, instead of killing the test.
  std::signal(SIGPIPE, SIG_IGN);
  const pid_t pid = ::fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    // With no input, descriptor 0 is closed, so the program finds it missing rather than empty.
    if (stdin_bytes) {
      ::dup2(in[0], STDIN_FILENO);
    } else {
      ::close(STDIN_FILENO);
    }
    ::dup2(out[1], STDOUT_FILENO);
    ::dup2(err[1], STDERR_FILENO);
    if (address_space_bytes) {
      const rlimit limit{*address_space_bytes, *address_space_bytes};
      if (::setrlimit(RLIMIT_AS, &limit) != 0) ::_exit(126);
    }
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const auto& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ::execv(program.c_str(), argv.data());
    ::_exit(127);
  }
  ::close(in[0]);
  ::close(out[1]);
  ::close(err[1]);
  BinaryResult result;
  // Feed and drain together so a large document or picture cannot dead-lock the pipes.
  size_t written = 0;
  int to_child = in[1];
  if (!stdin_bytes) {
    ::close(to_child);
    to_child = -1;
  }
  pollfd fds[3] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}, {to_child, POLLOUT, 0}};
  std::string* sinks[2] = {&result.output, &result.errors};
  // Runs until both output pipes reach end of file, and standard input may be closed before that;
  // poll skips descriptors set to -1.
  while (fds[0].fd >= 0 || fds[1].fd >= 0) {
    // This dereference is only reached with stdin_bytes set, because to_child is -1 otherwise.
    if (fds[2].fd >= 0 && written == stdin_bytes->size()) {
      ::close(fds[2].fd);
      fds[2].fd = -1;
    }
    if (::poll(fds, 3, -1) < 0 && errno != EINTR) break;
    for (int i = 0; i < 2; ++i) {
      // POLLHUP is read as well, so the final read of 0 closes the pipe instead of spinning.
      if (fds[i].fd >= 0 && (fds[i].revents & (POLLIN | POLLHUP))) {
        char buffer[65536];
        const ssize_t n = ::read(fds[i].fd, buffer, sizeof buffer);
        if (n > 0) {
          sinks[i]->append(buffer, static_cast<size_t>(n));
        } else {
          ::close(fds[i].fd);
          fds[i].fd = -1;
        }
      }
    }
    if (fds[2].fd >= 0 && (fds[2].revents & (POLLOUT | POLLERR | POLLHUP))) {
      const ssize_t n = ::write(fds[2].fd, stdin_bytes->data() + written, stdin_bytes->size() - written);
      if (n > 0) {
        written += static_cast<size_t>(n);
      } else {
        written = stdin_bytes->size();  // the child stopped reading
      }
    }
  }
  if (fds[2].fd >= 0) ::close(fds[2].fd);
  int status = 0;
  ::waitpid(pid, &status, 0);
  // For example, a child killed by SIGKILL (9) gives 137.
  result.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return result;
}

std::string Repeat(const std::string& piece, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += piece;
  return out;
}
