/*
 * Parses argv once into the program name, a map of lower-cased switch names to values, and the
 * positional arguments. It also builds a normalised argument list: program, then switches sorted
 * by name, then positionals. A process-wide instance is created by Init and read through
 * CurrentCommandLine. Subcommands build their own local instances instead.
 */
#include "app/command_line.h"

#include <memory>
#include <string_view>

namespace {

std::string_view Trimmed(std::string_view text) {
  // Whitespace is space plus the ASCII controls tab through carriage return.
  const auto is_space = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
  while (!text.empty() && is_space(text.front())) text.remove_prefix(1);
  while (!text.empty() && is_space(text.back())) text.remove_suffix(1);
  return text;
}

std::string LowerAscii(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  }
  return out;
}

size_t SwitchPrefixLength(std::string_view argument, bool slash_switches) {
  // "--" is tried before "-" so that "--x" strips two characters. "/" is last, so breaking there
  // skips only it.
  for (std::string_view prefix : {"--", "-", "/"}) {
    if (prefix == "/" && !slash_switches) break;
    if (argument.starts_with(prefix)) return prefix.size();
  }
  return 0;
}

std::unique_ptr<CommandLine>& Instance() {
  static std::unique_ptr<CommandLine> instance;
  return instance;
}

}  // namespace

CommandLine::CommandLine(const std::vector<std::string>& argv, bool slash_switches) {
  if (argv.empty()) return;
  program_ = argv.front();
  arguments_.push_back(platform::Utf8ToUi(program_));
  bool parsing_switches = true;
  for (size_t i = 1; i < argv.size(); ++i) {
    const std::string_view argument = Trimmed(argv[i]);
    // After "--" every later argument is positional, even one starting with "-".
    if (argument == "--") parsing_switches = false;
    const size_t prefix = parsing_switches ? SwitchPrefixLength(argument, slash_switches) : 0;
    if (prefix == 0) {
      positional_.push_back(platform::Utf8ToUi(argument));
      continue;
    }
    const std::string_view body = argument.substr(prefix);
    const size_t equals = body.find('=');
    // Only the name is lower-cased; the value keeps its case. Example: "--DPI=96,144" stores "dpi"
    // with value "96,144".
    const std::string name = LowerAscii(body.substr(0, equals));
    // Assignment lets a later repeat replace an earlier value. A switch without "=" and one ending
    // in "=" both get an empty value.
    switches_[name] = equals == std::string_view::npos ? UiString()
                                                       : platform::Utf8ToUi(body.substr(equals + 1));
  }
  // Rebuilt from the map, so the original order and duplicates are lost: switches come sorted by
  // name, and empty values are written without "=".
  for (const auto& [name, value] : switches_) {
    UiString normalised = u"--" + platform::Utf8ToUi(name);
    if (!value.empty()) normalised += u"=" + value;
    arguments_.push_back(std::move(normalised));
  }
  arguments_.insert(arguments_.end(), positional_.begin(), positional_.end());
}

bool CommandLine::Init(int argc, const char* const* argv) {
  if (Instance()) return false;
  // This path uses the default slash_switches, so "/name" counts as a switch here.
  Instance() = std::make_unique<CommandLine>(std::vector<std::string>(argv, argv + argc));
  return true;
}

const CommandLine& CommandLine::CurrentCommandLine() {
  // Before Init, callers get an empty command line with no switches or arguments.
  static const CommandLine empty({});
  return Instance() ? *Instance() : empty;
}

std::vector<std::string> CommandLine::SwitchNames() const {
  std::vector<std::string> names;
  for (const auto& [name, value] : switches_) names.push_back(name);
  return names;
}

bool CommandLine::HasSwitch(const std::string& name) const { return switches_.contains(LowerAscii(name)); }

UiString CommandLine::SwitchValue(const std::string& name) const {
  const auto found = switches_.find(LowerAscii(name));
  return found == switches_.end() ? UiString() : found->second;
}

std::string CommandLine::SwitchValueAscii(const std::string& name) const {
  const UiString value = SwitchValue(name);
  std::string ascii;
  for (char16_t c : value) {
    // One non-ASCII character empties the whole result, so a caller cannot tell it from an absent
    // switch.
    if (c > 127) return {};
    ascii.push_back(static_cast<char>(c));
  }
  return ascii;
}
