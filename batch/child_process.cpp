/*
 * Runs a piece of work in a forked child and brings back the string it returns through a pipe. The
 * parent reads the pipe with ReadSome until end of file. If no whole report arrives, WaitForExit
 * and EndedWithoutReport describe how the child ended. LimitMemory caps the child's address space
 * relative to what it already uses. TestFault and TestEscape act only when
 * LAYOUT_RENDER_TEST_FAULTS is set.
 */
#include "batch/child_process.h"

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

std::optional<ChildRender> ForkReporter(const std::function<std::string()>& work) {
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) return std::nullopt;
  // Taken before the fork, so the child can tell whether this parent has since gone.
  const pid_t parent = ::getpid();
  const pid_t pid = ::fork();
  if (pid < 0) {
    ::close(fds[0]);
    ::close(fds[1]);
    return std::nullopt;
  }
  if (pid == 0) {
    ::close(fds[0]);
    // A parent that is killed takes its renders with it, a hung one included.
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    // If the parent died between the fork and the prctl, no death signal will ever arrive. The
    // child has been handed to another process, so it leaves at once.
    if (::getppid() != parent) ::_exit(1);
    // The parent's signal handling and standard streams are not the child's business: it
    // reports through the pipe and leaves without flushing what the parent buffered.
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
    std::signal(SIGPIPE, SIG_DFL);
    WriteWhole(fds[1], work());
    // Closed before the process ends, so that the parent can go on while the kernel takes this
    // one's memory down.
    ::close(fds[1]);
    ::_exit(0);
  }
  ::close(fds[1]);
  return ChildRender{pid, fds[0]};
}

bool ReadSome(int fd, std::string& into) {
  char block[4096];
  for (;;) {
    // Does one read of up to 4096 bytes per call and returns true after appending them.
    // Interrupted reads are retried.
    const ssize_t n = ::read(fd, block, sizeof block);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    into.append(block, static_cast<size_t>(n));
    return true;
  }
}

void WriteWhole(int fd, const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    // Partial writes are continued from where they stopped; a failed or zero-byte write ends the
    // loop silently.
    if (n <= 0) return;
    done += static_cast<size_t>(n);
  }
}

int WaitForExit(pid_t pid) {
  int status = 0;
  // Retries only when interrupted by a signal.
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return status;
}

std::string EndedWithoutReport(int status) {
  if (WIFSIGNALED(status)) {
    return "the render crashed (signal " + std::to_string(WTERMSIG(status)) + ", " + ::strsignal(WTERMSIG(status)) + ")";
  }
  // A child that neither exited nor was killed by a signal is shown with an exit status of -1.
  return "the render ended without a result (exit status " + std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : -1) +
         ")";
}

std::string TimeLimitReason(int seconds) { return "time limit of " + std::to_string(seconds) + " s reached"; }

// The address sanitizer reserves terabytes of shadow memory up front, so its build has no such limit.
void LimitMemory(size_t limit_mib) {
#if !defined(__SANITIZE_ADDRESS__)
  if (limit_mib == 0) return;
  // The first field of statm is the process's total size in pages. If the file cannot be read,
  // pages stays 0 and the cap is the limit alone.
  size_t pages = 0;
  std::ifstream("/proc/self/statm") >> pages;
  // The cap is the current size plus the limit. For example, 50000 pages of 4096 bytes plus 4096
  // MiB allows about 4.2 GiB more.
  const rlim_t bytes = static_cast<rlim_t>(pages) * static_cast<rlim_t>(::sysconf(_SC_PAGESIZE)) +
                       (static_cast<rlim_t>(limit_mib) << 20);
  // Soft and hard limits are set to the same value, so the child cannot raise its own cap.
  const rlimit limit{bytes, bytes};
  ::setrlimit(RLIMIT_AS, &limit);
#else
  (void)limit_mib;
#endif
}

void TestFault(const std::string& document) {
  if (!std::getenv("LAYOUT_RENDER_TEST_FAULTS")) return;
  if (document.find("<!--test:crash-->") != std::string::npos) std::abort();
  if (document.find("<!--test:hang-->") != std::string::npos) {
    // Blocks forever, leaving the render to its time limit.
    for (;;) ::pause();
  }
}

namespace {

std::string Attempt(const char* what, bool succeeded) {
  // errno is read straight after the attempt, before any other call can change it.
  return std::string(what) + ": " + (succeeded ? "ALLOWED" : "denied (" + std::string(std::strerror(errno)) + ")");
}

}  // namespace

std::string TestEscape(const std::string& document) {
  if (!std::getenv("LAYOUT_RENDER_TEST_FAULTS") || document.find("<!--test:escape-->") == std::string::npos) return {};
  std::vector<std::string> attempts;
  const int secret = ::open("/etc/passwd", O_RDONLY | O_CLOEXEC);
  attempts.push_back(Attempt("reading /etc/passwd", secret >= 0));
  if (secret >= 0) ::close(secret);

  const std::string outside = (std::filesystem::temp_directory_path() / ("layout-render-escape-" + std::to_string(::getpid()))).string();
  const int written = ::open(outside.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  attempts.push_back(Attempt("writing outside the outputs", written >= 0));
  if (written >= 0) {
    ::close(written);
    ::unlink(outside.c_str());
  }

  const int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  attempts.push_back(Attempt("opening a network socket", socket >= 0));
  if (socket >= 0) ::close(socket);

  char shell[] = "/bin/sh";
  char* const arguments[] = {shell, nullptr};
  // execve returns only when it fails, so this records a denial. A successful one replaces the
  // process, and no reason is returned.
  attempts.push_back(Attempt("running /bin/sh", ::execve(shell, arguments, environ) == 0));
  std::string reason = "escape test:";
  for (const std::string& attempt : attempts) reason += " " + attempt + ";";
  // Drops the trailing semicolon; with four attempts the text is never empty.
  reason.pop_back();
  return reason;
}
