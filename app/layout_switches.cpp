/*
 * Reads the switches batch and check share into BatchOptions: positional inputs, --list, skin
 * location and password, --confine, and the variant lists. The first problem found is returned as
 * refusal text, and an empty string means success. Variant names are validated because they become
 * parts of output file names.
 */
#include "app/layout_switches.h"

#include <set>

#include "app/skin_zip_password.h"
#include "app/sub_command.h"
#include "render/forced_state.h"
#include "render/variant_values.h"

// Always returns at least one item, keeping empty ones. "a,,b" gives "a", "" and "b", and "" gives
// one empty item, which the variant checks below then refuse.
std::vector<std::string> CommaList(const std::string& text) {
  std::vector<std::string> items;
  size_t start = 0;
  for (;;) {
    const size_t comma = text.find(',', start);
    items.push_back(text.substr(start, comma - start));
    if (comma == std::string::npos) return items;
    start = comma + 1;
  }
}

namespace {

// The variant lists: names of states and languages become parts of file names, so only the
// five states, DPIs a render honours and plain language codes are taken.
std::string ReadVariantSwitches(const CommandLine& command_line, BatchOptions& options) {
  if (command_line.HasSwitch("button_state")) {
    for (const std::string& state : CommaList(Utf8Switch(command_line, "button_state"))) {
      // A ButtonStateValue of 0 is treated as unknown, so "normal" is accepted by name.
      if (state != "normal" && ButtonStateValue(state) == 0) {
        return "unknown button state \"" + state + "\" (normal, hover, push, disable or select)";
      }
      options.states.push_back(state);
    }
  }
  if (command_line.HasSwitch("dpi")) {
    for (const std::string& dpi : CommaList(Utf8Switch(command_line, "dpi"))) {
      long long value = 0;
      // The refusal text must match kMinVariantDpi and kMaxVariantDpi.
      if (!ReadWholeNumber(dpi, kMinVariantDpi, kMaxVariantDpi, value)) return "DPI \"" + dpi + "\" is not a whole number from 96 to 192";
      options.dpis.push_back(static_cast<int32_t>(value));
    }
  }
  if (command_line.HasSwitch("language")) {
    for (const std::string& language : CommaList(Utf8Switch(command_line, "language"))) {
      if (!IsLanguageCode(language)) {
        return "language \"" + language + "\" is not a code of letters, digits, '_' and '-'";
      }
      options.languages.push_back(language);
    }
  }
  // Duplicates are refused because two equal variants would write the same output names.
  for (const auto* list : {&options.states, &options.languages}) {
    if (std::set<std::string>(list->begin(), list->end()).size() != list->size()) return "a variant is listed twice";
  }
  if (std::set<int32_t>(options.dpis.begin(), options.dpis.end()).size() != options.dpis.size()) {
    return "a variant is listed twice";
  }
  return {};
}

}  // namespace

std::string ReadLayoutSwitches(const CommandLine& command_line, BatchOptions& options) {
  // Positional arguments are inputs, and --list adds a list file. At least one of the two is
  // required.
  for (const UiString& input : command_line.Positional()) options.inputs.push_back(platform::UiToUtf8(input));
  if (command_line.HasSwitch("list")) options.list_files.push_back(Utf8Switch(command_line, "list"));
  if (options.inputs.empty() && options.list_files.empty()) return "no layout given (files, folders or --list=FILE)";
  if (command_line.HasSwitch("skin_path")) options.skin_path = Utf8Switch(command_line, "skin_path");
  // Read whether present or not, so an absent --skin_zip leaves an empty string.
  options.skin_zip = Utf8Switch(command_line, "skin_zip");
  const SkinZipPassword password = ReadSkinZipPassword(command_line);
  if (!password.error.empty()) return password.error;
  options.skin_zip_password = platform::UiToUtf8(password.password);
  options.confine = command_line.HasSwitch("confine");
  // Variant switches come last, so a missing input or bad password is reported before any variant
  // error.
  return ReadVariantSwitches(command_line, options);
}
