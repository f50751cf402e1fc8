#include "platform/files/confined_folder.h"

#include <dirent.h>
#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <deque>
#include <memory>
#include <utility>
#include <vector>

#include "platform/files/folder_listing.h"
#include "platform/system/case_fold.h"

namespace platform {
namespace {

bool use_openat2 = true;

// As the kernel bounds the links one lookup may follow.
constexpr int kMaxLinks = 40;

class UniqueFd {
 public:
  explicit UniqueFd(int fd) : fd_(fd) {}
  ~UniqueFd() {
    if (fd_ >= 0) ::close(fd_);
  }
  UniqueFd(UniqueFd&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  UniqueFd& operator=(UniqueFd&&) = delete;
  UniqueFd(const UniqueFd&) = delete;
  UniqueFd& operator=(const UniqueFd&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

std::string Slashed(UiStringView name) {
  std::string native = UiToUtf8(name);
  for (char& c : native) {
    if (c == '\\') c = '/';
  }
  return native;
}

std::deque<std::string> Components(const std::string& path) {
  std::deque<std::string> parts;
  size_t start = 0;
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    if (end > start) parts.push_back(path.substr(start, end - start));
    start = end + 1;
  }
  return parts;
}

std::optional<std::string> LinkTarget(int folder, const std::string& name) {
  std::string target(4096, '\0');
  const ssize_t n = ::readlinkat(folder, name.c_str(), target.data(), target.size());
  if (n <= 0 || static_cast<size_t>(n) >= target.size()) return std::nullopt;
  target.resize(static_cast<size_t>(n));
  return target;
}

// The entry of the folder open as fd whose name equals name ignoring case: from the listing
// kept for its path when there is one, else read through the descriptor.
std::optional<std::string> FindIgnoringCase(int fd, const std::string& path, const std::string& name) {
  const std::string wanted = CaseFolded(name);
  if (auto listed = FindInFolderListing(path, wanted)) return *listed;
  const int readable = ::openat(fd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (readable < 0) return std::nullopt;
  struct CloseDir {
    void operator()(DIR* d) const { closedir(d); }
  };
  std::unique_ptr<DIR, CloseDir> dir(::fdopendir(readable));
  if (!dir) {
    ::close(readable);
    return std::nullopt;
  }
  while (const dirent* entry = readdir(dir.get())) {
    if (FoldsTo(entry->d_name, wanted)) return std::string(entry->d_name);
  }
  return std::nullopt;
}

// Where an absolute link's target lies below the folder, or none when it lies elsewhere.
std::optional<std::string> BelowFolder(const std::string& target, const std::string& canonical) {
  if (canonical == "/") return target;
  if (target == canonical) return std::string();
  if (target.starts_with(canonical) && target[canonical.size()] == '/') return target.substr(canonical.size() + 1);
  return std::nullopt;
}

// One component at a time below root, each looked up in the folder descriptor the previous
// one opened, never following a link in the kernel: "..", links and letter case are resolved
// here, against a stack of the folders passed through, so nothing can lead above root.
class Walk {
 public:
  Walk(int root, const std::string& root_path, const std::string& canonical)
      : root_(root), root_path_(root_path), canonical_(canonical) {}

  FileReadStatus Read(const std::string& name, size_t max_size, std::string& bytes) {
    std::deque<std::string> pending = Components(name);
    int links = 0;
    while (!pending.empty()) {
      std::string part = std::move(pending.front());
      pending.pop_front();
      if (part == ".") continue;
      if (part == "..") {
        if (folders_.empty()) return FileReadStatus::kOutside;
        folders_.pop_back();
        names_.pop_back();
        continue;
      }
      struct stat st;
      if (!Find(part, st)) return FileReadStatus::kOpenFailed;
      if (S_ISLNK(st.st_mode)) {
        const std::optional<std::string> target = ++links <= kMaxLinks ? LinkTarget(Current(), part) : std::nullopt;
        if (!target) return FileReadStatus::kOpenFailed;
        std::optional<std::string> rest = *target;
        if (target->starts_with('/')) {
          rest = BelowFolder(*target, canonical_);
          if (!rest) return FileReadStatus::kOutside;
          folders_.clear();
          names_.clear();
        }
        const std::deque<std::string> parts = Components(*rest);
        pending.insert(pending.begin(), parts.begin(), parts.end());
        continue;
      }
      const bool last = pending.empty();
      if (S_ISDIR(st.st_mode) && !last) {
        UniqueFd folder(::openat(Current(), part.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (folder.get() < 0) return FileReadStatus::kOpenFailed;
        folders_.push_back(std::move(folder));
        names_.push_back(part);
        continue;
      }
      if (!last || S_ISDIR(st.st_mode)) return FileReadStatus::kOpenFailed;
      if (!S_ISREG(st.st_mode)) return FileReadStatus::kNotAFile;
      const UniqueFd file(::openat(Current(), part.c_str(), kReadOpenFlags | O_NOFOLLOW));
      if (file.get() < 0) return FileReadStatus::kOpenFailed;
      return ReadOpenFile(file.get(), max_size, bytes);
    }
    return FileReadStatus::kOpenFailed;  // the name is the folder itself
  }

 private:
  int Current() const { return folders_.empty() ? root_ : folders_.back().get(); }

  std::string CurrentPath() const {
    std::string path = root_path_;
    for (const std::string& name : names_) path += "/" + name;
    return path;
  }

  // The entry's status without following it; part becomes the name found ignoring case.
  bool Find(std::string& part, struct stat& st) const {
    if (::fstatat(Current(), part.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) return true;
    if (errno != ENOENT) return false;
    const std::optional<std::string> found = FindIgnoringCase(Current(), CurrentPath(), part);
    if (!found || ::fstatat(Current(), found->c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return false;
    part = *found;
    return true;
  }

  int root_;
  const std::string& root_path_;
  const std::string& canonical_;
  std::vector<UniqueFd> folders_;
  std::vector<std::string> names_;
};

// The kernel's own resolution beneath the folder; -1 when it fails for any reason (the walk
// then finds out why, or resolves what the kernel would not: letter case, absolute links back in).
int OpenBeneath(int root, const std::string& name) {
  open_how how{};
  how.flags = static_cast<uint64_t>(kReadOpenFlags);
  how.resolve = RESOLVE_BENEATH | RESOLVE_NO_MAGICLINKS;
  return static_cast<int>(::syscall(SYS_openat2, root, name.c_str(), &how, sizeof how));
}

}  // namespace

std::optional<ConfinedFolder> ConfinedFolder::Open(UiStringView folder) {
  const std::optional<std::string> path = folder.empty() ? std::optional<std::string>(".") : ResolvePath(folder);
  const std::optional<std::string> canonical = path ? CanonicalPath(*path) : std::nullopt;
  if (!canonical) return std::nullopt;
  const int fd = ::open(canonical->c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  ConfinedFolder opened(fd, *canonical);
  opened.path_ = *path;
  return opened;
}

ConfinedFolder::~ConfinedFolder() {
  if (fd_ >= 0) ::close(fd_);
}

ConfinedFolder::ConfinedFolder(ConfinedFolder&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), path_(std::move(other.path_)), canonical_(std::move(other.canonical_)) {}

ConfinedFolder& ConfinedFolder::operator=(ConfinedFolder&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = std::exchange(other.fd_, -1);
    path_ = std::move(other.path_);
    canonical_ = std::move(other.canonical_);
  }
  return *this;
}

FileReadStatus ConfinedFolder::Read(UiStringView name, size_t max_size, std::string& bytes) const {
  bytes.clear();
  const std::string native = Slashed(name);
  if (native.empty()) return FileReadStatus::kOpenFailed;
  if (native.starts_with('/')) return FileReadStatus::kOutside;
  if (use_openat2) {
    const UniqueFd file(OpenBeneath(fd_, native));
    if (file.get() >= 0) return ReadOpenFile(file.get(), max_size, bytes);
  }
  return Walk(fd_, path_, canonical_).Read(native, max_size, bytes);
}

void ConfinedFolder::UseOpenat2ForTesting(bool use) { use_openat2 = use; }

}  // namespace platform
