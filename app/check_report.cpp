/*
 * Turns a CheckOutcome into one of three outputs: compiler-style text lines, a JSON summary, or a
 * SARIF log with one rule per warning code. ordered_json keeps keys in the order they are written.
 * Every JSON output goes through Dumped, which indents by 2 and replaces invalid UTF-8. SARIF
 * locations pass through RelativeToWorkingFolder and PathUri.
 */
#include "app/check_report.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <filesystem>

#include "platform/system/warning_code.h"

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

namespace {

std::string Dumped(const Json& json) { return json.dump(2, ' ', false, Json::error_handler_t::replace) + "\n"; }

// '/' counts as unreserved so that path separators stay literal in the URI.
bool IsUnreserved(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
         c == '_' || c == '~' || c == '/';
}

// Below the working folder a path is written relative to it, as code-scanning views expect.
std::string RelativeToWorkingFolder(const std::string& path) {
  std::error_code error;
  const fs::path absolute = fs::absolute(path, error);
  // When the path cannot be made absolute, it is kept as given.
  if (error) return path;
  const fs::path relative = absolute.lexically_normal().lexically_relative(fs::current_path(error));
  // A path outside the working folder starts with "..", and is written absolute. With working
  // folder /w, "/w/a/b.xml" gives "a/b.xml" and "/x/y" stays "/x/y".
  if (error || relative.empty() || *relative.begin() == "..") return absolute.lexically_normal().string();
  return relative.string();
}

// ruleIndex in each result is the code's numeric value used as a position in this array, so the
// array must list codes in enum order.
Json SarifRules() {
  Json rules = Json::array();
  for (const platform::WarningCodeInfo& info : platform::WarningCodes()) {
    rules.push_back({{"id", std::string(info.id)},
                     {"shortDescription", {{"text", std::string(info.help)}}},
                     {"help", {{"text", std::string(info.help)}}},
                     {"defaultConfiguration", {{"level", "warning"}}}});
  }
  return rules;
}

Json SarifLocation(const platform::SourcePlace& place) {
  Json physical = {{"artifactLocation", {{"uri", PathUri(RelativeToWorkingFolder(place.file))}}}};
  if (place.line > 0) physical["region"] = {{"startLine", place.line}, {"startColumn", place.column}};
  return Json::array({{{"physicalLocation", physical}}});
}

}  // namespace

std::string PathUri(const std::string& path) {
  std::string uri = fs::path(path).is_absolute() ? "file://" : "";
  for (const unsigned char c : path) {
    if (IsUnreserved(c)) {
      uri += static_cast<char>(c);
    } else {
      // Room for '%', two hex digits and the terminating NUL. Example: a space becomes "%20".
      char escaped[4];
      std::snprintf(escaped, sizeof escaped, "%%%02X", c);
      uri += escaped;
    }
  }
  return uri;
}

std::string CheckText(const CheckOutcome& outcome) {
  std::string text;
  for (const CheckFinding& finding : outcome.findings) text += platform::FormatWarning(finding.warning) + "\n";
  return text;
}

std::string CheckJson(const CheckOutcome& outcome) {
  Json findings = Json::array();
  for (const CheckFinding& finding : outcome.findings) {
    const platform::Warning& w = finding.warning;
    findings.push_back({{"file", w.place.file},
                        {"line", w.place.line},
                        {"column", w.place.column},
                        {"code", std::string(platform::WarningCodeId(w.code))},
                        {"message", w.message},
                        {"variants", finding.variants}});
  }
  return Dumped({{"layouts", outcome.layouts},
                 {"renders", outcome.renders},
                 {"findings", findings},
                 {"unshown", outcome.unshown}});
}

std::string CheckSarif(const CheckOutcome& outcome) {
  Json results = Json::array();
  for (const CheckFinding& finding : outcome.findings) {
    const platform::Warning& w = finding.warning;
    results.push_back({{"ruleId", std::string(platform::WarningCodeId(w.code))},
                       {"ruleIndex", static_cast<int>(w.code)},
                       {"level", "warning"},
                       {"message", {{"text", w.message}}},
                       {"locations", SarifLocation(w.place)}});
  }
  // LAYOUT_RENDER_VERSION is a macro that must come from the build.
  const Json driver = {{"name", "layout-render"}, {"version", LAYOUT_RENDER_VERSION}, {"rules", SarifRules()}};
  const Json run = {{"tool", {{"driver", driver}}}, {"columnKind", "utf16CodeUnits"}, {"results", results}};
  return Dumped({{"$schema", "https://json.schemastore.org/sarif-2.1.0.json"},
                 {"version", "2.1.0"},
                 {"runs", Json::array({run})}});
}
