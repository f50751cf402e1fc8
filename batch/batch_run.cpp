/*
 * Runs every job of a batch in a forked child of its own, with at most options.jobs children at
 * once. A single poll loop reads the children's report pipes and kills any child past its
 * deadline. Each result is stored at its job's index, so results keep the jobs' order however the
 * renders finish. A child that reported in full is reaped later from exiting_. After a stop
 * signal, the running children are killed and the jobs not yet started are marked as interrupted.
 */
#include "batch/batch_run.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <map>

#include "batch/progress_line.h"
#include "batch/render_child.h"
#include "batch/stop_signal.h"
#include "platform/files/folder_listing.h"
#include "platform/text/font_setup.h"
#include "platform/text/font_warmth.h"

namespace {

using Clock = std::chrono::steady_clock;

// One render in flight, kept in running_ under its report pipe's descriptor. The report field
// collects the pipe's bytes as they arrive. timed_out is set before the kill, so that Finish
// ignores whatever partial report was read.
struct Running {
  size_t job = 0;
  ChildRender child;
  Clock::time_point start;
  Clock::time_point deadline;
  std::string report;
  bool timed_out = false;
};

// A killed child may leave a temporary file beside its outputs; a failed picture leaves nothing.
void RemoveTemporaries(const BatchJob& job) {
  std::error_code error;
  const std::filesystem::path output(job.output);
  // Looks in the picture's own folder, or in "." when the output path has no folder part. Errors
  // go into error and are ignored, so an unreadable folder simply removes nothing.
  for (const auto& entry : std::filesystem::directory_iterator(output.parent_path().empty() ? "." : output.parent_path(), error)) {
    const std::string name = entry.path().filename().string();
    for (const std::string& base : {job.output, job.TreePath(), job.WarningsPath()}) {
      // A temporary's name is its base name followed by ".tmp-": for out.png, any
      // out.png.tmp-XXXX. The same is done for the tree and warnings files.
      const std::string prefix = std::filesystem::path(base).filename().string() + ".tmp-";
      if (name.starts_with(prefix)) std::filesystem::remove(entry.path(), error);
    }
  }
}

// Any stop signal other than SIGINT is reported as SIGTERM.
std::string StoppedBy() { return std::string("the batch was stopped by ") + (StopSignal() == SIGINT ? "SIGINT" : "SIGTERM"); }

JobResult InterruptedResult() {
  JobResult result;
  result.interrupted = true;
  result.report.reason = "not done: " + StoppedBy();
  return result;
}

// A whole report is the child's last act; it exits right after, so the parent need not wait
// for the exit to know the outcome. Without one, how the child ended is the reason.
JobResult Finish(Running& running, const BatchOptions& options, std::vector<pid_t>& exiting, platform::FontWarmth& fonts) {
  ::close(running.child.report_fd);
  JobResult result;
  result.ms = std::chrono::duration<double, std::milli>(Clock::now() - running.start).count();
  // A child that timed out was killed, so its bytes are never decoded, even if they happen to look
  // whole.
  const std::optional<RenderReport> report = running.timed_out ? std::nullopt : DecodeReport(running.report);
  if (report) {
    // A whole report means the child is exiting on its own. Its pid is queued for ReapExited
    // instead of being waited on here, which lets the next render start sooner.
    exiting.push_back(running.child.pid);
    fonts.Warm(report->fonts);
    result.report = std::move(*report);
    return result;
  }
  // With no whole report, the exit status is the only clue; a child that timed out has already had
  // SIGKILL, so this wait ends.
  const int status = WaitForExit(running.child.pid);
  // Checked after the wait, because a child killed by the batch's own stop signal should count as
  // not done, not as a crash.
  if (StopSignal() != 0) return InterruptedResult();  // the stop signal may have reached the child too
  result.report.reason = running.timed_out ? TimeLimitReason(options.timeout_seconds) : EndedWithoutReport(status);
  return result;
}

// Collects the children that have ended since; with wait, all of them.
void ReapExited(std::vector<pid_t>& exiting, bool wait) {
  // waitpid returns the pid when the child has ended and -1 on an error; either one drops the pid.
  // Without wait, WNOHANG returns 0 for a child still ending, and that pid is kept for a later
  // pass.
  std::erase_if(exiting, [wait](pid_t pid) {
    int status = 0;
    pid_t ended;
    while ((ended = ::waitpid(pid, &status, wait ? 0 : WNOHANG)) < 0 && errno == EINTR) {
    }
    return ended != 0;
  });
}

class Scheduler {
 public:
  Scheduler(const std::vector<BatchJob>& jobs, const BatchOptions& options)
      : jobs_(jobs),
        options_(options),
        results_(jobs.size()),
        on_terminal_(::isatty(STDERR_FILENO) == 1),
        progress_(jobs.size(), on_terminal_),
        held_lines_(on_terminal_ ? 0 : jobs.size()) {}

