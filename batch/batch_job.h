#pragma once
// One picture of a batch: a layout and one variant of it, and the files it is written to.

#include <cstdint>
#include <optional>
#include <string>

struct BatchJob {
  std::string layout;     // the layout file's path, as found
  std::string name;       // its name below the output folder, without extension or variant
  std::string skin_path;  // the folder the render reads images, fonts and includes from
  std::optional<std::string> state;
  std::optional<int32_t> dpi;
  std::optional<std::string> language;
  std::string output;  // the picture's path; the tree and warnings go beside it
  std::string relative;  // the picture's path below the output folder, and a golden's below its own

  // "hover, 144 dpi, ja"; "default" for a job without any variant switch.
  std::string VariantText() const;
  std::string TreePath() const;
  std::string WarningsPath() const;
  std::string DiffPath() const;
  std::string ExpectedPath() const;
};
