#include "serve/render_query.h"

#include <cctype>

#include <nlohmann/json.hpp>

#include "png/base64.h"
#include "render/forced_state.h"
#include "render/variant_values.h"

namespace {

bool ReadDpi(const std::string& text, int32_t& dpi) {
  long long value = 0;
  if (!ReadWholeNumber(text, kMinVariantDpi, kMaxVariantDpi, value)) return false;
  dpi = static_cast<int32_t>(value);
  return true;
}

// A parameter given twice is refused rather than one of its values picked.
const std::string* Single(const std::multimap<std::string, std::string>& query, const char* name, bool& twice) {
  const auto [first, last] = query.equal_range(name);
  if (first == last) return nullptr;
  if (std::next(first) != last) twice = true;
  return &first->second;
}

}  // namespace

std::variant<RenderAsk, std::string> AskFromQuery(const std::multimap<std::string, std::string>& query,
                                                  std::string document) {
  for (const auto& [name, value] : query) {
    if (name != "button_state" && name != "dpi" && name != "language") return "unknown parameter \"" + name + "\"";
  }
  RenderAsk ask;
  bool twice = false;
  if (const std::string* state = Single(query, "button_state", twice)) {
    ask.button_state = ButtonStateValue(*state);
    if (*state != "normal" && ask.button_state == 0) {
      return "unknown button_state \"" + *state + "\" (normal, hover, push, disable or select)";
    }
  }
  if (const std::string* dpi = Single(query, "dpi", twice); dpi && !ReadDpi(*dpi, ask.dpi)) {
    return "dpi \"" + *dpi + "\" is not a whole number from 96 to 192";
  }
  if (const std::string* language = Single(query, "language", twice)) {
    if (!language->empty() && !IsLanguageCode(*language)) {
      return "language \"" + *language + "\" is not a code of letters, digits, '_' and '-'";
    }
    ask.language = *language;
  }
  if (twice) return "a parameter is given twice";
  ask.document = std::move(document);
  return ask;
}

int WarningLine(const std::string& warning) {
  constexpr std::string_view kPrefix = "-:";  // the text being edited, not a file it includes
  if (!warning.starts_with(kPrefix)) return 0;
  int line = 0;
  for (size_t at = kPrefix.size(); at < warning.size() && std::isdigit(static_cast<unsigned char>(warning[at])); ++at) {
    if (line > 100'000'000) return 0;
    line = line * 10 + (warning[at] - '0');
  }
  return line;
}

HttpAnswer AnswerFor(const RenderAnswer& answer, bool as_json) {
  using Outcome = RenderAnswer::Outcome;
  if (answer.outcome != Outcome::kRendered) {
    return {answer.outcome == Outcome::kRefused ? 422 : 500, "text/plain; charset=utf-8", answer.message + "\n"};
  }
  if (!as_json) return {200, "image/png", answer.png};
  nlohmann::json warnings = nlohmann::json::array();
  for (const std::string& text : answer.warnings) {
    const int line = WarningLine(text);
    warnings.push_back({{"text", text}, {"line", line > 0 ? nlohmann::json(line) : nlohmann::json()}});
  }
  nlohmann::json tree = nlohmann::json::parse(answer.tree_json, nullptr, false);
  const nlohmann::json body = {{"png", Base64Encode(answer.png)},
                               {"tree", tree.is_discarded() ? nlohmann::json() : tree},
                               {"warnings", warnings},
                               {"unshown_warnings", answer.unshown_warnings}};
  return {200, "application/json", body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)};
}
