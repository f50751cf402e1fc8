#pragma once
// A folder that reads are confined to, held by a descriptor. Every name is resolved by the
// kernel beneath that descriptor (openat2 with RESOLVE_BENEATH), or, where openat2 is missing,
// one component at a time without following any link the kernel meets; links inside are
// followed by our own rules, which never leave the folder. The file that was opened is the
// one checked and read, so swapping a folder for a link between a check and the read gains
// nothing. A name that leads out is kOutside whether or not anything exists there, and no
// folder outside is ever listed.

#include <cstddef>
#include <optional>
#include <string>

#include "platform/files/file_system.h"
#include "platform/system/ui_string.h"

namespace platform {

class ConfinedFolder {
 public:
  // The folder (found ignoring case like any path), or none when it is not there.
  static std::optional<ConfinedFolder> Open(UiStringView folder);
  ~ConfinedFolder();
  ConfinedFolder(ConfinedFolder&& other) noexcept;
  ConfinedFolder& operator=(ConfinedFolder&& other) noexcept;
  ConfinedFolder(const ConfinedFolder&) = delete;
  ConfinedFolder& operator=(const ConfinedFolder&) = delete;

  // Reads name (slashes or backslashes, any letter case) below the folder.
  FileReadStatus Read(UiStringView name, size_t max_size, std::string& bytes) const;

  // Resolves every name component by component, as where the kernel has no openat2 (tests).
  static void UseOpenat2ForTesting(bool use);

 private:
  ConfinedFolder(int fd, std::string canonical) : fd_(fd), canonical_(std::move(canonical)) {}

  int fd_ = -1;
  std::string path_;       // as found: the key of the folder listings a warm parent keeps
  std::string canonical_;  // the folder's canonical path: where an absolute link may point back in
};

}  // namespace platform
