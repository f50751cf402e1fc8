#pragma once
// A font file registered for this process only, from its bytes (a font shipped in a skin
// folder or zip). While the object lives, its families are found by name like installed ones.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class PrivateFont {
 public:
  // Nothing when the bytes hold no font the font library can read, or when the process
  // already holds kMaxPrivateFonts distinct font files.
  static std::optional<PrivateFont> Register(std::string_view bytes);
  static constexpr size_t kMaxPrivateFonts = 256;

  ~PrivateFont();
  PrivateFont(PrivateFont&& other) noexcept;
  PrivateFont& operator=(PrivateFont&& other) noexcept;
  PrivateFont(const PrivateFont&) = delete;
  PrivateFont& operator=(const PrivateFont&) = delete;

  // Family names of the faces in the file (UTF-8), as fontconfig reads them.
  const std::vector<std::string>& Families() const { return families_; }

 private:
  PrivateFont(int id, std::vector<std::string> families) : id_(id), families_(std::move(families)) {}
  void Release();

  int id_ = -1;
  std::vector<std::string> families_;
};

}  // namespace platform
