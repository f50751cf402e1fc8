/*
 * Turns a render request's query into a RenderAsk, and a render's result into an HTTP answer.
 * ParseQuery splits the target after its first '?' into percent-decoded pairs and keeps
 * duplicates. AskFromQuery then refuses unknown names, repeated names and bad values, returning
 * either the ask or the reason it was refused. AnswerFor maps the outcome to a status; for JSON it
 * adds the base64 PNG, the parsed tree and the warnings, each with the line that WarningLine
 * finds.
 */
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

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Form decoding: "+" is a space, "%XX" the byte XX.
bool PercentDecoded(std::string_view text, std::string& out) {
  out.clear();
  for (size_t at = 0; at < text.size(); ++at) {
    if (text[at] == '+') {
      out += ' ';
    } else if (text[at] != '%') {
      out += text[at];
    } else {
      // An escape needs two characters after the '%': in "ab%4" the '%' is at 2 and the size is 4,
      // so 2 + 2 >= 4 refuses it.
      if (at + 2 >= text.size()) return false;
      const int high = HexDigit(text[at + 1]), low = HexDigit(text[at + 2]);
      if (high < 0 || low < 0) return false;
      out += static_cast<char>(high * 16 + low);
      at += 2;
    }
  }
  return true;
}

// A parameter given twice is refused rather than one of its values picked.
const std::string* Single(const std::multimap<std::string, std::string>& query, const char* name, bool& twice) {
  const auto [first, last] = query.equal_range(name);
  if (first == last) return nullptr;
  // Only a flag is set here; AskFromQuery reports it after the checks on values, so a bad value is
  // named before the repetition.
  if (std::next(first) != last) twice = true;
  return &first->second;
}

}  // namespace

std::variant<QueryParameters, std::string> ParseQuery(std::string_view target) {
  QueryParameters parameters;
  const size_t mark = target.find('?');
  // A target with no '?', or with nothing after it, has no parameters, which is not an error.
  if (mark == std::string_view::npos || mark + 1 == target.size()) return parameters;
  std::string_view rest = target.substr(mark + 1);
  for (;;) {
    const size_t amp = rest.find('&');
    const std::string_view piece = rest.substr(0, amp);
    const size_t equals = piece.find('=');
    std::string name, value;
    // Refuses "=x" (no name), "flag" (no '='), "a=b=c" (two '='), and the empty piece that a
    // trailing '&' in "a=1&" leaves.
    if (equals == 0 || equals == std::string_view::npos || piece.find('=', equals + 1) != std::string_view::npos ||
        !PercentDecoded(piece.substr(0, equals), name) || !PercentDecoded(piece.substr(equals + 1), value)) {
      return "the query's part \"" + std::string(piece) + "\" is not NAME=VALUE";
    }
    parameters.emplace(std::move(name), std::move(value));
    if (amp == std::string_view::npos) return parameters;
    rest.remove_prefix(amp + 1);
  }
}

std::variant<RenderAsk, std::string> AskFromQuery(const QueryParameters& query,
                                                  std::string document) {
  for (const auto& [name, value] : query) {
    if (name != "button_state" && name != "dpi" && name != "language") return "unknown parameter \"" + name + "\"";
  }
  RenderAsk ask;
  bool twice = false;
  if (const std::string* state = Single(query, "button_state", twice)) {
    ask.button_state = ButtonStateValue(*state);
    // ButtonStateValue gives 0 for "normal" as well as for a name it does not know, so only a
    // non-"normal" 0 is refused.
    if (*state != "normal" && ask.button_state == 0) {
      return "unknown button_state \"" + *state + "\" (normal, hover, push, disable or select)";
    }
  }
  if (const std::string* dpi = Single(query, "dpi", twice); dpi && !ReadDpi(*dpi, ask.dpi)) {
    return "dpi \"" + *dpi + "\" is not a whole number from 96 to 192";
  }
  if (const std::string* language = Single(query, "language", twice)) {
    // An empty language is taken as it is and passes the code check.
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
  // Reads the digits right after "-:": "-:7:3: warning" gives 7. The cap stops at 100'000'000, so
  // one more digit (at most 1'000'000'009) still fits in an int.
  for (size_t at = kPrefix.size(); at < warning.size() && std::isdigit(static_cast<unsigned char>(warning[at])); ++at) {
    if (line > 100'000'000) return 0;
    line = line * 10 + (warning[at] - '0');
  }
  return line;
}

HttpAnswer AnswerFor(const RenderAnswer& answer, bool as_json) {
  using Outcome = RenderAnswer::Outcome;
  if (answer.outcome != Outcome::kRendered) {
    // A refused layout gives 422, a cancelled render 409, and any other failure 500.
    const int status = answer.outcome == Outcome::kRefused ? 422 : answer.outcome == Outcome::kCancelled ? 409 : 500;
    return {status, "text/plain; charset=utf-8", answer.message + "\n"};
  }
  if (!as_json) return {200, "image/png", answer.png};
  nlohmann::json warnings = nlohmann::json::array();
  for (const std::string& text : answer.warnings) {
    const int line = WarningLine(text);
    warnings.push_back({{"text", text}, {"line", line > 0 ? nlohmann::json(line) : nlohmann::json()}});
  }
  // Parsed without exceptions: a tree that is not valid JSON comes out discarded and is sent as
  // null.
  nlohmann::json tree = nlohmann::json::parse(answer.tree_json, nullptr, false);
  const nlohmann::json body = {{"png", Base64Encode(answer.png)},
                               {"tree", tree.is_discarded() ? nlohmann::json() : tree},
                               {"warnings", warnings},
                               {"unshown_warnings", answer.unshown_warnings}};
  // Invalid UTF-8 in warnings or the tree is replaced rather than making dump throw.
  return {200, "application/json", body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)};
}
