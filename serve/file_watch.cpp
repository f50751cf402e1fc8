/*
 * Watches the skin tree and the layout file's folder through one inotify descriptor, which a
 * thread started by Start reads. The reader turns each batch of events into increments of two
 * counters under mutex_ and wakes every WaitForChange caller. Folders that are created or moved in
 * get added as they appear. Only Start (before the thread exists) and then that thread touch
 * folders_. The destructor stops the reader through the eventfd and stopping_, releases the
 * waiters, and joins the thread before it closes the descriptors that the thread polls.
 */
#include "serve/file_watch.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

// IN_CLOSE_WRITE rather than IN_MODIFY, so a file counts when its writer closes it, not on every
// write.
constexpr uint32_t kFolderEvents = IN_CLOSE_WRITE | IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO |
                                   IN_ATTRIB | IN_DELETE_SELF | IN_MOVE_SELF;

}  // namespace

std::unique_ptr<FileWatch> FileWatch::Start(const std::string& folder, const std::optional<std::string>& layout_file) {
  const int inotify = ::inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
  if (inotify < 0) return nullptr;
  const int stop_fd = ::eventfd(0, EFD_CLOEXEC);
  if (stop_fd < 0) {
    ::close(inotify);
    return nullptr;
  }
  std::optional<std::string> layout_name;
  if (layout_file) layout_name = fs::path(*layout_file).filename().string();
  std::unique_ptr<FileWatch> watch(new FileWatch(inotify, stop_fd, layout_name));
  watch->AddTree(folder.empty() ? "." : folder);
  if (layout_file) {
    // Editors replace a file by renaming a new one over it, so its folder is what is watched.
    const fs::path parent = fs::path(*layout_file).parent_path();
    // Only this watch descriptor is compared with layout_name_, and it is not put in folders_.
    // Other files in that folder therefore count only when the folder also lies in the tree.
    watch->layout_folder_watch_ = ::inotify_add_watch(inotify, parent.empty() ? "." : parent.c_str(), kFolderEvents);
  }
  watch->reader_ = std::thread([w = watch.get()] { w->Run(); });
  return watch;
}

FileWatch::FileWatch(int inotify, int stop_fd, std::optional<std::string> layout_name)
    : inotify_(inotify), stop_fd_(stop_fd), layout_name_(std::move(layout_name)) {}

FileWatch::~FileWatch() {
  stopping_ = true;
  const uint64_t one = 1;
  if (::write(stop_fd_, &one, sizeof one) < 0) {
    // The reader still ends within its poll period.
  }
  // Callers blocked in WaitForChange return at once instead of running out their time.
  ReleaseWaiters();
  if (reader_.joinable()) reader_.join();
  ::close(stop_fd_);
  ::close(inotify_);
}

void FileWatch::AddFolder(const std::string& folder) {
  const int wd = ::inotify_add_watch(inotify_, folder.c_str(), kFolderEvents | IN_ONLYDIR);
  if (wd >= 0) folders_[wd] = folder;
}

// A skin's folders, each watched on its own (inotify does not reach below a folder). Links
// are not followed, so a link to a large tree adds nothing.
void FileWatch::AddTree(const std::string& folder) {
  AddFolder(folder);
  std::error_code error;
  for (fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, error), end;
       !error && it != end; it.increment(error)) {
    if (it->is_directory(error) && !it->is_symlink(error)) AddFolder(it->path().string());
  }
}

void FileWatch::Run() {
  alignas(inotify_event) char buffer[16384];
  while (!stopping_) {
    pollfd fds[2] = {{inotify_, POLLIN, 0}, {stop_fd_, POLLIN, 0}};
    // A timeout, an interrupted poll or the stop event goes back to the loop test, which ends the
    // loop once stopping_ is set.
    if (::poll(fds, 2, 1000) <= 0 || fds[1].revents) continue;
    const ssize_t n = ::read(inotify_, buffer, sizeof buffer);
    if (n <= 0) continue;
    bool any = false, layout = false;
    for (ssize_t at = 0; at < n;) {
      const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
      // Each record is the fixed header plus len bytes of zero-padded name, so the next record
      // starts right after it.
      at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
      const std::string name = event->len ? event->name : "";
      const bool in_layout_folder = event->wd == layout_folder_watch_;
      if (in_layout_folder && layout_name_ && name == *layout_name_) layout = true;
      const auto folder = folders_.find(event->wd);
      if (folder == folders_.end()) continue;
      any = true;
      // A new or moved-in folder is walked whole, because files can already be inside it before
      // its watch exists.
      if ((event->mask & IN_ISDIR) && (event->mask & (IN_CREATE | IN_MOVED_TO))) AddTree(folder->second + "/" + name);
    }
    // Counters rise once per read batch, however many events it held: two saves read together
    // raise any by 1.
    if (!any && !layout) continue;
    const std::lock_guard lock(mutex_);
    counts_.any += 1;
    if (layout) counts_.layout += 1;
    changed_.notify_all();
  }
}

WatchCounts FileWatch::Counts() const {
  const std::lock_guard lock(mutex_);
  return counts_;
}

WatchCounts FileWatch::WaitForChange(const WatchCounts& seen, int max_seconds) const {
  std::unique_lock lock(mutex_);
  // Returns the counts at wake-up, which may be several changes past seen; on timeout they come
  // back equal to seen.
  changed_.wait_for(lock, std::chrono::seconds(max_seconds), [&] { return !(counts_ == seen) || released_; });
  return counts_;
}

void FileWatch::ReleaseWaiters() {
  const std::lock_guard lock(mutex_);
  released_ = true;
  changed_.notify_all();
}
