/*
 * Turns layout paths into native ones and reads whole regular files through them. ResolvePath
 * rebuilds a path that does not exist as written, matching each missing component ignoring case.
 * ReadWholeFile then checks the type by name and again on the descriptor, and reads exactly the
 * size fstat reports.
 */
#include "platform/files/file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/files/folder_listing.h"
#include "platform/system/case_fold.h"
#include "platform/system/warning_sink.h"

namespace platform {
namespace {

bool Exists(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0;
}

// The entry of folder whose name equals name ignoring case, if any: from the folder's
// listing when one is kept, else read from the folder.
std::optional<std::string> FindEntryIgnoringCase(const std::string& folder, const std::string& name) {
  const std::string wanted = CaseFolded(name);
  // A kept listing answers outright: when it lacks the name, nothing is found and the folder is
  // not read.
  if (auto listed = FindInFolderListing(folder, wanted)) return *listed;
  struct CloseDir {
    void operator()(DIR* d) const { closedir(d); }
  };
  // An empty folder stands for the working folder, where a relative path's first component is
  // looked up.
  std::unique_ptr<DIR, CloseDir> dir(opendir(folder.empty() ? "." : folder.c_str()));
  if (!dir) return std::nullopt;
  while (const dirent* entry = readdir(dir.get())) {
    if (FoldsTo(entry->d_name, wanted)) return std::string(entry->d_name);
  }
  return std::nullopt;
}

std::string Join(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  // Joining onto "/" gives "/etc", not "//etc".
  if (folder.back() == '/') return folder + name;
  return folder + "/" + name;
}

}  // namespace

std::optional<std::string> ResolvePath(UiStringView path) {
  if (path.empty()) return std::nullopt;
  std::string native = UiToUtf8(path);
  for (char& c : native) {
    if (c == '\\') c = '/';
  }
  if (Exists(native)) return native;

  std::vector<std::string> parts;
  size_t start = 0;
  // Empty pieces are dropped, so "a//b/" gives the parts a and b.
  while (start <= native.size()) {
    const size_t slash = native.find('/', start);
    const size_t end = slash == std::string::npos ? native.size() : slash;
    if (end > start) parts.push_back(native.substr(start, end - start));
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  std::string resolved = native.front() == '/' ? "/" : "";
  // For example, Skins\Main.XML, missing as written, resolves to skins/main.xml when the working
  // folder holds skins and skins holds main.xml.
  for (const auto& part : parts) {
    std::string candidate = Join(resolved, part);
    if (part != "." && part != ".." && !Exists(candidate)) {
      auto found = FindEntryIgnoringCase(resolved, part);
      if (!found) return std::nullopt;
      candidate = Join(resolved, *found);
    }
    resolved = std::move(candidate);
  }
  // "." and ".." are joined unchecked, so the whole path is checked once more: readme.txt/.. fails
  // here.
  if (resolved.empty() || !Exists(resolved)) return std::nullopt;
  return resolved;
}

std::optional<std::string> CanonicalPath(const std::string& native) {
  // realpath allocates the result, which the unique_ptr frees; an empty path means the working
  // folder.
  std::unique_ptr<char, decltype(&std::free)> real(::realpath(native.empty() ? "." : native.c_str(), nullptr), &std::free);
  if (!real) return std::nullopt;
  return std::string(real.get());
}

FileReadStatus ReadOpenFile(int fd, size_t max_size, std::string& bytes) {
  bytes.clear();
  struct stat st;
  if (::fstat(fd, &st) != 0) return FileReadStatus::kOpenFailed;
  if (S_ISDIR(st.st_mode)) return FileReadStatus::kOpenFailed;
  if (!S_ISREG(st.st_mode)) return FileReadStatus::kNotAFile;
  if (st.st_size == 0) return FileReadStatus::kEmpty;
  // st_size is signed but positive here, so the cast compares it correctly with max_size.
  if (static_cast<unsigned long long>(st.st_size) > max_size) return FileReadStatus::kTooLarge;
  bytes.resize(static_cast<size_t>(st.st_size));
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    // A read of 0 means the file ended early because it shrank; any error other than EINTR also
    // stops the loop.
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
  // Only the full size counts, and partial bytes are discarded; a file that grew after fstat is
  // read only up to its old size.
  if (done == bytes.size()) return FileReadStatus::kOk;
  bytes.clear();
  return FileReadStatus::kShortRead;
}

int OpenRegularFile(const std::string& native, FileReadStatus& status) {
  // The type is known before opening, so that a device is not even opened.
  struct stat st;
  status = FileReadStatus::kOpenFailed;
  // stat follows links, so a link to a regular file passes, while a folder counts as an open
  // failure rather than kNotAFile.
  if (::stat(native.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return -1;
  if (!S_ISREG(st.st_mode)) {
    status = FileReadStatus::kNotAFile;
    return -1;
  }
  const int fd = ::open(native.c_str(), kReadOpenFlags);
  if (fd < 0) return -1;
  // The type is checked again on the descriptor, because the entry may have changed between stat
  // and open.
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
    status = FileReadStatus::kOk;
    return fd;
  }
  status = FileReadStatus::kNotAFile;  // swapped for something else since
  ::close(fd);
  return -1;
}

FileReadStatus ReadWholeFile(UiStringView path, size_t max_size, std::string& bytes) {
  bytes.clear();
  const auto native = ResolvePath(path);
  if (!native) return FileReadStatus::kOpenFailed;
  FileReadStatus status;
  const int fd = OpenRegularFile(*native, status);
  if (fd < 0) return status;
  status = ReadOpenFile(fd, max_size, bytes);
  ::close(fd);
  return status;
}

void ReportNotAFile(UiStringView name) {
  WarningSink::ReportNaming(WarningCode::kNotAFile, name, [&] { return "file " + Quoted(name) + " is not a file (a FIFO, device or socket); not read"; });
}

std::string ExecutableFolder() {
  std::string buffer(4096, '\0');
  // readlink writes no terminator, so the buffer is cut to the returned length; /usr/bin/app then
  // gives /usr/bin/.
  const ssize_t n = ::readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
  if (n <= 0) return "./";
  buffer.resize(static_cast<size_t>(n));
  const size_t slash = buffer.rfind('/');
  return slash == std::string::npos ? "./" : buffer.substr(0, slash + 1);
}

}  // namespace platform
