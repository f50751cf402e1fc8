#pragma once
// What a render skipped or could not honour (a misspelt element, a missing image, a limit
// reached), collected for the --warnings switch. Parser, builder, loaders and limits report
// here; the command prints the lines when the render is done. Collecting is off unless asked
// for, and then a report costs one test of a flag: the message is only formed when on.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

#include "platform/system/ui_string.h"

namespace platform {

class WarningSink {
 public:
  // Lines kept; the rest is only counted, so hostile input cannot flood standard error.
  static constexpr size_t kMaxLines = 100;

  static bool IsOn() { return on_; }
  static void SwitchOn();
  // Stops collecting and keeps what was collected (nothing after it concerns the document:
  // the built-in fallback layout is being rendered).
  static void StopCollecting() { on_ = false; }
  // Off, and everything collected forgotten.
  static void Reset();

  // format() → one line of text, without a line end. A line equal to a kept one is dropped.
  template <typename Format>
  static void Report(Format&& format) {
    if (on_) [[unlikely]] Add(format());
  }

  // Names the element being built while alive, so that a report from deep inside a control
  // (an attribute no class read) says where it stands. Costs nothing when off.
  class Place {
   public:
    template <typename Describe>
    explicit Place(Describe&& describe) {
      if (!on_) return;
      previous_ = std::exchange(place_, describe());
      active_ = true;
    }
    ~Place() {
      if (active_) place_ = std::move(previous_);
    }
    Place(const Place&) = delete;
    Place& operator=(const Place&) = delete;

   private:
    std::string previous_;
    bool active_ = false;
  };
  // Collects nothing while alive: for a look-up whose failure is expected and handled.
  class Quiet {
   public:
    Quiet() : was_on_(std::exchange(on_, false)) {}
    ~Quiet() { on_ = was_on_; }
    Quiet(const Quiet&) = delete;
    Quiet& operator=(const Quiet&) = delete;

   private:
    bool was_on_;
  };
  // "<place>: ", or empty outside any Place.
  static std::string CurrentPlace();

  static const std::vector<std::string>& Lines();
  // Reports past kMaxLines.
  static size_t Unshown();

 private:
  static void Add(std::string line);

  static inline bool on_ = false;
  static inline std::string place_;
};

// "limit reached: <name> (<value>)", in the wording of the limits table in docs/limits.md.
void ReportLimit(std::string_view name, std::string_view value);
// The value written with thousands separators ("100,000") and the unit after it, if any.
void ReportLimit(std::string_view name, int64_t value, std::string_view unit = {});

// name in double quotes for a message, UTF-8, cut after a few dozen characters (a text taken
// for a file name may be a whole document).
std::string Quoted(UiStringView name);
std::string Quoted(std::string_view name);

}  // namespace platform