  std::vector<JobResult> Run() {
    while ((next_ < jobs_.size() || !running_.empty()) && StopSignal() == 0) {
      // std::max(1, jobs) still runs one render at a time when jobs is 0 or negative.
      while (running_.size() < static_cast<size_t>(std::max(1, options_.jobs)) && next_ < jobs_.size() &&
             StopSignal() == 0) {
        Start(next_++);
      }
      WaitForReports();
      // Reaps without blocking, so that children which reported are not left as zombies while the
      // batch goes on.
      ReapExited(exiting_, false);
    }
    if (StopSignal() != 0) EndTheRest();
    // Blocks until every child that reported has been reaped, so the batch returns with none of
    // them left over.
    ReapExited(exiting_, true);
    progress_.Finish();
    // Off a terminal, the lines come in the jobs' order, the same in every run.
    for (const std::string& line : held_lines_) {
      if (!line.empty()) progress_.Print(line);
    }
    // Moves the results out, so Run is meant to be called only once.
    return std::move(results_);
  }

 private:
  void Start(size_t job) {
    // Called before every fork.
    fonts_.Settle();
    // Every render looks its files up in its skin folder, which may be the layouts' own,
    // holding thousands of them: listed here once, not read through by every child.
    platform::RememberFolderListing(jobs_[job].skin_path);
    const auto now = Clock::now();
    // If this fails, the reason below uses errno as StartRender left it, so no call may come
    // between the two.
    const std::optional<ChildRender> child = StartRender(jobs_[job], options_);
    if (!child) {
      JobResult failed;
      failed.report.reason = std::string("no process for the render: ") + std::strerror(errno);
      Done(job, std::move(failed));
      return;
    }
    // The deadline counts from now, which was taken before the fork, so the fork's own time counts
    // against the limit. The descriptor is unique while it stays open, which makes it a usable
    // key.
    running_[child->report_fd] = Running{job, *child, now, now + std::chrono::seconds(options_.timeout_seconds), {}, false};
  }

  void WaitForReports() {
    if (running_.empty()) return;
    std::vector<pollfd> fds;
    auto first_deadline = Clock::time_point::max();
    for (const auto& [fd, running] : running_) {
      fds.push_back({fd, POLLIN, 0});
      first_deadline = std::min(first_deadline, running.deadline);
    }
    // The poll waits until the earliest deadline plus 1 ms, clamped to 0 to 1000 ms. The cast
    // truncates, so 0.4 ms becomes 0 and then 1, and the poll wakes just after the deadline
    // instead of just before it. A deadline 2500 ms away gives 1000, so the loop comes round, and
    // checks StopSignal, at least once a second.
    const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(first_deadline - Clock::now()).count();
    const int ready = ::poll(fds.data(), fds.size(), static_cast<int>(std::clamp<long long>(wait + 1, 0, 1000)));
    // After EINTR every revents is still 0, so no reads happen, but the deadlines are still
    // checked.
    if (ready < 0 && errno != EINTR) return;
    for (const pollfd& fd : fds) {
      if (fd.revents == 0) continue;
      Running& running = running_.at(fd.fd);
      // ReadSome returns false at end of file or on an error, which means the child has finished
      // writing or has ended. Hang-ups also set revents, so a closed pipe reaches this point.
      if (!ReadSome(fd.fd, running.report)) Reap(fd.fd);
    }
    const auto now = Clock::now();
    std::vector<int> late;
    // Late renders are gathered first because Reap erases from running_, which must not happen
    // while running_ is being iterated. A render reaped in the loop above is already gone from the
    // map.
    for (auto& [fd, running] : running_) {
      if (now >= running.deadline) late.push_back(fd);
    }
    for (int fd : late) {
      Running& running = running_.at(fd);
      running.timed_out = true;
      ::kill(running.child.pid, SIGKILL);
      Reap(fd);
    }
  }

  void Reap(int fd) {
    // The entry is moved out and erased before Finish closes the descriptor. Once closed, the same
    // number can be reused by the next pipe, and it must not still be a key.
    Running running = std::move(running_.at(fd));
    running_.erase(fd);
    Done(running.job, Finish(running, options_, exiting_, fonts_));
  }

