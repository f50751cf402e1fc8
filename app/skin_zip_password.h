#pragma once
// The skin zip's password, kept off the command line where it can be: a switch's value shows
// in every user's process list, the environment and a file readable by its owner only do not.
// --skin_zip_password_file=FILE (its first line), then --skin_zip_password=PASSWORD, then the environment's
// LAYOUT_RENDER_SKIN_ZIP_PASSWORD; none of them is no password.

#include <string>

#include "app/command_line.h"
#include "platform/system/ui_string.h"

inline constexpr char kSkinZipPasswordVariable[] = "LAYOUT_RENDER_SKIN_ZIP_PASSWORD";

struct SkinZipPassword {
  UiString password;
  std::string error;  // a password file that could not be read; empty otherwise
};

SkinZipPassword ReadSkinZipPassword(const CommandLine& command_line);
