/*
 * Bounds every wait on a descriptor by a steady-clock deadline: MillisecondsUntil turns the
 * deadline into a poll timeout, and WaitFor repeats poll until readiness, a real error or the
 * deadline.
 */
#include "serve/fd_wait.h"

#include <poll.h>

#include <algorithm>
#include <cerrno>

int MillisecondsUntil(SteadyTime deadline) {
  const auto left =
      std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
  return static_cast<int>(std::clamp<long long>(left, 0, 60'000));
}

bool WaitFor(int fd, short events, SteadyTime deadline) {
  for (;;) {
    pollfd ready{fd, events, 0};
    const int n = ::poll(&ready, 1, MillisecondsUntil(deadline));
    if (n > 0) return true;
    if (n < 0 && errno != EINTR) return false;
    // A timeout that comes before the deadline polls again; this happens when the wait is capped
    // at a minute, or when truncation gives 0 ms with part of a millisecond still left.
    if (n == 0 && std::chrono::steady_clock::now() >= deadline) return false;
  }
}
