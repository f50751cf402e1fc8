#pragma once
// Waiting on a file descriptor until a deadline, as the server's connections and its render
// processes both do.

#include <chrono>

using SteadyTime = std::chrono::steady_clock::time_point;

// The milliseconds left until deadline, for poll: none when it has passed, at most a minute.
int MillisecondsUntil(SteadyTime deadline);

// Waits until fd reports one of events (or a hang-up or error, which a read or write then
// tells), or the deadline passes (false).
bool WaitFor(int fd, short events, SteadyTime deadline);
