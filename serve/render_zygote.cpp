#include "serve/render_zygote.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>
#include <string_view>
#include <vector>

#include "batch/child_process.h"
#include "platform/system/ui_string.h"
#include "platform/text/font_warm_up.h"
#include "platform/text/font_warmth.h"
#include "render/render_document.h"
#include "render/render_sandbox.h"
#include "render/warm_up.h"
#include "serve/fd_wait.h"

namespace {

using Clock = std::chrono::steady_clock;

// An ask is a layout of at most the body limit and a few switches.
constexpr size_t kMaxAskBytes = 8u << 20;
// Past the render's own time limit: forking and passing the answer back.
constexpr int kAnswerMarginSeconds = 5;

enum class Reading { kWhole, kFailed, kCancelled };

bool Reported(const pollfd& fd) { return (fd.revents & (fd.events | POLLHUP | POLLERR)) != 0; }

// Whether one of watch reports one of its events (or a hang-up) now, without waiting.
bool AnyReported(std::span<const pollfd> watch) {
  std::vector<pollfd> fds(watch.begin(), watch.end());
  return !fds.empty() && ::poll(fds.data(), fds.size(), 0) > 0 && std::any_of(fds.begin(), fds.end(), Reported);
}

// Reads fd to its end, unless the deadline passes, more than limit bytes come or one of watch
// reports one of its events (or a hang-up) first.
Reading ReadToEnd(int fd, Clock::time_point deadline, std::span<const pollfd> watch, size_t limit, std::string& into) {
  std::vector<pollfd> fds(1 + watch.size());
  for (;;) {
    fds[0] = {fd, POLLIN, 0};
    std::copy(watch.begin(), watch.end(), fds.begin() + 1);
    const int n = ::poll(fds.data(), fds.size(), MillisecondsUntil(deadline));
    if (n < 0 && errno != EINTR) return Reading::kFailed;
    if (n <= 0) {
      if (Clock::now() >= deadline) return Reading::kFailed;
      continue;
    }
    if (std::any_of(fds.begin() + 1, fds.end(), Reported)) return Reading::kCancelled;
    if (fds[0].revents == 0) continue;
    if (!ReadSome(fd, into)) return Reading::kWhole;
    if (into.size() > limit) return Reading::kFailed;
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

RenderAnswer Cancelled() {
  RenderAnswer answer;
  answer.outcome = RenderAnswer::Outcome::kCancelled;
  answer.message = "a newer render from the same page took its place";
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
  platform::StartNotingFontUse();
  const RenderedPicture picture = RenderDocument(ask.document, options);
  RenderAnswer answer;
  answer.fonts = platform::FontsUsed();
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
  if (ReadToEnd(connection, Clock::now() + std::chrono::seconds(kAnswerMarginSeconds), {}, kMaxAskBytes, bytes) !=
      Reading::kWhole) {
    return Failed("the render's input did not arrive whole");
  }
  const std::optional<RenderAsk> ask = DecodeAsk(bytes);
  if (!ask) return Failed("the render's input did not arrive whole");
  const auto child = ForkReporter([&] { return RenderInChild(*ask, limits, sandbox); });
  if (!child) return Failed(std::string("no process for the render: ") + std::strerror(errno));
  std::string report;
  // The server hangs up when nobody waits for the answer any more: the render stops at once.
  const pollfd server_gone{connection, 0, 0};
  const Reading read = ReadToEnd(child->report_fd, Clock::now() + std::chrono::seconds(limits.timeout_seconds),
                                 {&server_gone, 1}, std::numeric_limits<size_t>::max(), report);
  if (read != Reading::kWhole) ::kill(child->pid, SIGKILL);
  const int status = WaitForExit(child->pid);
  ::close(child->report_fd);
  if (read == Reading::kCancelled) return Cancelled();
  if (read != Reading::kWhole) return Failed(TimeLimitReason(limits.timeout_seconds));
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

// In the zygote: warms the fonts a supervisor noted.
void WarmNotedFonts(int notes, platform::FontWarmth& fonts) {
  std::string note(64u << 10, '\0');
  const ssize_t n = ::recv(notes, note.data(), note.size(), MSG_DONTWAIT);
  if (n <= 0) return;
  note.resize(static_cast<size_t>(n));
  fonts.Warm(DecodeFonts(note));
}

[[noreturn]] void RunZygote(int channel, const RenderLimits& limits) {
  // Supervisors are reaped by the system; each answers its own connection.
  std::signal(SIGCHLD, SIG_IGN);
  std::signal(SIGINT, SIG_IGN);
  std::signal(SIGTERM, SIG_DFL);
  const platform::PreparedSandbox sandbox = PrepareRenderSandbox(SkinOptions(limits));
  // Supervisors note the fonts their renders asked for here, as one datagram each, so that
  // the zygote warms them for the renders it forks after (as the batch's parent does).
  int notes[2] = {-1, -1};
  if (::socketpair(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0, notes) != 0) notes[0] = notes[1] = -1;
  platform::FontWarmth fonts;
  for (;;) {
    pollfd ready[2] = {{channel, POLLIN, 0}, {notes[0], POLLIN, 0}};
    if (::poll(ready, 2, -1) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    if (ready[1].revents & POLLIN) WarmNotedFonts(notes[0], fonts);
    if (ready[0].revents == 0) continue;
    const int connection = ReceiveConnection(channel);
    if (connection < 0) break;
    fonts.Settle();
    const pid_t pid = ::fork();
    if (pid == 0) {
      ::close(channel);
      ::prctl(PR_SET_PDEATHSIG, SIGKILL);
      std::signal(SIGCHLD, SIG_DFL);  // the supervisor waits for its render
      const RenderAnswer answer = Supervise(connection, limits, sandbox);
      WriteWhole(connection, EncodeAnswer(answer));
      if (notes[1] >= 0 && !answer.fonts.empty()) {
        // A full queue drops the note: warming is only a cache.
        const std::string note = EncodeFonts(answer.fonts);
        if (::send(notes[1], note.data(), note.size(), MSG_DONTWAIT) < 0) ::_exit(0);
      }
      ::_exit(0);
    }
    ::close(connection);
  }
  ::_exit(0);
}

// The arguments that make the serve program a zygote, and where its channel is.
constexpr std::string_view kZygoteSwitch = "--internal-render-zygote";
constexpr int kZygoteChannelFd = 3;

// Starts a zygote as a fresh program over channel_end: the server runs threads by now, and
// after forking such a process only exec is safe. The program warms itself up again.
pid_t SpawnZygoteProgram(const RenderLimits& limits, int channel_end) {
  // Named by the program's own path, so that the process list tells what runs.
  std::error_code error;
  std::vector<std::string> arguments = {std::filesystem::read_symlink("/proc/self/exe", error).string(),
                                        std::string(kZygoteSwitch), limits.skin_path,
                                        std::to_string(limits.timeout_seconds), std::to_string(limits.memory_limit_mib)};
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  const pid_t pid = ::fork();
  if (pid != 0) return pid;
  // Only async-signal-safe calls from here to exec.
  if (channel_end == kZygoteChannelFd) {
    ::fcntl(channel_end, F_SETFD, 0);
  } else {
    ::dup2(channel_end, kZygoteChannelFd);
  }
  // Nothing else of the server (its clients' connections) may live on in the zygote.
  ::close_range(kZygoteChannelFd + 1, ~0U, 0);
  ::prctl(PR_SET_PDEATHSIG, SIGKILL);
  sigset_t none;
  sigemptyset(&none);
  ::sigprocmask(SIG_SETMASK, &none, nullptr);
  ::execv("/proc/self/exe", argv.data());
  ::_exit(127);
}

int OpenPidFd(pid_t pid) { return static_cast<int>(::syscall(SYS_pidfd_open, pid, 0)); }

// Whether fd reports an event now, without waiting.
bool Signalled(int fd) {
  pollfd ready{fd, POLLIN, 0};
  return fd >= 0 && ::poll(&ready, 1, 0) > 0;
}

}  // namespace

// The server's end of a zygote's channel, closed when the last render using it is done.
struct RenderZygote::Channel {
  explicit Channel(int fd) : fd(fd) {}
  ~Channel() { ::close(fd); }
  Channel(const Channel&) = delete;
  Channel& operator=(const Channel&) = delete;
  const int fd;
};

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
  return std::unique_ptr<RenderZygote>(new RenderZygote(pid, channel[0], limits));
}

void RenderZygote::RunIfAsked(int argc, char** argv) {
  if (argc != 5 || argv[1] != kZygoteSwitch) return;
  RenderLimits limits;
  limits.skin_path = argv[2];
  limits.timeout_seconds = std::atoi(argv[3]);
  limits.memory_limit_mib = std::strtoull(argv[4], nullptr, 10);
  WarmUpRenderer();
  RunZygote(kZygoteChannelFd, limits);
}

RenderZygote::RenderZygote(pid_t pid, int channel, const RenderLimits& limits)
    : limits_(limits),
      pid_(pid),
      pidfd_(OpenPidFd(pid)),
      channel_(std::make_shared<Channel>(channel)),
      stop_event_(::eventfd(0, EFD_CLOEXEC)) {
  // The watcher blocks every signal: those the server waits for go to the thread that waits.
  sigset_t all, before;
  sigfillset(&all);
  ::pthread_sigmask(SIG_SETMASK, &all, &before);
  watcher_ = std::thread([this] { Watch(); });
  ::pthread_sigmask(SIG_SETMASK, &before, nullptr);
}

RenderZygote::~RenderZygote() {
  const uint64_t one = 1;
  if (::write(stop_event_, &one, sizeof one) < 0) std::abort();  // the watcher could never be stopped
  watcher_.join();
  ::close(stop_event_);
  const std::lock_guard lock(mutex_);
  channel_.reset();
  if (pidfd_ >= 0) ::close(pidfd_);
  if (!lost_) WaitForExit(pid_);
}

void RenderZygote::Watch() {
  for (;;) {
    pollfd events[2] = {{stop_event_, POLLIN, 0}, {pidfd_, POLLIN, 0}};
    const int n = ::poll(events, pidfd_ >= 0 ? 2 : 1, -1);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 || events[0].revents) return;
    if (events[1].revents && !Revive()) return;
  }
}

// In the watcher: reaps the dead zygote and starts the next one, within the minute's budget.
bool RenderZygote::Revive() {
  WaitForExit(pid_);
  const auto now = std::chrono::steady_clock::now();
  {
    const std::lock_guard lock(mutex_);
    ::close(pidfd_);
    pidfd_ = -1;
    channel_.reset();
    while (!restarts_.empty() && now - restarts_.front() > std::chrono::minutes(1)) restarts_.pop_front();
  }
  if (restarts_.size() >= static_cast<size_t>(kMaxRestartsPerMinute)) {
    GiveUp("the render process died " + std::to_string(kMaxRestartsPerMinute + 1) + " times within a minute");
    return false;
  }
  int channel[2];
  if (::socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, channel) != 0) {
    GiveUp(std::string("no channel for a new render process: ") + std::strerror(errno));
    return false;
  }
  const pid_t pid = SpawnZygoteProgram(limits_, channel[1]);
  ::close(channel[1]);
  if (pid < 0) {
    ::close(channel[0]);
    GiveUp(std::string("no new render process: ") + std::strerror(errno));
    return false;
  }
  {
    const std::lock_guard lock(mutex_);
    restarts_.push_back(now);
    pid_ = pid;
    pidfd_ = OpenPidFd(pid);
    channel_ = std::make_shared<Channel>(channel[0]);
    ++generation_;
  }
  revived_.notify_all();
  return true;
}

void RenderZygote::GiveUp(const std::string& why) {
  std::function<void(const std::string&)> lost;
  {
    const std::lock_guard lock(mutex_);
    lost_ = true;
    lost = when_lost_;
  }
  revived_.notify_all();
  if (lost) lost(why);
}

void RenderZygote::WhenLost(std::function<void(const std::string& why)> lost) {
  std::unique_lock lock(mutex_);
  when_lost_ = std::move(lost);
  if (!lost_) return;
  const auto call = when_lost_;
  lock.unlock();
  call("the render process could not be started again");
}

bool RenderZygote::Alive() const {
  const std::lock_guard lock(mutex_);
  return channel_ && !Signalled(pidfd_);
}

std::shared_ptr<RenderZygote::Channel> RenderZygote::CurrentChannel(uint64_t& generation) {
  const std::lock_guard lock(mutex_);
  generation = generation_;
  return channel_;
}

bool RenderZygote::AwaitRevival(uint64_t generation) {
  std::unique_lock lock(mutex_);
  // A zygote that seems to run may be dying (its channel closes before it can be reaped); one
  // that really runs failed this render some other way, and then the short wait finds no new one.
  constexpr auto kDyingTime = std::chrono::seconds(2);
  // A new zygote warms up before it takes renders; that takes well under this.
  constexpr auto kRevivalTime = std::chrono::seconds(30);
  const bool seems_alive = channel_ && generation_ == generation && !Signalled(pidfd_);
  return revived_.wait_for(lock, seems_alive ? kDyingTime : kRevivalTime,
                           [&] { return lost_ || generation_ > generation; }) &&
         !lost_;
}

RenderAnswer RenderZygote::Render(const RenderAsk& ask, std::span<const pollfd> cancel) {
  for (int attempt = 0;; ++attempt) {
    // Superseded while it waited for its turn: no process is started for it.
    if (AnyReported(cancel)) return Cancelled();
    uint64_t generation = 0;
    const std::shared_ptr<Channel> channel = CurrentChannel(generation);
    RenderAnswer answer = Failed("the render process did not answer");
    int connection[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, connection) != 0) {
      return Failed(std::string("no connection for the render: ") + std::strerror(errno));
    }
    const bool sent = channel && SendConnection(channel->fd, connection[1]);
    ::close(connection[1]);
    const auto deadline = Clock::now() + std::chrono::seconds(limits_.timeout_seconds + 2 * kAnswerMarginSeconds);
    std::string bytes;
    const Reading read = sent && WriteAllBy(connection[0], EncodeAsk(ask), deadline) &&
                                 ::shutdown(connection[0], SHUT_WR) == 0
                             ? ReadToEnd(connection[0], deadline, cancel, std::numeric_limits<size_t>::max(), bytes)
                             : Reading::kFailed;
    // Closing the connection tells the supervisor to stop a render nobody waits for.
    ::close(connection[0]);
    if (read == Reading::kCancelled) return Cancelled();
    if (read == Reading::kWhole) {
      if (std::optional<RenderAnswer> decoded = DecodeAnswer(bytes)) return std::move(*decoded);
    }
    // The zygote itself may have died (and its supervisors with it): once started again, the
    // render is asked once more.
    if (attempt > 0 || !AwaitRevival(generation)) return answer;
  }
}
