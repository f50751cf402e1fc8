#pragma once
// The batch's progress on a terminal: done / total, failures, rate and time left, rewritten
// in place. Nothing at all when standard error is not a terminal.

#include <chrono>
#include <cstddef>
#include <string>

class ProgressLine {
 public:
  ProgressLine(size_t total, bool on_terminal);

  // After each finished render.
  void Update(size_t done, size_t failed);
  // A line of its own (a failure) above the progress line.
  void Print(const std::string& line);
  // The last state, and the line ended.
  void Finish();

  // "12/200 done, 1 failed, 35.2/s, 5 s left".
  static std::string Text(size_t done, size_t total, size_t failed, double seconds);

 private:
  void Draw();

  size_t total_;
  bool on_terminal_;
  size_t done_ = 0;
  size_t failed_ = 0;
  std::chrono::steady_clock::time_point start_;
  std::chrono::steady_clock::time_point drawn_{};
};
