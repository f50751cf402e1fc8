#pragma once
// The process's switches: "--name=value", "-name=value" or "/name=value"; names lower-cased,
// a later value replaces an earlier one, and "--" ends switch parsing.

#include <map>
#include <string>
#include <vector>

#include "platform/system/ui_string.h"

class CommandLine {
 public:
  // Arguments as the process received them, the program first.
  // Without slash_switches only "--" and "-" start a switch, so that "/home/..." is a path.
  explicit CommandLine(const std::vector<std::string>& argv, bool slash_switches = true);

  // Creates the process-wide instance; false (and nothing changes) when it exists already.
  static bool Init(int argc, const char* const* argv);
  static const CommandLine& CurrentCommandLine();

  const std::string& Program() const { return program_; }
  const std::vector<UiString>& Arguments() const { return arguments_; }
  // The arguments that are no switch, in order.
  const std::vector<UiString>& Positional() const { return positional_; }
  bool HasSwitch(const std::string& name) const;
  // The names of the switches given, lower-cased, in order of name.
  std::vector<std::string> SwitchNames() const;
  // Empty when the switch is absent or has no "=".
  UiString SwitchValue(const std::string& name) const;
  // Empty unless the value is pure ASCII.
  std::string SwitchValueAscii(const std::string& name) const;

 private:
  std::string program_;
  std::vector<UiString> arguments_;
  std::vector<UiString> positional_;
  std::map<std::string, UiString> switches_;
};
