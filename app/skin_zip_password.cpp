#include "app/skin_zip_password.h"

#include <algorithm>
#include <cstdlib>

#include "platform/files/file_system.h"

namespace {

// A password is a line, not a document.
constexpr size_t kMaxPasswordFileBytes = 4096;

}  // namespace

SkinZipPassword ReadSkinZipPassword(const CommandLine& command_line) {
  if (command_line.HasSwitch("skin_zip_password_file")) {
    const UiString path = command_line.SwitchValue("skin_zip_password_file");
    std::string bytes;
    const auto status = platform::ReadWholeFile(path, kMaxPasswordFileBytes, bytes);
    if (status != platform::FileReadStatus::kOk && status != platform::FileReadStatus::kEmpty) {
      return {{}, "cannot read the skin zip password from " + platform::UiToUtf8(path)};
    }
    // Its first line: the line end an editor or echo leaves is not part of the password.
    bytes.resize(std::min(bytes.size(), bytes.find('\n')));
    if (bytes.ends_with('\r')) bytes.pop_back();
    return {platform::Utf8ToUi(bytes), {}};
  }
  if (command_line.HasSwitch("skin_zip_password")) return {command_line.SwitchValue("skin_zip_password"), {}};
  const char* variable = std::getenv(kSkinZipPasswordVariable);
  return {platform::Utf8ToUi(variable ? variable : ""), {}};
}
