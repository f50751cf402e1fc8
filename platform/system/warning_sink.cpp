/*
 * Collects the warnings of one render in process-wide state, drops repeats and keeps the kMaxLines
 * that come first in the source. Add filters exact repeats by code, message and place. It also
 * drops an unplaced copy of a fault already told with a line, and a placed one removes the
 * unplaced copies kept before it. The place in force, entered by Place::Enter as the tree is
 * walked, says where a warning stands, and PlaceNaming narrows it to the attribute whose value
 * names a file. Warnings sorts by source order, then by arrival; Reset clears everything.
 */
#include "platform/system/warning_sink.h"

#include <algorithm>
#include <unordered_set>

namespace platform {

namespace {

// Quoted keeps at most this many bytes of a name and adds "..." when it cuts.
constexpr size_t kMaxQuotedBytes = 80;

struct Kept {
  Warning warning;
  // Count of Add calls so far; it breaks ties of equal source order, since std::sort is not
  // stable.
  size_t arrival;
};

struct Collected {
  std::vector<Kept> kept;
  // The same fault at the same place (an image drawn again, an include repeated) is told once.
  std::unordered_set<std::string> seen;
  // Faults told with a line: the same one met where no element is in force (a font looked up
  // while the tree is laid out, before it is painted) adds nothing to it.
  std::unordered_set<std::string> placed;
  size_t arrivals = 0;
  // Counts one dropped warning for each Add that finds the list full, whether the new one or an
  // evicted one is lost.
  size_t unshown = 0;
};

Collected& State() {
  static Collected collected;
  return collected;
}

// FaultKey ignores where the warning stands, while SeenKey adds file, line and column, so one
// fault at two places is told twice.
std::string FaultKey(const Warning& w) { return std::string(WarningCodeId(w.code)) + '\n' + w.message; }

std::string SeenKey(const Warning& w) {
  return FaultKey(w) + '\n' + w.place.file + '\n' + std::to_string(w.place.line) + ':' + std::to_string(w.place.column);
}

bool IsPlaced(const Warning& w) { return w.place.line > 0; }

// The markup names "a.png" where the render, at another DPI, looks for "a@150.png".
std::string WithoutDpiMarker(std::string name) {
  for (size_t at = name.find('@'); at != std::string::npos; at = name.find('@', at + 1)) {
    size_t end = at + 1;
    while (end < name.size() && name[end] >= '0' && name[end] <= '9') ++end;
    if (end > at + 1 && end < name.size() && name[end] == '.') return name.erase(at, end - at);
  }
  return name;
}

const AttributeSource* AttributeNaming(const std::vector<AttributeSource>& attributes, const std::string& name) {
  for (const AttributeSource& attribute : attributes) {
    // This is a substring test, so the name "a.png" finds a value "img/a.png"; the first attribute
    // that holds it wins.
    if (attribute.value.find(name) != std::string::npos) return &attribute;
  }
  return nullptr;
}

bool SourceBefore(const Kept& a, const Kept& b) {
  // Orders compare element by element: {1,2} comes before {1,2,0}, which comes before {1,3}.
  if (a.warning.place.order != b.warning.place.order) return a.warning.place.order < b.warning.place.order;
  return a.arrival < b.arrival;
}

}  // namespace

void WarningSink::SwitchOn() { on_ = true; }

void WarningSink::KeepPositions(std::string document_name) {
  positions_ = true;
  document_name_ = std::move(document_name);
}

void WarningSink::Reset() {
  on_ = false;
  positions_ = false;
  document_name_ = "-";
  place_ = nullptr;
  reached_.clear();
  State() = {};
}

void WarningSink::Place::Enter(const SourcePlace* place) {
  // reached_ keeps the furthest order entered, so a warning raised with no place in force sorts
  // after everything walked so far.
  if (place->order > reached_) reached_ = place->order;
  previous_ = std::exchange(place_, place);
  active_ = true;
}

std::string WarningSink::CurrentPlace() {
  return place_ && !place_->label.empty() ? place_->label + ": " : std::string();
}

std::vector<uint32_t> WarningSink::CurrentOrder() { return place_ ? place_->order : reached_; }

// Without the attributes a control keeps: a warning needs where it stands, not the rest.
SourcePlace WarningSink::CurrentOrReached() {
  SourcePlace place;
  if (place_) {
    // The attribute list is left empty.
    place = {place_->file, place_->line, place_->column, place_->order, place_->label, place_->attribute, {}};
  } else {
    place.file = document_name_;
    place.order = reached_;
  }
  return place;
}

SourcePlace WarningSink::PlaceNaming(UiStringView name) {
  SourcePlace place = CurrentOrReached();
  // With no element in force or an empty name, the element's own place stands.
  if (!place_ || name.empty()) return place;
  const std::string named = UiToUtf8(name);
  const AttributeSource* attribute = AttributeNaming(place_->attributes, named);
  // Markup names the plain file while the render may look for a DPI variant, so a second try uses
  // the name without its marker.
  if (!attribute) attribute = AttributeNaming(place_->attributes, WithoutDpiMarker(named));
  if (!attribute) return place;
  place.line = attribute->line;
  place.column = attribute->column;
  // The last step of the order becomes the attribute's offset, so the warning sorts by where its
  // attribute stands within the element.
  if (!place.order.empty()) place.order.back() = attribute->offset;
  return place;
}

std::vector<Warning> WarningSink::Warnings() {
  // Sorts a copy, so the kept list stays as Add later needs it.
  std::vector<Kept> sorted = State().kept;
  std::sort(sorted.begin(), sorted.end(), SourceBefore);
  std::vector<Warning> warnings;
  warnings.reserve(sorted.size());
  for (Kept& k : sorted) warnings.push_back(std::move(k.warning));
  return warnings;
}

std::vector<std::string> WarningSink::Lines() {
  std::vector<std::string> lines;
  for (const Warning& w : Warnings()) lines.push_back(w.message);
  return lines;
}

size_t WarningSink::Unshown() { return State().unshown; }

// Keeps the kMaxLines warnings that come first in the source, whatever order they arrive in.
void WarningSink::Add(WarningCode code, std::string message, SourcePlace place) {
  Collected& state = State();
  Kept added{{code, std::move(message), std::move(place)}, state.arrivals++};
  std::string key = SeenKey(added.warning);
  // An exact repeat stops here; arrivals has already moved on, which leaves gaps that do not
  // change the order.
  if (state.seen.contains(key)) return;
  const std::string fault = FaultKey(added.warning);
  if (!IsPlaced(added.warning) && state.placed.contains(fault)) return;
  // insert succeeds only for the first placed copy of a fault; unplaced copies kept earlier go,
  // and their keys are forgotten too.
  if (IsPlaced(added.warning) && state.placed.insert(fault).second) {
    std::erase_if(state.kept, [&](const Kept& k) {
      const bool unplaced_copy = !IsPlaced(k.warning) && FaultKey(k.warning) == fault;
      if (unplaced_copy) state.seen.erase(SeenKey(k.warning));
      return unplaced_copy;
    });
  }
  // When full, the newcomer replaces the kept warning latest in the source only if it comes before
  // it; otherwise the newcomer is dropped.
  if (state.kept.size() >= kMaxLines) {
    ++state.unshown;
    const auto last = std::max_element(state.kept.begin(), state.kept.end(), SourceBefore);
    if (!SourceBefore(added, *last)) return;
    state.seen.erase(SeenKey(last->warning));
    state.kept.erase(last);
  }
  state.seen.insert(std::move(key));
  state.kept.push_back(std::move(added));
}

std::string FormatWarning(const Warning& warning) {
  const SourcePlace& place = warning.place;
  std::string line = place.file;
  // Gives for example "a.xml:3:7: warning: text [missing-image]"; with no line known, only the
  // file name stands before the colon.
  if (place.line > 0) line += ':' + std::to_string(place.line) + ':' + std::to_string(place.column);
  line += ": warning: " + warning.message + " [";
  line.append(WarningCodeId(warning.code)).append("]");
  return line;
}

void ReportUnreadValue(UiStringView text, std::string_view expected, std::string_view used) {
  if (!WarningSink::InAttribute()) return;
  // Builds for example: value "abc" of "Width" is not a number; 0 is used.
  WarningSink::Report(WarningCode::kBadValue, [&] {
    std::string line = WarningSink::CurrentPlace() + "value " + Quoted(text) + " of " + Quoted(WarningSink::AttributeName());
    line.append(" is not ").append(expected).append("; ").append(used).append(" is used");
    return line;
  });
}

void ReportLimit(std::string_view name, std::string_view value) {
  WarningSink::Report(WarningCode::kLimitReached, [&] {
    std::string line = "limit reached: ";
    line.append(name).append(" (").append(value).append(")");
    return line;
  });
}

void ReportLimit(std::string_view name, int64_t value, std::string_view unit) {
  WarningSink::Report(WarningCode::kLimitReached, [&] {
    const std::string digits = std::to_string(value);
    std::string grouped;
    for (size_t i = 0; i < digits.size(); ++i) {
      // A comma goes before each group of three from the right, but never right after the sign:
      // 1234567 gives "1,234,567" and -1234 gives "-1,234".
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

// Converted first, so the bound counts UTF-8 bytes.
std::string Quoted(UiStringView name) { return Quoted(UiToUtf8(name)); }

}  // namespace platform