  // Renders running are ended (what one reported whole before it still counts), and those not
  // started marked as not done.
  void EndTheRest() {
    std::vector<int> fds;
    for (auto& [fd, running] : running_) {
      ::kill(running.child.pid, SIGKILL);
      fds.push_back(fd);
    }
    for (const int fd : fds) {
      // Drains the pipe to end of file after the kill, so that a report written whole before the
      // signal still decodes. That render then counts as done, not interrupted.
      while (ReadSome(fd, running_.at(fd).report)) {
      }
      Reap(fd);
    }
    // Unstarted jobs skip Done, so they get no failure line, no temporaries cleanup and no
    // progress count.
    for (; next_ < jobs_.size(); ++next_) results_[next_] = InterruptedResult();
  }

  void Done(size_t job, JobResult result) {
    ++done_;
    // Only a render that did not make its picture has temporaries removed; a finished picture's
    // files stay.
    if (!result.report.rendered) RemoveTemporaries(jobs_[job]);
    std::string line;
    if (result.interrupted) {
      // told once, by the closing line
    } else if (!result.Passed()) {
      ++failed_;
      line = FailureLine(jobs_[job], result);
    } else if (result.report.updated) {
      line = "layout-render batch: " + jobs_[job].layout + " (" + jobs_[job].VariantText() + "): golden updated (" +
             result.report.comparison + ")";
    }
    if (on_terminal_ && !line.empty()) progress_.Print(line);
    // Off a terminal, the line is stored at the job's index, and it is empty for a plain pass. Run
    // prints the stored lines at the end in job order.
    if (!on_terminal_) held_lines_[job] = std::move(line);
    results_[job] = std::move(result);
    progress_.Update(done_, failed_);
  }

  const std::vector<BatchJob>& jobs_;
  const BatchOptions& options_;
  std::vector<JobResult> results_;
  bool on_terminal_;
  ProgressLine progress_;
  std::vector<std::string> held_lines_;  // by job, off a terminal
  std::map<int, Running> running_;
  std::vector<pid_t> exiting_;  // children that reported and are still ending
  platform::FontWarmth fonts_;
  size_t next_ = 0;
  size_t done_ = 0;
  size_t failed_ = 0;
};

}  // namespace

// Each result falls into exactly one group. An interruption is counted first. A rendered picture
// compared as "new" counts as new even when it was approved and Passed is true. For example, one
// pass, one failure and one new picture give "1 passed, 1 failed, 1 new".
std::string ClosingLine(const std::vector<JobResult>& results, size_t obsolete_goldens, const std::string& report_path) {
  size_t passed = 0, failed = 0, fresh = 0, not_done = 0;
  for (const JobResult& result : results) {
    if (result.interrupted) {
      ++not_done;
    } else if (result.report.rendered && result.report.comparison == "new") {
      ++fresh;
    } else {
      ++(result.Passed() ? passed : failed);
    }
  }
  std::string line = "layout-render batch: " + std::to_string(passed) + " passed, " + std::to_string(failed) +
                     " failed, " + std::to_string(fresh) + " new";
  if (not_done != 0) line += ", " + std::to_string(not_done) + " not done: " + StoppedBy();
  if (obsolete_goldens != 0) line += ", " + std::to_string(obsolete_goldens) + " obsolete goldens";
  if (!report_path.empty()) line += "; report: " + report_path;
  return line;
}

bool JobResult::Passed() const {
  // A comparison of "failed" or "new" passes only when the golden was updated. No comparison at
  // all, as when there is no golden folder, passes once the picture is rendered within the warning
  // limit.
  return report.rendered && !report.too_many_warnings &&
         (report.comparison.empty() || report.comparison == "passed" || report.updated);
}

std::string FailureLine(const BatchJob& job, const JobResult& result) {
  const RenderReport& report = result.report;
  // The comparison prefix appears only on a rendered picture that failed or was new. A render
  // failure shows its reason alone.
  const bool compared = report.rendered && (report.comparison == "failed" || report.comparison == "new");
  const std::string against = compared ? report.comparison + " against the golden: " : "";
  // For example, 0 warnings gives no suffix, 1 gives " (1 warning)" and 3 gives " (3 warnings)".
  const std::string warnings = report.warnings == 0   ? ""
                               : report.warnings == 1 ? " (1 warning)"
                                                      : " (" + std::to_string(report.warnings) + " warnings)";
  return "layout-render batch: " + job.layout + " (" + job.VariantText() + "): " + against + report.reason + warnings;
}

std::vector<JobResult> RunBatch(const std::vector<BatchJob>& jobs, const BatchOptions& options) {
  // The Scheduler holds references to jobs and options, which outlive it because it lives only for
  // this call.
  return Scheduler(jobs, options).Run();
}
