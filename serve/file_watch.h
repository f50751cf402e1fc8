#pragma once
// Tells when the skin folder (any file below it) or the layout file changes on disk, through
// inotify, as two counters that a waiting page asks after.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

struct WatchCounts {
  uint64_t any = 0;     // every change, the layout file's included
  uint64_t layout = 0;  // changes of the layout file
  bool operator==(const WatchCounts&) const = default;
};

class FileWatch {
 public:
  // Watches folder and every folder below it (new ones too), and layout_file when given.
  // None when inotify is not to be had.
  static std::unique_ptr<FileWatch> Start(const std::string& folder, const std::optional<std::string>& layout_file);
  ~FileWatch();
  FileWatch(const FileWatch&) = delete;
  FileWatch& operator=(const FileWatch&) = delete;

  WatchCounts Counts() const;
  // Returns as soon as the counts differ from seen, or when the wait is over, or waiters are released.
  WatchCounts WaitForChange(const WatchCounts& seen, int max_seconds) const;
  // Ends every wait now and every later one at once: the server is stopping.
  void ReleaseWaiters();

 private:
  FileWatch(int inotify, int stop_fd, std::optional<std::string> layout_name);
  void AddTree(const std::string& folder);
  void AddFolder(const std::string& folder);
  void Run();

  int inotify_;
  int stop_fd_;  // an event file that wakes the reader to stop
  std::optional<std::string> layout_name_;  // the layout file's name in its watched folder
  int layout_folder_watch_ = -1;
  std::map<int, std::string> folders_;  // watch descriptor → folder
  mutable std::mutex mutex_;
  mutable std::condition_variable changed_;
  WatchCounts counts_;
  std::atomic<bool> stopping_ = false;
  bool released_ = false;  // under mutex_
  std::thread reader_;
};
