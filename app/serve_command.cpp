#include "app/serve_command.h"

#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <thread>

#include "app/command_line.h"
#include "app/core_count.h"
#include "app/sub_command.h"
#include "render/variant_values.h"
#include "render/warm_up.h"
#include "serve/file_watch.h"
#include "serve/preview_server.h"
#include "serve/render_zygote.h"

namespace fs = std::filesystem;

namespace {

constexpr int kMaxJobs = 256;
constexpr int kMaxQueue = 1024;
constexpr int kMaxTimeoutSeconds = 3600;
// The exit status when the render processes died too often to be started again.
constexpr int kRendersLost = 1;
std::atomic<bool> renders_lost = false;

int Refuse(const std::string& why) { return RefuseSubCommand("serve", why); }

// A whole-number switch in [low, high]; its value is kept when absent.
template <typename T>
std::string ReadBounded(const CommandLine& command_line, const char* name, long long low, long long high, T& into) {
  if (!command_line.HasSwitch(name)) return {};
  long long value = 0;
  if (!ReadWholeNumber(Utf8Switch(command_line, name), low, high, value)) {
    return std::string("--") + name + " takes a number from " + std::to_string(low) + " to " + std::to_string(high);
  }
  into = static_cast<T>(value);
  return {};
}

// The switches serve takes; any other is refused rather than quietly ignored. The render's
// own (state, DPI, language) are chosen per render, on the page or in /render's query.
constexpr std::array<std::string_view, 8> kServeSwitches = {"help", "host", "port", "skin_path",
                                                            "jobs", "queue", "timeout", "memory"};

std::string UnknownSwitch(const CommandLine& command_line) {
  for (const std::string& name : command_line.SwitchNames()) {
    if (std::find(kServeSwitches.begin(), kServeSwitches.end(), name) == kServeSwitches.end()) {
      return "unknown switch --" + name + " (serve takes --skin_path, --host, --port, --jobs, --queue, --timeout, "
             "--memory; a render's state, DPI and language are chosen on the page)";
    }
  }
  return {};
}

std::string ReadOptions(const CommandLine& command_line, ServeOptions& options) {
  if (std::string unknown = UnknownSwitch(command_line); !unknown.empty()) return unknown;
  if (command_line.HasSwitch("host")) options.host = Utf8Switch(command_line, "host");
  if (options.host.empty()) return "--host needs an address";
  options.skin_path = command_line.HasSwitch("skin_path") ? Utf8Switch(command_line, "skin_path") : ".";
  std::error_code error;
  if (!fs::is_directory(options.skin_path, error)) return "the skin folder " + options.skin_path + " is not a folder";
  const auto& positional = command_line.Positional();
  if (positional.size() > 1) return "at most one layout file";
  if (positional.size() == 1) {
    options.layout_file = platform::UiToUtf8(positional.front());
    if (!fs::is_regular_file(*options.layout_file, error)) return "the layout file " + *options.layout_file + " is not a file";
  }
  options.jobs = CoreCount();
  for (const std::string& refusal :
       {ReadBounded(command_line, "port", 0, 65535, options.port), ReadBounded(command_line, "jobs", 1, kMaxJobs, options.jobs),
        ReadBounded(command_line, "queue", 0, kMaxQueue, options.queue),
        ReadBounded(command_line, "timeout", 1, kMaxTimeoutSeconds, options.timeout_seconds),
        ReadBounded(command_line, "memory", 0, int64_t{1} << 30, options.memory_limit_mib)}) {
    if (!refusal.empty()) return refusal;
  }
  return {};
}

// Waits for SIGINT or SIGTERM, which every thread blocks, and stops the server.
class StopOnSignal {
 public:
  explicit StopOnSignal(PreviewServer& server) {
    sigemptyset(&signals_);
    sigaddset(&signals_, SIGINT);
    sigaddset(&signals_, SIGTERM);
    waiter_ = std::thread([this, &server] {
      int signal = 0;
      sigwait(&signals_, &signal);
      if (!done_) server.Stop();
    });
  }
  // After the server ended otherwise: the waiter is released with a signal of its own.
  ~StopOnSignal() {
    done_ = true;
    pthread_kill(waiter_.native_handle(), SIGTERM);
    waiter_.join();
  }

 private:
  sigset_t signals_;
  std::atomic<bool> done_ = false;
  std::thread waiter_;
};

void BlockStopSignals() {
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);
}

}  // namespace

int RunServeCommand(int argc, const char* const* argv) {
  const CommandLine command_line(std::vector<std::string>(argv, argv + argc), false);
  if (HandledHelp(command_line)) return 0;
  ServeOptions options;
  if (std::string error = ReadOptions(command_line, options); !error.empty()) return Refuse(error);

  // The renders are forked from a process with no thread but its own: warm it up, fork the
  // zygote, and only then start any thread.
  WarmUpRenderer();
  WarnOfMissingSandbox("layout-render serve");
  const std::unique_ptr<RenderZygote> zygote =
      RenderZygote::Start({options.skin_path, options.timeout_seconds, options.memory_limit_mib});
  if (!zygote) return Refuse("no process for the renders");
  BlockStopSignals();
  std::signal(SIGPIPE, SIG_IGN);

  const std::unique_ptr<FileWatch> watch = FileWatch::Start(options.skin_path, options.layout_file);
  if (!watch) std::fputs("layout-render serve: changes on disk are not watched (no inotify)\n", stderr);
  PreviewServer server(options, *zygote, watch.get());
  // Renders that cannot be had make a server that only fails: it ends as a signal ends it,
  // for its supervisor to start it afresh.
  zygote->WhenLost([](const std::string& why) {
    RefuseSubCommand("serve", why + "; stopping");
    renders_lost = true;
    ::kill(::getpid(), SIGTERM);
  });
  const int port = server.Bind();
  if (port < 0) return Refuse("cannot listen on " + options.host + ":" + std::to_string(options.port));
  const bool ipv6 = options.host.find(':') != std::string::npos;
  std::printf("layout-render serve: http://%s%s%s:%d/ (skin %s)\n", ipv6 ? "[" : "", options.host.c_str(),
              ipv6 ? "]" : "", port, options.skin_path.c_str());
  std::fflush(stdout);
  const StopOnSignal stop(server);
  if (!server.Serve()) return Refuse("the server stopped with an error");
  return renders_lost ? kRendersLost : 0;
}
