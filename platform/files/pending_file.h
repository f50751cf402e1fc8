#pragma once
// A file written whole or not at all: the bytes go to a temporary file in the target's
// folder, which a rename puts in place only once everything is written. A pending file that
// is never committed is removed, so a failed run leaves nothing behind.

#include <string>
#include <string_view>
#include <vector>

class PendingFile {
 public:
  explicit PendingFile(std::string path) : path_(std::move(path)) {}
  ~PendingFile();
  PendingFile(const PendingFile&) = delete;
  PendingFile& operator=(const PendingFile&) = delete;

  // Writes the temporary file; false, with Error() set, when that fails.
  bool Write(std::string_view bytes);
  // Renames the temporary file to the path; false, with Error() set, when that fails.
  bool Commit();
  // "cannot write FILE: reason".
  const std::string& Error() const { return error_; }

 private:
  bool Fail(const char* what, int error_number);

  std::string path_;
  std::string temporary_;
  std::string error_;
};

struct FileContent {
  std::string path;
  std::string_view bytes;
};

// Every file is written under a temporary name before any is renamed into place, so that a
// failure to write one leaves none of them. The first error, or empty.
std::string WriteAllOrNone(const std::vector<FileContent>& files);
