#include "platform/system/warning_sink.h"

namespace platform {

namespace {

constexpr size_t kMaxQuotedBytes = 80;

struct Collected {
  std::vector<std::string> lines;
  std::unordered_set<std::string> seen;
  size_t unshown = 0;
};

Collected& State() {
  static Collected collected;
  return collected;
}

}  // namespace

void WarningSink::SwitchOn() { on_ = true; }

void WarningSink::Reset() {
  on_ = false;
  place_.clear();
  State() = {};
}

std::string WarningSink::CurrentPlace() { return place_.empty() ? std::string() : place_ + ": "; }

const std::vector<std::string>& WarningSink::Lines() { return State().lines; }

size_t WarningSink::Unshown() { return State().unshown; }

void WarningSink::Add(std::string line) {
  Collected& state = State();
  if (state.seen.contains(line)) return;
  if (state.lines.size() >= kMaxLines) {
    ++state.unshown;
    return;
  }
  state.seen.insert(line);
  state.lines.push_back(std::move(line));
}

void ReportLimit(std::string_view name, std::string_view value) {
  WarningSink::Report([&] {
    std::string line = "limit reached: ";
    line.append(name).append(" (").append(value).append(")");
    return line;
  });
}

void ReportLimit(std::string_view name, int64_t value, std::string_view unit) {
  WarningSink::Report([&] {
    const std::string digits = std::to_string(value);
    std::string grouped;
    for (size_t i = 0; i < digits.size(); ++i) {
      if (i > 0 && digits[i - 1] != '-' && (digits.size() - i) % 3 == 0) grouped += ',';
      grouped += digits[i];
    }
    if (!unit.empty()) grouped.append(" ").append(unit);
    return "limit reached: " + std::string(name) + " (" + grouped + ")";
  });
}

std::string Quoted(std::string_view name) {
  std::string out = "\"";
  if (name.size() <= kMaxQuotedBytes) {
    out.append(name);
  } else {
    // Cut at a character boundary so the line stays valid UTF-8.
    size_t cut = kMaxQuotedBytes;
    while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;
    out.append(name.substr(0, cut)).append("...");
  }
  for (char& c : out) {
    if (c == '\n' || c == '\r' || c == '\t') c = ' ';  // one warning, one line
  }
  return out + "\"";
}

std::string Quoted(UiStringView name) { return Quoted(UiToUtf8(name)); }

}  // namespace platform
