// Inside the sandbox a process reads only what its rules list and writes only in its writable
// folders, and starts threads but no process, socket or program. The sandbox cannot be left,
// so each case runs in a child of its own.

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <string>
#include <thread>

#include "platform/system/sandbox.h"
#include "tests/support/temp_folder.h"

namespace {

// The sanitizer build leaves process-starting clone open: its leak checker starts a process
// at exit.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kProcessesMayStart = true;
#else
constexpr bool kProcessesMayStart = false;
#endif

// Whether attempt succeeded, run in a child that entered a sandbox of rules; "entry failed: ..."
// when the sandbox could not be entered.
std::string InSandbox(const platform::SandboxRules& rules, const std::function<bool()>& attempt) {
  const platform::PreparedSandbox sandbox(rules);
  int fds[2];
  if (::pipe(fds) != 0) return "no pipe";
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(fds[0]);
    const std::string error = sandbox.Enter();
    const std::string answer = !error.empty() ? "entry failed: " + error : attempt() ? "allowed" : "denied";
    (void)!::write(fds[1], answer.data(), answer.size());
    ::_exit(0);
  }
  ::close(fds[1]);
  std::string answer;
  char block[256];
  for (ssize_t n; (n = ::read(fds[0], block, sizeof block)) > 0;) answer.append(block, static_cast<size_t>(n));
  ::close(fds[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  return answer;
}

bool Opens(const std::string& path, int flags) {
  const int fd = ::open(path.c_str(), flags | O_CLOEXEC, 0600);
  if (fd >= 0) ::close(fd);
  return fd >= 0;
}

TEST(Sandbox, AllowsOnlyWhatItsRulesList) {
  if (platform::ProbeSandbox().landlock_abi == 0 || !platform::ProbeSandbox().seccomp) {
    GTEST_SKIP() << "this kernel lacks Landlock or seccomp filters";
  }
  const TempFolder folder;
  const std::string in = folder.Write("in/file.txt", "x").string();
  const std::string out = (folder.Path() / "out").string();
  const std::string elsewhere = folder.Write("elsewhere/file.txt", "x").string();
  folder.Write("out/old.txt", "x");
  platform::SandboxRules rules;
  rules.readable = std::vector<std::string>{(folder.Path() / "in").string()};
  rules.writable = {out};
  const struct {
    const char* what;
    std::function<bool()> attempt;
    bool allowed;
  } cases[] = {
      {"read a listed file", [&] { return Opens(in, O_RDONLY); }, true},
      {"read another file", [&] { return Opens(elsewhere, O_RDONLY); }, false},
      {"write a listed file", [&] { return Opens(in, O_WRONLY); }, false},
      {"make a file in the writable folder", [&] { return Opens(out + "/new.txt", O_WRONLY | O_CREAT); }, true},
      {"rename in the writable folder", [&] { return ::rename((out + "/old.txt").c_str(), (out + "/renamed.txt").c_str()) == 0; },
       true},
      {"make a folder there", [&] { return ::mkdir((out + "/sub").c_str(), 0700) == 0; }, false},
      {"make a file elsewhere", [&] { return Opens(folder.Path().string() + "/new.txt", O_WRONLY | O_CREAT); }, false},
      {"start a thread",
       [] {
         bool ran = false;
         std::thread([&] { ran = true; }).join();
         return ran;
       },
       true},
      {"start a process",
       [] {
         const pid_t child = ::fork();
         if (child == 0) ::_exit(0);
         if (child > 0) ::waitpid(child, nullptr, 0);
         return child > 0;
       },
       kProcessesMayStart},
      {"open a socket", [] { return ::socket(AF_UNIX, SOCK_STREAM, 0) >= 0; }, false},
      {"run a program",
       [] {
         char shell[] = "/bin/true";
         char* const arguments[] = {shell, nullptr};
         return ::execve(shell, arguments, environ) == 0;
       },
       false},
      {"change user", [] { return ::setuid(::getuid()) == 0; }, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(InSandbox(rules, c.attempt), c.allowed ? "allowed" : "denied") << c.what;
  }
  // Without a readable list any file may be read; writes stay fenced.
  rules.readable.reset();
  EXPECT_EQ(InSandbox(rules, [&] { return Opens(elsewhere, O_RDONLY); }), "allowed");
  EXPECT_EQ(InSandbox(rules, [&] { return Opens(elsewhere, O_WRONLY); }), "denied");
}

}  // namespace
