/*
 * Keeps the latest done and failed counts and redraws one status line on standard error, at most
 * once per redraw interval except when the last job is reported. Print clears the line with a
 * carriage return and the erase-to-end escape, writes its own line, then redraws the status under
 * it. Finish draws the final state and ends the line. Off a terminal, Draw returns at once, so
 * only Print's lines are written.
 */
#include "batch/progress_line.h"

#include <cmath>
#include <cstdio>

namespace {

// Redrawn at most this often: a fast batch finishes hundreds of pictures a second.
constexpr auto kRedrawInterval = std::chrono::milliseconds(100);

void WriteError(const std::string& text) {
  std::fwrite(text.data(), 1, text.size(), stderr);
  std::fflush(stderr);
}

}  // namespace

ProgressLine::ProgressLine(size_t total, bool on_terminal)
    : total_(total), on_terminal_(on_terminal), start_(std::chrono::steady_clock::now()) {}

// Rate and time left are left out while nothing is done or no time has passed, so the division
// never sees zero. Example: done 12, total 200, 0.34 s gives 35.29/s, shown as "35.3/s", and
// ceil(188 / 35.29) = ceil(5.33) gives "6 s left".
std::string ProgressLine::Text(size_t done, size_t total, size_t failed, double seconds) {
  std::string text = std::to_string(done) + "/" + std::to_string(total) + " done, " + std::to_string(failed) + " failed";
  if (done == 0 || seconds <= 0) return text;
  const double rate = static_cast<double>(done) / seconds;
  char figures[64];
  std::snprintf(figures, sizeof figures, ", %.1f/s, %.0f s left", rate,
                std::ceil(static_cast<double>(total - done) / rate));
  return text + figures;
}

void ProgressLine::Update(size_t done, size_t failed) {
  done_ = done;
  failed_ = failed;
  const auto now = std::chrono::steady_clock::now();
  // The last count is always drawn, so throttling cannot leave a stale count on screen.
  if (now - drawn_ < kRedrawInterval && done_ != total_) return;
  drawn_ = now;
  Draw();
}

void ProgressLine::Print(const std::string& line) {
  // The carriage return and erase sequence remove the partial status line first, so the printed
  // line does not carry its leftovers.
  WriteError((on_terminal_ ? "\r\033[K" : "") + line + "\n");
  Draw();
}

void ProgressLine::Finish() {
  if (!on_terminal_) return;
  Draw();
  WriteError("\n");
}

void ProgressLine::Draw() {
  if (!on_terminal_) return;
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
  WriteError("\r\033[K" + Text(done_, total_, failed_, seconds));
}
