/*
 * Keeps a process-wide registry of font files copied into anonymous memory files, shared by
 * content: registering identical bytes reuses the entry and raises its user count. The first user
 * adds the file's /proc path to the process fontconfig's application fonts and signals a
 * configuration change. The last release rebuilds the application font set from the entries still
 * in use. PrivateFont holds a registry index and releases it once, on destruction or
 * move-assignment; a moved-from object holds -1.
 */
#include "platform/text/private_font.h"

#include <fontconfig/fontconfig.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <utility>

#include "platform/text/font_map.h"
#include "platform/text/pango_ptr.h"

namespace platform {
namespace {

// Each font file lives in an anonymous in-memory file that fontconfig, FreeType and HarfBuzz
// open through its /proc path. The descriptor stays open until the process ends, even after
// release: the font library caches faces by path, so a path must never name another font.
struct FontFile {
  int fd = -1;
  std::string path;
  size_t content_hash = 0;
  size_t size = 0;
  int users = 0;
  std::vector<std::string> families;
};

// Loops because write may write only part of the bytes; a result of zero or an error fails.
bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written <= 0) return false;
    bytes.remove_prefix(static_cast<size_t>(written));
  }
  return true;
}

// Reads the whole stored file back and compares it, so a matching hash alone never merges two
// different fonts.
bool ContentEquals(const FontFile& file, std::string_view bytes) {
  std::string stored(file.size, '\0');
  return ::pread(file.fd, stored.data(), stored.size(), 0) == static_cast<ssize_t>(stored.size()) && stored == bytes;
}

std::vector<std::string> FamiliesIn(const std::string& path) {
  FcFontSetPtr set(FcFontSetCreate());
  // An index of -1 queries every face in the file; families from all faces are gathered in
  // first-seen order without duplicates.
  FcFreeTypeQueryAll(reinterpret_cast<const FcChar8*>(path.c_str()), -1, nullptr, nullptr, set.get());
  std::vector<std::string> families;
  for (int i = 0; i < set->nfont; ++i) {
    FcChar8* family = nullptr;
    for (int n = 0; FcPatternGetString(set->fonts[i], FC_FAMILY, n, &family) == FcResultMatch; ++n) {
      const std::string name(reinterpret_cast<const char*>(family));
      if (std::find(families.begin(), families.end(), name) == families.end()) families.push_back(name);
    }
  }
  return families;
}

class Registry {
 public:
  ~Registry() {
    for (const FontFile& file : files_) ::close(file.fd);
  }

  std::optional<int> Add(std::string_view bytes) {
    const size_t hash = std::hash<std::string_view>{}(bytes);
    for (size_t id = 0; id < files_.size(); ++id) {
      FontFile& file = files_[id];
      // The hash and size checks come first; the full read-back runs only for candidates that pass
      // both.
      if (file.content_hash != hash || file.size != bytes.size() || !ContentEquals(file, bytes)) continue;
      // A file whose users dropped to zero stays in files_; reusing it reactivates the same path
      // without a new memfd.
      if (file.users++ == 0) Activate(file);
      return static_cast<int>(id);
    }
    // The cap counts every stored entry, including those with no users, since entries are never
    // removed.
    if (files_.size() >= PrivateFont::kMaxPrivateFonts) return std::nullopt;
    std::optional<FontFile> file = Store(bytes, hash);
    if (!file) return std::nullopt;
    file->users = 1;
    files_.push_back(std::move(*file));
    Activate(files_.back());
    return static_cast<int>(files_.size() - 1);
  }

  void Remove(int id) {
    FontFile& file = files_[static_cast<size_t>(id)];
    // While other holders remain, the font stays active; only the last release rebuilds the set.
    // The entry itself stays, with zero users.
    if (--file.users > 0) return;
    // Fontconfig cannot drop one application font: the set is rebuilt without it.
    FcConfigAppFontClear(ProcessFontConfig());
    for (const FontFile& other : files_) {
      if (other.users > 0) FcConfigAppFontAddFile(ProcessFontConfig(), reinterpret_cast<const FcChar8*>(other.path.c_str()));
    }
    FontConfigurationChanged();
  }

  const std::vector<std::string>& Families(int id) const { return files_[static_cast<size_t>(id)].families; }

 private:
  static std::optional<FontFile> Store(std::string_view bytes, size_t hash) {
    FontFile file;
    // MFD_CLOEXEC keeps the descriptor out of programs started with exec.
    file.fd = ::memfd_create("private-font", MFD_CLOEXEC);
    if (file.fd < 0) return std::nullopt;
    file.path = "/proc/self/fd/" + std::to_string(file.fd);
    file.content_hash = hash;
    file.size = bytes.size();
    // A failed write leaves families empty, so the bytes are treated as unreadable and the
    // descriptor is closed.
    if (WriteAll(file.fd, bytes)) file.families = FamiliesIn(file.path);
    if (file.families.empty()) {
      ::close(file.fd);
      return std::nullopt;
    }
    return file;
  }

  static void Activate(FontFile& file) {
    FcConfigAppFontAddFile(ProcessFontConfig(), reinterpret_cast<const FcChar8*>(file.path.c_str()));
    FontConfigurationChanged();
  }

  std::vector<FontFile> files_;
};

Registry& Fonts() {
  static Registry registry;
  return registry;
}

}  // namespace

std::optional<PrivateFont> PrivateFont::Register(std::string_view bytes) {
  if (bytes.empty()) return std::nullopt;
  const std::optional<int> id = Fonts().Add(bytes);
  if (!id) return std::nullopt;
  // The families are copied into the object, so Families() needs no registry lookup later.
  return PrivateFont(*id, Fonts().Families(*id));
}

PrivateFont::~PrivateFont() { Release(); }

PrivateFont::PrivateFont(PrivateFont&& other) noexcept
    : id_(std::exchange(other.id_, -1)), families_(std::move(other.families_)) {}

PrivateFont& PrivateFont::operator=(PrivateFont&& other) noexcept {
  if (this != &other) {
    Release();
    id_ = std::exchange(other.id_, -1);
    families_ = std::move(other.families_);
  }
  return *this;
}

void PrivateFont::Release() {
  // The id is reset before removal, so a second Release does nothing.
  if (id_ >= 0) Fonts().Remove(std::exchange(id_, -1));
}

}  // namespace platform
