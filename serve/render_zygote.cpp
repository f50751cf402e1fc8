#include "serve/render_zygote.h"

#include <poll.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <limits>

#include "batch/child_process.h"
#include "platform/system/ui_string.h"
#include "render/render_document.h"
#include "render/render_sandbox.h"

namespace {

using Clock = std::chrono::steady_clock;

// An ask is a layout of at most the body limit and a few switches.
constexpr size_t kMaxAskBytes = 8u << 20;
// Past the render's own time limit: forking and passing the answer back.
constexpr int kAnswerMarginSeconds = 5;

int MillisecondsLeft(Clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
  return static_cast<int>(std::clamp<long long>(left, 0, 60'000));
}

// Waits until fd is ready for events or the deadline passes.
bool WaitFor(int fd, short events, Clock::time_point deadline) {
  for (;;) {
    pollfd ready{fd, events, 0};
    const int n = ::poll(&ready, 1, MillisecondsLeft(deadline));
    if (n > 0) return true;
    if (n < 0 && errno != EINTR) return false;
    if (n == 0 && Clock::now() >= deadline) return false;
  }
}

// Reads to end of file; false when the deadline passes first or more than limit bytes come.
bool ReadAllBy(int fd, Clock::time_point deadline, size_t limit, std::string& into) {
  for (;;) {
    if (!WaitFor(fd, POLLIN, deadline)) return false;
    if (!ReadSome(fd, into)) return true;
    if (into.size() > limit) return false;
  }
}

bool WriteAllBy(int fd, const std::string& bytes, Clock::time_point deadline) {
  size_t done = 0;
  while (done < bytes.size()) {
    if (!WaitFor(fd, POLLOUT, deadline)) return false;
    const ssize_t n = ::send(fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL | MSG_DONTWAIT);
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

RenderAnswer Failed(std::string message) {
  RenderAnswer answer;
  answer.outcome = RenderAnswer::Outcome::kFailed;
  answer.message = std::move(message);
  return answer;
}

std::string Trimmed(std::string text) {
  while (!text.empty() && text.back() == '\n') text.pop_back();
  return text;
}

// Every render reads its one skin folder, confined to it.
RenderOptions SkinOptions(const RenderLimits& limits) {
  RenderOptions options;
  options.skin_path = platform::Utf8ToUi(limits.skin_path);
  options.confine = true;
  return options;
}

// In the render's own process.
std::string RenderInChild(const RenderAsk& ask, const RenderLimits& limits, const platform::PreparedSandbox& sandbox) {
  TestFault(ask.document);
  LimitMemory(limits.memory_limit_mib);
  RenderOptions options = SkinOptions(limits);
  options.button_state = ask.button_state;
  options.language = platform::Utf8ToUi(ask.language);
  options.dpi = ask.dpi;
  options.with_tree = true;
  options.with_warnings = true;
  if (std::string error = EnterRenderSandbox(sandbox); !error.empty()) return EncodeAnswer(Failed(error));
  if (std::string escape = TestEscape(ask.document); !escape.empty()) return EncodeAnswer(Failed(escape));
  const RenderedPicture picture = RenderDocument(ask.document, options);
  RenderAnswer answer;
  for (const platform::Warning& warning : picture.warnings) answer.warnings.push_back(platform::FormatWarning(warning));
  answer.unshown_warnings = picture.unshown_warnings;
  if (picture.rendered) {
    answer.outcome = RenderAnswer::Outcome::kRendered;
    answer.png = picture.png;
    answer.tree_json = picture.tree_json;
  } else if (!picture.error.empty()) {
    answer.outcome = RenderAnswer::Outcome::kFailed;
    answer.message = Trimmed(picture.error);
  } else {
    answer.outcome = RenderAnswer::Outcome::kRefused;
    answer.message = picture.message.empty() ? "nothing could be rendered" : Trimmed(picture.message);
  }
  return EncodeAnswer(answer);
}

// The supervisor of one render: reads the ask from its connection, forks the render and
// answers with what it gave, or why it gave nothing in time.
RenderAnswer Supervise(int connection, const RenderLimits& limits, const platform::PreparedSandbox& sandbox) {
  std::string bytes;
  if (!ReadAllBy(connection, Clock::now() + std::chrono::seconds(kAnswerMarginSeconds), kMaxAskBytes, bytes)) {
    return Failed("the render's input did not arrive whole");
  }
  const std::optional<RenderAsk> ask = DecodeAsk(bytes);
  if (!ask) return Failed("the render's input did not arrive whole");
  const auto child = ForkReporter([&] { return RenderInChild(*ask, limits, sandbox); });
  if (!child) return Failed(std::string("no process for the render: ") + std::strerror(errno));
  std::string report;
  const bool ended = ReadAllBy(child->report_fd, Clock::now() + std::chrono::seconds(limits.timeout_seconds),
                               std::numeric_limits<size_t>::max(), report);
  if (!ended) ::kill(child->pid, SIGKILL);
  const int status = WaitForExit(child->pid);
  ::close(child->report_fd);
  if (!ended) return Failed(TimeLimitReason(limits.timeout_seconds));
  const std::optional<RenderAnswer> answer = DecodeAnswer(report);
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0 && answer) return *answer;
  return Failed(EndedWithoutReport(status));
}

// One connection per message, passed as the message's file descriptor; none at end of file.
int ReceiveConnection(int channel) {
  for (;;) {
    char byte = 0;
    iovec part{&byte, 1};
    alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int))];
    msghdr message{};
    message.msg_iov = &part;
    message.msg_iovlen = 1;
    message.msg_control = control;
    message.msg_controllen = sizeof control;
    const ssize_t n = ::recvmsg(channel, &message, MSG_CMSG_CLOEXEC);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return -1;
    const cmsghdr* header = CMSG_FIRSTHDR(&message);
    if (!header || header->cmsg_type != SCM_RIGHTS) continue;
    int fd = -1;
    std::memcpy(&fd, CMSG_DATA(header), sizeof fd);
    return fd;
  }
}

bool SendConnection(int channel, int fd) {
  char byte = 0;
  iovec part{&byte, 1};
  alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int))] = {};
  msghdr message{};
  message.msg_iov = &part;
  message.msg_iovlen = 1;
  message.msg_control = control;
  message.msg_controllen = sizeof control;
  cmsghdr* header = CMSG_FIRSTHDR(&message);
  header->cmsg_level = SOL_SOCKET;
  header->cmsg_type = SCM_RIGHTS;
  header->cmsg_len = CMSG_LEN(sizeof(int));
  std::memcpy(CMSG_DATA(header), &fd, sizeof fd);
  for (;;) {
    const ssize_t n = ::sendmsg(channel, &message, MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    return n == 1;
  }
}

