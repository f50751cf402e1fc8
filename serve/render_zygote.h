#pragma once
// The process the server's renders are forked from. Forking from a process that runs threads
// is unsafe (a lock another thread held stays locked in the child), and the HTTP server runs
// threads; so this process is forked once, warm and still single-threaded, before the server
// starts, and forks a supervisor per render on request. The supervisor forks the render itself
// with the batch's limits, waits for it within the time limit and answers.
//
// A zygote that dies is reaped and started again at once, as a fresh program (fork and exec
// are safe from a threaded process), a bounded number of times a minute; past that the
// zygote counts as lost for good, for the server to stop and its supervisor to restart it.

#include <poll.h>
#include <sys/types.h>

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <thread>

#include "serve/render_wire.h"

struct RenderLimits {
  std::string skin_path;  // every render reads inside this folder only
  int timeout_seconds = 20;
  size_t memory_limit_mib = 4096;
};

class RenderZygote {
 public:
  static constexpr int kMaxRestartsPerMinute = 5;

  // Forks the zygote; call it while the process has no thread but its own. None when it could not.
  static std::unique_ptr<RenderZygote> Start(const RenderLimits& limits);
  // In a program started as a zygote's replacement (its arguments say so), runs as the
  // zygote and does not return; otherwise returns at once.
  static void RunIfAsked(int argc, char** argv);
  // Closes the channel, which ends the zygote, and waits for it.
  ~RenderZygote();
  RenderZygote(const RenderZygote&) = delete;
  RenderZygote& operator=(const RenderZygote&) = delete;

  // One render, answered within the time limit and a margin; safe from any thread. When one
  // of cancel reports an event the render's process is killed and the answer is kCancelled.
  RenderAnswer Render(const RenderAsk& ask, std::span<const pollfd> cancel = {});
  // Whether a zygote runs now (false while one is being started again, or after it was lost).
  bool Alive() const;
  // Called once, from another thread, when the zygote died too often to be started again.
  void WhenLost(std::function<void(const std::string& why)> lost);

 private:
  struct Channel;
  RenderZygote(pid_t pid, int channel, const RenderLimits& limits);
  std::shared_ptr<Channel> CurrentChannel(uint64_t& generation);
  // After a render that found no zygote: waits until a new one runs; false when none will.
  bool AwaitRevival(uint64_t generation);
  void Watch();
  bool Revive();
  void GiveUp(const std::string& why);

  const RenderLimits limits_;
  mutable std::mutex mutex_;
  std::condition_variable revived_;
  pid_t pid_;
  int pidfd_ = -1;  // readable once the zygote has ended
  std::shared_ptr<Channel> channel_;
  uint64_t generation_ = 0;  // one more for each zygote started again
  bool lost_ = false;
  std::function<void(const std::string&)> when_lost_;
  std::deque<std::chrono::steady_clock::time_point> restarts_;
  int stop_event_ = -1;
  std::thread watcher_;
};
