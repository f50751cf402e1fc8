#pragma once
// A fresh folder under the system's temporary folder, removed with everything in it.

#include <filesystem>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <utility>

class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  // Writes a file below the folder, creating its parent folders.
  std::filesystem::path Write(const std::string& relative, std::string_view bytes) const;

 private:
  std::filesystem::path path_;
};

// A zip archive of (name, content) entries.
void WriteZip(const std::filesystem::path& zip_path, std::span<const std::pair<std::string, std::string>> entries);
inline void WriteZip(const std::filesystem::path& zip_path,
                     std::initializer_list<std::pair<std::string, std::string>> entries) {
  WriteZip(zip_path, std::span(entries.begin(), entries.size()));
}