[[noreturn]] void RunZygote(int channel, const RenderLimits& limits) {
  // Supervisors are reaped by the system; each answers its own connection.
  std::signal(SIGCHLD, SIG_IGN);
  std::signal(SIGINT, SIG_IGN);
  std::signal(SIGTERM, SIG_DFL);
  const platform::PreparedSandbox sandbox = PrepareRenderSandbox(SkinOptions(limits));
  for (int connection; (connection = ReceiveConnection(channel)) >= 0;) {
    const pid_t pid = ::fork();
    if (pid == 0) {
      ::close(channel);
      ::prctl(PR_SET_PDEATHSIG, SIGKILL);
      std::signal(SIGCHLD, SIG_DFL);  // the supervisor waits for its render
      const std::string answer = EncodeAnswer(Supervise(connection, limits, sandbox));
      WriteWhole(connection, answer);
      ::_exit(0);
    }
    ::close(connection);
  }
  ::_exit(0);
}

}  // namespace

std::unique_ptr<RenderZygote> RenderZygote::Start(const RenderLimits& limits) {
  int channel[2];
  if (::socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, channel) != 0) return nullptr;
  const pid_t parent = ::getpid();
  const pid_t pid = ::fork();
  if (pid < 0) {
    ::close(channel[0]);
    ::close(channel[1]);
    return nullptr;
  }
  if (pid == 0) {
    ::close(channel[0]);
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (::getppid() != parent) ::_exit(1);
    RunZygote(channel[1], limits);
  }
  ::close(channel[1]);
  return std::unique_ptr<RenderZygote>(new RenderZygote(pid, channel[0], limits.timeout_seconds));
}

RenderZygote::~RenderZygote() {
  ::close(channel_);
  WaitForExit(pid_);
}

RenderAnswer RenderZygote::Render(const RenderAsk& ask) const {
  int connection[2];
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, connection) != 0) {
    return Failed(std::string("no connection for the render: ") + std::strerror(errno));
  }
  const bool sent = SendConnection(channel_, connection[1]);
  ::close(connection[1]);
  const auto deadline = Clock::now() + std::chrono::seconds(timeout_seconds_ + 2 * kAnswerMarginSeconds);
  std::string bytes;
  const bool answered = sent && WriteAllBy(connection[0], EncodeAsk(ask), deadline) &&
                        ::shutdown(connection[0], SHUT_WR) == 0 &&
                        ReadAllBy(connection[0], deadline, std::numeric_limits<size_t>::max(), bytes);
  ::close(connection[0]);
  const std::optional<RenderAnswer> answer = answered ? DecodeAnswer(bytes) : std::nullopt;
  return answer ? *answer : Failed("the render process did not answer");
}
