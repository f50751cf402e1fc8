/*
 * Writes a file through a uniquely named temporary file beside the target, and Commit renames it
 * over the target. Fail records the error and deletes the temporary, and the destructor deletes
 * any temporary that was never committed. WriteAllOrNone writes every temporary before it renames
 * any.
 */
#include "platform/files/pending_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

PendingFile::~PendingFile() {
  if (!temporary_.empty()) ::unlink(temporary_.c_str());
}

bool PendingFile::Fail(const char* what, int error_number) {
  error_ = "cannot " + std::string(what) + " " + path_ + ": " + std::strerror(error_number);
  if (!temporary_.empty()) ::unlink(temporary_.c_str());
  temporary_.clear();
  return false;
}

bool PendingFile::Write(std::string_view bytes) {
  if (path_.empty()) return Fail("write", ENOENT);
  std::vector<char> name(path_.begin(), path_.end());
  const char suffix[] = ".tmp-XXXXXX";
  // sizeof suffix counts the terminating zero, so mkostemp gets a terminated name whose last six X
  // characters it replaces.
  name.insert(name.end(), suffix, suffix + sizeof suffix);  // with its terminator
  const int fd = ::mkostemp(name.data(), O_CLOEXEC);
  if (fd < 0) return Fail("write", errno);
  // Recorded at once, so that every later failure path and the destructor remove the file.
  temporary_ = name.data();
  // mkostemp makes the file private; the result gets the usual permissions under the umask.
  const mode_t umask = ::umask(0);
  ::umask(umask);
  ::fchmod(fd, 0666 & ~umask);
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    // An interrupted write is retried; a write of zero bytes is treated as EIO so that the loop
    // cannot spin.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      const int error_number = n < 0 ? errno : EIO;
      ::close(fd);
      return Fail("write", error_number);
    }
    done += static_cast<size_t>(n);
  }
  if (::close(fd) != 0) return Fail("write", errno);
  return true;
}

bool PendingFile::Commit() {
  if (temporary_.empty()) return false;
  // Once the rename succeeds the temporary name is gone, and clearing it keeps the destructor from
  // unlinking anything.
  if (::rename(temporary_.c_str(), path_.c_str()) != 0) return Fail("write", errno);
  temporary_.clear();
  return true;
}

std::string WriteAllOrNone(const std::vector<FileContent>& files) {
  std::vector<std::unique_ptr<PendingFile>> pending;
  for (const FileContent& file : files) {
    pending.push_back(std::make_unique<PendingFile>(file.path));
    // Returning here destroys pending, whose destructors unlink every temporary written so far.
    if (!pending.back()->Write(file.bytes)) return pending.back()->Error();
  }
  // Reached only when every temporary has been written.
  for (auto& file : pending) {
    if (!file->Commit()) return file->Error();
  }
  return {};
}
