#pragma once
// The process the server's renders are forked from. Forking from a process that runs threads
// is unsafe (a lock another thread held stays locked in the child), and the HTTP server runs
// threads; so this process is forked once, warm and still single-threaded, before the server
// starts, and forks a supervisor per render on request. The supervisor forks the render itself
// with the batch's limits, waits for it within the time limit and answers.

#include <sys/types.h>

#include <cstddef>
#include <memory>
#include <string>

#include "serve/render_wire.h"

struct RenderLimits {
  std::string skin_path;  // every render reads inside this folder only
  int timeout_seconds = 20;
  size_t memory_limit_mib = 4096;
};

class RenderZygote {
 public:
  // Forks the zygote; call it while the process has no thread but its own. None when it could not.
  static std::unique_ptr<RenderZygote> Start(const RenderLimits& limits);
  // Closes the channel, which ends the zygote, and waits for it.
  ~RenderZygote();
  RenderZygote(const RenderZygote&) = delete;
  RenderZygote& operator=(const RenderZygote&) = delete;

  // One render, answered within the time limit and a margin; safe from any thread.
  RenderAnswer Render(const RenderAsk& ask) const;

 private:
  RenderZygote(pid_t pid, int channel, int timeout_seconds) : pid_(pid), channel_(channel), timeout_seconds_(timeout_seconds) {}

  pid_t pid_;
  int channel_;  // a datagram socket; each message carries one connection for one render
  int timeout_seconds_;
};
